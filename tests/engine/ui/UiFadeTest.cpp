// Fades: linear from the current value, in game time, stopped with their owner's routines.
#include <functional>
#include <ostream>

#include "UiScene.h"
#include "engine/data/TileLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Fade.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;

// One kind of fade target: how to make it, start a fade on it and read it back.
struct FadeCase {
    // Becomes the last part of the test name, so gtest needs it unique and free of spaces or
    // punctuation.
    const char* name;
    // Adds the component in its starting colour; the reader it returns holds a plain pointer to
    // it, so it must not be called once the object is destroyed.
    std::function<std::function<Color()>(engine::Object&)> make;  // returns the reader
    std::function<engine::Routine(engine::Object&, Color, float)> fade;
    // Set where the fade takes just c.a, so Expected() leaves red, green and blue at kFrom.
    bool alphaOnly;
};
std::ostream& operator<<(std::ostream& os, const FadeCase& c) { return os << c.name; }

constexpr Color kFrom{1, 0, 0, 1};
constexpr Color kTo{0, 1, 0, 0};

template <class T>
std::function<Color()> Make(engine::Object& o) {
    auto* c = o.AddComponent<T>();
    c->color = kFrom;
    return [c] { return c->color; };
}

const FadeCase kFadeCases[] = {
    {"SpriteColour", Make<engine::SpriteRenderer>,
     [](engine::Object& o, Color c, float d) { return engine::FadeTo(*o.GetComponent<engine::SpriteRenderer>(), c, d); }, false},
    {"SpriteAlpha", Make<engine::SpriteRenderer>,
     [](engine::Object& o, Color c, float d) { return engine::FadeAlpha(*o.GetComponent<engine::SpriteRenderer>(), c.a, d); }, true},
    {"TileLayerColour", Make<engine::TileLayer>,
     [](engine::Object& o, Color c, float d) { return engine::FadeTo(*o.GetComponent<engine::TileLayer>(), c, d); }, false},
    {"ImageColour", Make<engine::Image>,
     [](engine::Object& o, Color c, float d) { return engine::FadeTo(*o.GetComponent<engine::Image>(), c, d); }, false},
    {"TextAlpha", Make<engine::Text>,
     [](engine::Object& o, Color c, float d) { return engine::FadeAlpha(*o.GetComponent<engine::Text>(), c.a, d); }, true},
    {"CanvasGroupAlpha",
     [](engine::Object& o) -> std::function<Color()> {
         auto* g = o.AddComponent<engine::CanvasGroup>();
         // Only the group's alpha is read; kFrom's red, green and blue fill the rest, so the
         // shared colour checks work unchanged.
         return [g] { return Color{1, 0, 0, g->alpha}; };
     },
     [](engine::Object& o, Color c, float d) { return engine::FadeAlpha(*o.GetComponent<engine::CanvasGroup>(), c.a, d); },
     true},
};

class UiFade : public ui_test::UiScene, public testing::WithParamInterface<FadeCase> {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static void ExpectColor(Color actual, Color expected, const char* when) {
        EXPECT_NEAR(actual.r, expected.r, 1e-4f) << when;
        EXPECT_NEAR(actual.g, expected.g, 1e-4f) << when;
        EXPECT_NEAR(actual.b, expected.b, 1e-4f) << when;
        EXPECT_NEAR(actual.a, expected.a, 1e-4f) << when;
    }
    // Colour at fraction k of the way from kFrom: at 0.25 a full fade gives {0.75, 0.25, 0, 0.75}
    // and an alpha fade {1, 0, 0, 0.75}.
    Color Expected(float k) const {
        const Color target = GetParam().alphaOnly ? Color{kFrom.r, kFrom.g, kFrom.b, kTo.a} : kTo;
        return kFrom + (target - kFrom) * k;
    }
    engine::Object* target = world.CreateObject("Target", &canvasObject->GetTransform());
};

TEST_P(UiFade, RunsLinearlyInGameTimeToTheTarget) {
    auto read = GetParam().make(*target);
    recorder->StartRoutine(GetParam().fade(*target, kTo, 1.0f));
    ExpectColor(read(), kFrom, "at the start");
    // Fifteen frames are a quarter of the one-second fade, so the scene steps 1/60 s a frame.
    Frames(15);
    ExpectColor(read(), Expected(0.25f), "a quarter through");
    engine::Time::SetTimeScale(0);
    // With the time scale at 0 these frames add no game time, so the fade must resume from a
    // quarter afterwards rather than jump ahead.
    Frames(30);
    ExpectColor(read(), Expected(0.25f), "while paused");
    engine::Time::SetTimeScale(1);
    Frames(15);
    ExpectColor(read(), Expected(0.5f), "half way");
    // Now 70 unpaused frames have run against the 60 needed; the value must rest on the target
    // without overshooting.
    Frames(40);
    ExpectColor(read(), Expected(1), "after the end");
}

TEST_P(UiFade, StopsWhereItIsWhenItsOwnerStopsItsRoutines) {
    auto read = GetParam().make(*target);
    recorder->StartRoutine(GetParam().fade(*target, kTo, 1.0f));
    Frames(30);
    recorder->StopAllRoutines();
    Frames(60);
    ExpectColor(read(), Expected(0.5f), "stopped half way");
    // The opposite fade starts from there.
    recorder->StartRoutine(GetParam().fade(*target, kFrom, 0.5f));
    // Half of the 0.5 s fade, from 0.5 of the way back towards kFrom, which lands on 0.25.
    Frames(15);
    ExpectColor(read(), Expected(0.25f), "coming back");
}

TEST_P(UiFade, ZeroDurationSetsAtOnceAndADeadTargetEndsTheFade) {
    auto read = GetParam().make(*target);
    recorder->StartRoutine(GetParam().fade(*target, kTo, 0));
    // Read before a Frame() call: a zero-length fade is applied by StartRoutine itself.
    ExpectColor(read(), Expected(1), "at once");
    recorder->StartRoutine(GetParam().fade(*target, kFrom, 1));
    world.Destroy(target);
    Frames(3);  // the routine finds its target gone and ends
    // Nothing is read back, since the reader's component went with the target; getting here
    // without a crash is the check.
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Targets, UiFade, testing::ValuesIn(kFadeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
