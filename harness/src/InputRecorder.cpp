// Turning the pump's SDL events back into input-script lines.
#include "InputRecorder.h"

#include <SDL_events.h>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiModule.h"

namespace harness {

using namespace engine;

// Turns SDL events heard from the input system, plus events handed to Add, into text lines of a
// frame number and an action. Opening writes and flushes a header before a recorder exists, so a
// file that fails gives null and registers no listener. After that Hear filters and translates an
// event, and Add stamps it with the current frame, so SetFrame has to run before a frame's events
// arrive. The first failed write ends the recording: later events are dropped.
std::unique_ptr<InputRecorder> InputRecorder::Open(World& world, const std::string& fileName, std::string& error) {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (out) out << "# dartfall input recording: FRAME ACTION ARGS, one frame every 1/60 s\n" << std::flush;
    if (!out) {
        error = "cannot write the recording " + fileName;
        return nullptr;
    }
    return std::unique_ptr<InputRecorder>(new InputRecorder(world, std::move(out), fileName));
}

InputRecorder::InputRecorder(World& world, std::ofstream out, std::string fileName)
    : world_(world), out_(std::move(out)), fileName_(std::move(fileName)) {
    // The callback captures this, so the destructor has to remove it by this id before the object
    // goes away.
    listenerId_ = world_.GetSystem<InputSystem>().AddEventListener([this](const SDL_Event& e) { Hear(e); });
}

InputRecorder::~InputRecorder() {
    // The world must still exist here; if it has no input system there is no listener to take off.
    if (auto* input = world_.FindSystem<InputSystem>()) input->RemoveEventListener(listenerId_);
}

void InputRecorder::Add(const ScriptEvent& event) {
    if (lost_) return;
    out_ << frame_ << ' ' << FormatScriptEvent(event) << '\n';
    out_.flush();  // a crash still leaves the recording up to its last event
    if (out_) return;
    lost_ = true;
    Log::Error("Cannot write the recording " + fileName_ + " from frame " + std::to_string(frame_) +
               " on: the rest of the run is not recorded");
}

void InputRecorder::Hear(const SDL_Event& e) {
    ScriptEvent event;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key sends repeated downs; skipping them leaves one down and one up line per
            // hold.
            if (e.key.repeat) return;
            event.action = e.type == SDL_KEYDOWN ? ScriptEvent::Action::Down : ScriptEvent::Action::Up;
            event.key = static_cast<KeyCode>(e.key.keysym.scancode);
            if (ScriptNameOfKey(event.key).empty()) return;  // a key no script can spell
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL numbers the extra buttons, such as paddles and the touchpad, from MISC1 up; they
            // get no line.
            if (e.cbutton.button >= SDL_CONTROLLER_BUTTON_MISC1) return;
            event.action = ScriptEvent::Action::Pad;
            event.button = static_cast<PadButton>(e.cbutton.button);
            event.down = e.type == SDL_CONTROLLERBUTTONDOWN;
            break;
        case SDL_MOUSEBUTTONDOWN: {
            // A press on a button is kept as a click on its path; the release adds nothing.
            const Pointer* mouse = world_.GetSystem<InputSystem>().FindPointer(kMousePointerId);
            auto* ui = world_.FindSystem<UiModule>();
            // The hit test uses the pointer's view position, not the event's own x and y. A press
            // over no button, or in a world without a UI module, leaves no line.
            Button* button = mouse && ui ? ui->ButtonAt(mouse->viewPosition) : nullptr;
            if (!button) return;
            event.action = ScriptEvent::Action::Click;
            event.path = PathOf(button->GetObject());
            break;
        }
        default: return;
    }
    Add(event);
}

}  // namespace harness
