// A gameplay scene with the conversation panel, a camera stand-in, a boss stand-in and one spot.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "contracts/ICameraFollow.h"
#include "dialog/DialogManager.h"
#include "dialog/DialogUITrigger.h"
#include "dialog/TextTyper.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/GameplayScene.h"

namespace dialog_test {

/// Counts the by-name "Play" messages a boss gets.
class BossStandIn : public engine::Behaviour {
public:
    int plays = 0;
    // The spot calls this by name, so it must stay registered under that name in DialogWorld.cpp.
    void Play() { ++plays; }
};

/// Records the limits a spot sets; its view is 8 units wide.
class CameraStandIn : public ICameraFollow {
public:
    // Wide starting limits, easy to tell from the 13 and 17 a spot sets, so a test can see whether
    // they were put back.
    float left = -100, right = 100;
    bool following = true;
    void SetLimits(const engine::Bounds2D&) override {}
    bool IsFollowing() const override { return following; }
    void SetFollowing(bool f) override { following = f; }
    void SetLeftLimit(float x) override { left = x; }
    void SetRightLimit(float x) override { right = x; }
    float LeftLimit() const override { return left; }
    float RightLimit() const override { return right; }
    // Half the view's width; with a left limit of 13 the pan has to end at 13 + 4 = 17.
    float ViewHalfWidth() const override { return 4; }
};

// Builds the scene the conversation tests share and gives them short ways to act in it and look at
// it. Build wires the manager, the boss and the spot together and runs configure last; Enter then
// starts a conversation, NextLine presses on, and Shown, PanelUp and KeysMade read the result. The
// members are public, Game and Menu included, so that check functions outside the class can use
// them.
class DialogWorld : public testing_support::GameplayScene {
public:
    using GameplayScene::Game;
    using GameplayScene::Menu;

    void Build(engine::World& w) override {
        GameplayScene::Build(w);
        camera = w.CreateObject("Camera")->AddComponent<CameraStandIn>();
        engine::Object* panelRoot = w.CreateObject("Dialogs");
        manager = panelRoot->AddComponent<DialogManager>();
        manager->Panel = w.CreateObject("Panel", &panelRoot->GetTransform());
        manager->Container = &w.CreateObject("Container", &manager->Panel->GetTransform())->GetTransform();
        manager->leftIconImage = w.CreateObject("Left", &manager->Panel->GetTransform())->AddComponent<engine::Image>();
        manager->rightIconImage = w.CreateObject("Right", &manager->Panel->GetTransform())->AddComponent<engine::Image>();
        manager->colorNoTalk = {0.4f, 0.4f, 0.4f, 1};
        manager->LeftDialog = Typewriter(w, "LeftLine");
        manager->RightDialog = Typewriter(w, "RightLine");
        boss = w.CreateObject("Boss")->AddComponent<BossStandIn>();
        key = w.CreateTemplate("Key");
        spotObject = w.CreateObject("Spot");
        // The default camera limits are measured from here: 13 and 17 are 3 and 7 units to the
        // right.
        spotObject->GetTransform().SetPosition({10, 0, 0});
        spot = spotObject->AddComponent<DialogUITrigger>();
        spot->bossObject = &boss->GetObject();
        spot->keyItem = key;
        spot->changeMusic = false;
        // The texts are localisation keys, so tests compare the screen with the looked-up string.
        spot->dialogs = {Line(true, "one"), Line(false, "two"), Line(true, "three")};
        spot->talkAgainDialogs = {Line(false, "again")};
        // Comes last so that it can override the defaults above; the test guards against calling
        // an empty function, which would throw.
        if (configure) configure(*spot);
    }

    static engine::Object* Typewriter(engine::World& w, const char* name) {
        engine::Object* made = w.CreateTemplate(name);
        made->AddComponent<engine::Text>();
        // Short enough that the small lines of this scene are whole within the 20 frames the tests
        // wait.
        made->AddComponent<TextTyper>()->letterPause = 0.01f;
        return made;
    }
    static Dialogs Line(bool left, std::string text) {
        Dialogs line;
        line.isLeftFirst = left;
        line.messages = std::move(text);
        return line;
    }

    // The cast is unchecked, so the game must already have its hero, and it must be a Player.
    Player& Hero() { return *static_cast<Player*>(Game().Player()); }
    /// The hero walks into the spot.
    void Enter() {
        // A second entry reuses the box added by the first. The trigger is called directly, so the
        // hero need not move or touch the spot.
        auto* body = Hero().GetObject().GetComponent<engine::BoxCollider2D>();
        if (!body) body = Hero().GetObject().AddComponent<engine::BoxCollider2D>();
        spot->OnTriggerEnter2D(*body);
    }
    /// The line on screen, as typed so far; empty without one.
    std::string Shown() {
        TextTyper* typer = manager->currentDialogue.Get();
        engine::Text* text = typer ? typer->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }
    /// Presses next until the line shows whole, then once more.
    void NextLine() {
        // One press and one frame: on a line still being typed it only completes the line, on a
        // whole one it moves on or ends the talk.
        manager->Next();
        Frames(1);
    }
    bool PanelUp() { return manager->Panel && manager->Panel->ActiveSelf(); }
    int KeysMade() {
        int n = 0;
        // Counts objects whose name starts with "Key", so a copy with a suffix counts too, while
        // the template itself and keys about to be destroyed do not.
        for (engine::Object* o : world.AllObjects())
            if (o->Name().rfind("Key", 0) == 0 && !o->IsTemplate() && !o->IsPendingDestroy()) ++n;
        return n;
    }

    CameraStandIn* camera = nullptr;
    DialogManager* manager = nullptr;
    BossStandIn* boss = nullptr;
    engine::Object* key = nullptr;
    engine::Object* spotObject = nullptr;
    DialogUITrigger* spot = nullptr;
    // Set it before Load; once the scene is built it is not called again.
    std::function<void(DialogUITrigger&)> configure;
};

}  // namespace dialog_test
