// Interface test scenes: a 1280 x 720 canvas without a window, widgets placed in screen pixels,
// pointer and key events fed to the input module, and a recorder that bound calls write to.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/KeyCode.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

/// Writes every call it receives to `log` as "method" or "method:argument".
class UiRecorder : public engine::Behaviour {
public:
    std::vector<std::string> log;

    void Enter(std::string who) { log.push_back(who + ":enter"); }
    void Exit(std::string who) { log.push_back(who + ":exit"); }
    void Press(std::string who) { log.push_back(who + ":press"); }
    void Release(std::string who) { log.push_back(who + ":release"); }
    void Clicked(std::string who) { log.push_back(who + ":click"); }
    void TakeInt(int v) { log.push_back("int:" + std::to_string(v)); }
    void TakeFloat(float v) { log.push_back("float:" + std::to_string(v)); }
    void TakeBool(bool v) { log.push_back(v ? "bool:true" : "bool:false"); }
    void Plain() { log.push_back("plain"); }

    /// The log as one line, entries separated by spaces; empties it.
    std::string Take() {
        std::string all;
        for (const std::string& entry : log) all += (all.empty() ? "" : " ") + entry;
        log.clear();
        return all;
    }
};

/// Places `object`'s rectangle at a screen rectangle of a 1280 x 720 screen (top-left, y down).
inline engine::RectTransform* PlaceAt(engine::Object& object, float x, float y, float w, float h) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = object.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 1}, {0, 1}, {0, 1});
    rect->anchoredPosition = {x, -y};
    rect->sizeDelta = {w, h};
    return rect;
}

class UiScene : public testing::Test {
protected:
    UiScene() {
        engine::Device::Reset();
        engine::Device::SetScreenSize(1280, 720);
        canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        recorder = world.CreateObject("Recorder")->AddComponent<UiRecorder>();
    }
    ~UiScene() override { engine::Device::Reset(); }

    /// An object with a rectangle at a screen rectangle and a white image, under `parent`
    /// (the canvas when null).
    engine::Object* Widget(const std::string& name, float x, float y, float w, float h, engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, &(parent ? parent : canvasObject)->GetTransform());
        PlaceAt(*o, x, y, w, h);
        o->AddComponent<engine::Image>();
        return o;
    }

    /// A button whose every event is recorded as "<name>:<event>".
    engine::Button* AddButton(const std::string& name, float x, float y, float w, float h, engine::Object* parent = nullptr) {
        auto* button = Widget(name, x, y, w, h, parent)->AddComponent<engine::Button>();
        auto bind = [&](std::vector<engine::UiCall>& calls, const char* method) {
            calls.push_back({&recorder->GetObject(), method, name, {}});
        };
        bind(button->onEnter, "Enter");
        bind(button->onExit, "Exit");
        bind(button->onPress, "Press");
        bind(button->onRelease, "Release");
        bind(button->onClick, "Clicked");
        return button;
    }

    void Frame() { world.Step(engine::kHeadlessFrameTime); }
    engine::InputSystem& Input() { return world.GetSystem<engine::InputSystem>(); }

    /// Queues a pointer event for the next frame: the mouse (id -1) or a finger (id 0, 1, ...).
    void Pointer(int id, engine::PointerPhase phase, float x, float y) {
        SDL_Event e{};
        if (id == engine::kMousePointerId) {
            if (phase == engine::PointerPhase::Move) {
                e.type = SDL_MOUSEMOTION;
                e.motion.x = static_cast<int>(x);
                e.motion.y = static_cast<int>(y);
            } else {
                e.type = phase == engine::PointerPhase::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = static_cast<int>(x);
                e.button.y = static_cast<int>(y);
            }
        } else {
            e.type = phase == engine::PointerPhase::Down ? SDL_FINGERDOWN
                   : phase == engine::PointerPhase::Move ? SDL_FINGERMOTION
                                                         : SDL_FINGERUP;
            e.tfinger.touchId = 7;
            e.tfinger.fingerId = id;
            e.tfinger.x = x / 1280.0f;
            e.tfinger.y = y / 720.0f;
        }
        Input().QueueEvent(e);
    }
    /// A finger or click down and up again over two frames.
    void Tap(float x, float y, int id = 0) {
        Pointer(id, engine::PointerPhase::Down, x, y);
        Frame();
        Pointer(id, engine::PointerPhase::Up, x, y);
        Frame();
    }
    /// Queues a key press (down and up) for the next frame.
    void Key(engine::KeyCode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.scancode = static_cast<SDL_Scancode>(key);
            Input().QueueEvent(e);
        }
    }
    /// Queues a pad button press (down and up) for the next frame.
    void PadButton(SDL_GameControllerButton button) {
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.cbutton.which = 42;
            e.cbutton.button = static_cast<Uint8>(button);
            Input().QueueEvent(e);
        }
    }

    engine::World world;
    engine::Object* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    UiRecorder* recorder = nullptr;
};

}  // namespace ui_test
