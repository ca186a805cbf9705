// Click bindings through the class registry: typed and text arguments, faults, data files.
#include "UiScene.h"
#include "engine/data/ObjectFile.h"
#include "support/LogCapture.h"

namespace {

using engine::LogLevel;
using engine::MethodArg;
using engine::UiCall;

// Checks how UiCall finds a method by name on a target object and runs it, whether the call was
// built in code, read from JSON or copied with a template. The tests fire calls through Click,
// Invoke or a tap, then compare what the recorder noted with the expected text. Take() also
// empties the recorder, so each check starts clean, whereas no test clears the captured log
// between checks.
class UiBinding : public ui_test::UiScene {
protected:
    UiCall CallTo(const char* method, std::string argument = {}) {
        return UiCall{&recorder->GetObject(), method, std::move(argument), {}};
    }
    testing_support::LogCapture logs;
};

TEST_F(UiBinding, CodeBindingsCarryTypedArguments) {
    engine::Button* button = AddButton("Play", 0, 0, 100, 100);
    // AddButton wires its own calls to the recorder; without this clear, a "Play:click" entry
    // would join the three bound here.
    button->onClick.clear();
    button->AddClick(&recorder->GetObject(), "TakeInt", 7);
    button->AddClick(&recorder->GetObject(), "Plain");
    button->AddClick(&recorder->GetObject(), "TakeBool", MethodArg(true));
    button->Click();
    EXPECT_EQ(recorder->Take(), "int:7 plain bool:true");
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(UiBinding, TextArgumentsAreReadAsTheMethodsType) {
    const struct {
        const char* method;
        const char* argument;
        const char* expected;
    } cases[] = {
        {"TakeInt", "3", "int:3"},          {"TakeInt", "-12", "int:-12"},        {"TakeFloat", "0.5", "float:0.500000"},
        {"TakeBool", "true", "bool:true"},  {"TakeBool", "0", "bool:false"},      {"Clicked", "Level 2", "Level 2:click"},
        {"Plain", "ignored", "plain"},      {"Clicked", "", ":click"},
    };
    // Plain takes no argument, so its text is dropped without an error, and empty text is a valid
    // string for Clicked, giving ":click".
    for (const auto& c : cases) {
        CallTo(c.method, c.argument).Invoke(nullptr);
        EXPECT_EQ(recorder->Take(), c.expected) << c.method << "(" << c.argument << ")";
    }
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(UiBinding, FaultyCallsAreLoggedAndSkipped) {
    const struct {
        UiCall call;
        const char* logged;
    } cases[] = {
        {CallTo("NoSuchMethod"), "NoSuchMethod"},
        {CallTo("TakeInt", "three"), "'three'"},
        {CallTo("TakeBool", "maybe"), "'maybe'"},
        {UiCall{nullptr, "Plain", {}, {}}, "no target"},
    };
    engine::Object* button = world.CreateObject("Broken button");
    for (const auto& c : cases) {
        c.call.Invoke(button);
        // The log is not cleared between cases, so each expected fragment has to be one that an
        // earlier case would not have logged.
        EXPECT_TRUE(logs.Contains(LogLevel::Error, c.logged)) << c.logged;
    }
    EXPECT_EQ(recorder->Take(), "");
}

TEST_F(UiBinding, ADestroyedTargetIsSkippedQuietly) {
    UiCall call = CallTo("Plain");
    world.Destroy(&recorder->GetObject());
    Frame();
    // The target was valid when the call was built and is gone now, which counts as normal; a call
    // built with a null target is logged as an error instead.
    call.Invoke(nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(UiBinding, DataFileBindingsFireOnTap) {
    auto json = engine::ParseJson(R"({"objects": [
        {"name": "Receiver", "id": "rx", "components": [{"type": "UiRecorder"}]},
        {"name": "Menu", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "components": [
                {"type": "RectTransform", "fields": {"sizeDelta": [200, 80]}},
                {"type": "Image", "fields": {"color": [1, 0, 0, 1]}},
                {"type": "Button", "fields": {"onClick": [
                    {"target": {"ref": "rx"}, "method": "TakeInt", "argument": "3"},
                    {"target": {"ref": "rx"}, "method": "Plain"}]}}]}]}]})",
                                  "menu.json");
    ASSERT_TRUE(json);
    engine::BuildScene(world, *json, "menu.json");
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
    auto* rx = world.Find("Receiver")->GetComponent<ui_test::UiRecorder>();
    // The data gives the 200 x 80 button no anchors and it sits at the screen centre, so (640,
    // 360) on the 1280 x 720 screen hits it.
    Tap(640, 360);
    EXPECT_EQ(rx->Take(), "int:3 plain");
}

TEST_F(UiBinding, CopiesOfATemplateCallTheirOwnParts) {
    engine::Object* source = world.CreateTemplate("Row");
    source->AddComponent<ui_test::UiRecorder>();
    auto* button = source->AddComponent<engine::Button>();
    // The target is the template itself; Instantiate has to point the copied call at the copy, or
    // the copy's recorder would stay empty.
    button->onClick.push_back(UiCall{source, "Plain", {}, {}});
    engine::Object* copy = world.Instantiate(*source);
    copy->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(copy->GetComponent<ui_test::UiRecorder>()->Take(), "plain");
}

}  // namespace
