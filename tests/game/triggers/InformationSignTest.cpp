// Information signs: the hint of the device in use, the fade in and out with the hero's visits,
// the buttons they introduce, and the pick-up they keep available from the first visit on.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/IControllerInput.h"
#include "contracts/IItemType.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "triggers/InformationSign.h"
#include "game/triggers/TriggerWorld.h"

namespace {

using namespace trigger_test;
using Button = InformationSign::SetButton;

// Stands in for the on-screen controls.
class Buttons : public engine::Behaviour, public IControllerInput {
public:
    // Names of the controls that are on, separated by single spaces; all four start on.
    std::string shown = "jump melee range dash";
    void StopMove() override {}
    void TurnJump(bool on) override { Turn("jump", on); }
    void TurnMelee(bool on) override { Turn("melee", on); }
    void TurnRange(bool on) override { Turn("range", on); }
    void TurnDash(bool on) override { Turn("dash", on); }
    void RangeAttack(bool) override {}
    void Dogge() override {}

private:
    // Rebuilds the whole list in a fixed order, so the text depends on which controls are on and
    // not on the order of the calls. From the full list, turning "melee" off gives "jump range
    // dash"; turning it on again puts it back in second place.
    void Turn(const std::string& name, bool on) {
        std::string out;
        for (const char* b : {"jump", "melee", "range", "dash"}) {
            // The named control takes the new state and the others keep theirs. A plain substring
            // search is enough because none of the four names contains another.
            const bool isOn = name == b ? on : shown.find(b) != std::string::npos;
            if (isOn) out += (out.empty() ? "" : " ") + std::string(b);
        }
        shown = out;
    }
};

// A pick-up stand-in: records its launch; "collected" by deactivating it.
class Dart : public engine::Behaviour, public IItemType {
public:
    bool thrown = false;
    Vec2 push;
    // The object is deactivated, not destroyed.
    void Collect() override { GetObject().SetActive(false); }
    void Init(bool useGravity, Vec2 pushForce) override {
        thrown = useGravity;
        push = pushForce;
    }
};
ENGINE_CLASS(Dart, engine::Behaviour) {}

class SignLevel : public TriggerWorld {
protected:
    InformationSign* Place(Button button, bool withItem = false) {
        buttons = world.CreateObject("Controls")->AddComponent<Buttons>();
        engine::Object* o = world.CreateObject("Sign");
        o->GetTransform().SetPosition({0, 0, 0});
        auto* sign = o->AddComponent<InformationSign>();
        sign->activeButton = button;
        engine::Object* picture = world.CreateObject("Picture", &o->GetTransform());
        sign->spriteRenderer = picture->AddComponent<engine::SpriteRenderer>();
        // The channels differ on purpose: a fade that touched more than alpha would show up in the
        // colour comparisons.
        sign->spriteRenderer->color = {1, 0.5f, 0.5f, 1};
        sign->inforContainer = world.CreateObject("Text", &o->GetTransform());
        sign->mobileTut = world.CreateObject("Touch", &o->GetTransform());
        sign->windowsTut = world.CreateObject("Keys", &o->GetTransform());
        sign->padTut = world.CreateObject("Pad", &o->GetTransform());
        if (withItem) {
            // The item is a template, not an object in play, so a search for darts finds none
            // until the sign spawns one.
            engine::Object* dart = world.CreateTemplate("DartRefill");
            dart->AddComponent<Dart>();
            sign->item = dart;
            sign->spawnItem = true;
        }
        Build({-10, 0});
        return sign;
    }
    // Queues one input event and runs a frame so that the input system handles it. SDL_Event is a
    // union, so the finger and key fields are filled only for their own type; the rest stays zero.
    // Finger coordinates are normalised, which makes 0.5 the middle of the window.
    void Press(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_FINGERDOWN) e.tfinger.x = e.tfinger.y = 0.5f;
        if (type == SDL_KEYDOWN) e.key.keysym.scancode = SDL_SCANCODE_RIGHT;
        world.GetSystem<engine::InputSystem>().QueueEvent(e);
        Frames(1);
    }
    // Lists every active hint, so comparing with "keys;" also proves that the other two are
    // hidden. Only the pad hint may be null.
    static std::string Hints(const InformationSign& s) {
        std::string out;
        if (s.mobileTut->ActiveSelf()) out += "touch;";
        if (s.windowsTut->ActiveSelf()) out += "keys;";
        if (s.padTut && s.padTut->ActiveSelf()) out += "pad;";
        return out;
    }
    Buttons* buttons = nullptr;
};

TEST_F(SignLevel, ShowsTheHintOfTheDeviceInUse) {
    InformationSign* sign = Place(Button::None);
    EXPECT_EQ(Hints(*sign), "keys;");
    Press(SDL_FINGERDOWN);
    EXPECT_EQ(Hints(*sign), "touch;");
    Press(SDL_CONTROLLERBUTTONDOWN);
    EXPECT_EQ(Hints(*sign), "pad;");
    sign->padTut = nullptr;
    // The key press moves the device away from the pad, so the controller press after it is a
    // change of device again.
    Press(SDL_KEYDOWN);
    Press(SDL_CONTROLLERBUTTONDOWN);
    EXPECT_EQ(Hints(*sign), "keys;") << "without a pad hint the keys' one stands in";
}

TEST_F(SignLevel, FadesInWhileTheHeroIsNearAndOutWhenItLeaves) {
    InformationSign* sign = Place(Button::None);
    engine::SpriteRenderer& picture = *sign->spriteRenderer;
    // Before any visit the picture is fully transparent but keeps its tint.
    EXPECT_EQ(picture.color, (engine::Color{1, 0.5f, 0.5f, 0}));
    MoveHero({0.5f, 0});
    Seconds(0.5f);
    EXPECT_FALSE(sign->playerInArea) << "the first check comes a second after the start";
    // That makes 1.3 s in all: the check at one second finds the hero, and the remaining 0.3 s
    // lets the fade reach full alpha.
    Seconds(0.8f);
    EXPECT_TRUE(sign->playerInArea);
    EXPECT_EQ(picture.color, (engine::Color{1, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(sign->inforContainer->ActiveSelf());
    MoveHero({-10, 0});
    // This wait has to cover both the check that misses the hero and the whole fade out.
    Seconds(0.4f);
    EXPECT_FALSE(sign->playerInArea);
    EXPECT_FLOAT_EQ(picture.color.a, 0);
    EXPECT_FALSE(sign->inforContainer->ActiveSelf());
}

struct ButtonCase {
    const char* name;
    Button button;
    // The list expected once the sign is placed and before the hero has come near.
    std::string atStart;
};

class SignButtons : public SignLevel, public testing::WithParamInterface<ButtonCase> {};

// The 1.2 s stay outlasts the one-second wait for the first check. The list is read only after the
// hero has left again, so a button that was hidden once more on leaving would fail the test.
TEST_P(SignButtons, HideTheirButtonUntilTheFirstVisitAndKeepItAfter) {
    Place(GetParam().button);
    EXPECT_EQ(buttons->shown, GetParam().atStart);
    MoveHero({0.5f, 0});
    Seconds(1.2f);
    MoveHero({-10, 0});
    Seconds(0.5f);
    EXPECT_EQ(buttons->shown, "jump melee range dash");
}

INSTANTIATE_TEST_SUITE_P(Cases, SignButtons,
                         testing::Values(ButtonCase{"None", Button::None, "jump melee range dash"},
                                         ButtonCase{"Jump", Button::Jump, "melee range dash"},
                                         ButtonCase{"WeaponIsBothAttacks", Button::Weapon, "jump dash"},
                                         ButtonCase{"Dash", Button::Dash, "jump melee range"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignLevel, KeepsAPickUpAvailableFromTheFirstVisitOn) {
    InformationSign* sign = Place(Button::None, true);
    // Two seconds is past the first check, so the empty result is due to the hero's absence and
    // not to the sign still waiting.
    Seconds(2);
    EXPECT_EQ(world.FindObjectsOfType<Dart>().size(), 0u) << "nothing before the hero comes by";
    MoveHero({0.5f, 0});
    Seconds(1.2f);
    std::vector<Dart*> darts = world.FindObjectsOfType<Dart>();
    // Must stop the test on failure, since `darts[0]` is used below.
    ASSERT_EQ(darts.size(), 1u);
    EXPECT_TRUE(darts[0]->thrown);
    EXPECT_EQ(darts[0]->push, (Vec2{0, 5}));
    EXPECT_EQ(darts[0]->GetTransform().Position(), (Vec3{0, 0.5f, 0}));
    MoveHero({-10, 0});
    // With the first dart left uncollected, even two full delays must not add a second one.
    Seconds(sign->spawnDelay * 2);
    EXPECT_EQ(world.FindObjectsOfType<Dart>().size(), 1u) << "one at a time";
    darts[0]->Collect();
    // Collecting makes room for the next dart; the extra 0.1 s keeps the count from being read
    // right at the end of the delay.
    Seconds(sign->spawnDelay + 0.1f);
    EXPECT_EQ(world.FindObjectsOfType<Dart>().size(), 1u) << "a new one, although the hero has left";
}

TEST_F(SignLevel, ASignWithoutItsPictureIsReported) {
    InformationSign* sign = Place(Button::None);
    // Place is used here for the controls and the hero; its own complete sign is switched off,
    // leaving the bare one as the only active sign.
    sign->GetObject().SetActive(false);
    engine::Object* o = world.CreateObject("Bare sign");
    o->AddComponent<InformationSign>();
    Seconds(2);
    // The message starts with the object's name, which ties the error to this sign.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bare sign: InformationSign needs its spriteRenderer"));
}

}  // namespace
