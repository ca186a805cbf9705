// Calls that data names by method are checked when the data loads: a bound method or an
// animation event no component answers is reported with the file and the object.
#include <gtest/gtest.h>

#include <string>

#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/data/ObjectFile.h"
#include "engine/ui/Button.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::LogLevel;

// Loads small scenes, a template and animation clips whose data names methods, and checks which
// errors are logged. Doorbell supplies the target: only the methods registered for it, Ring and
// Volume, should be found, and no test relies on them being called. Binding cases put a Button's
// fields into a scene text and build it directly, while the event tests write a controller and a
// clip to a temporary resource folder and activate an object that uses them.
class Doorbell : public engine::Behaviour {
public:
    void Ring() {}
    void Volume(float) {}
};
ENGINE_CLASS(Doorbell, engine::Behaviour) {
    METHOD(Ring);
    METHOD(Volume);
}

struct BindingCase {
    const char* name;
    const char* bindings;  // the Button's fields
    const char* logged;    // empty: no error
};

// googletest makes a new fixture for each row, so errors from one case do not count in the next.
class LoadedBindings : public testing::TestWithParam<BindingCase> {
protected:
    engine::World world;
    testing_support::LogCapture log;
};

TEST_P(LoadedBindings, UnknownMethodsAreReportedWithFileAndObject) {
    const BindingCase& c = GetParam();
    // The row's text becomes the value of the Button's "fields", so it must be a complete JSON
    // object. Switch sits under Hall, which is why the expected messages give the path
    // Hall/Switch. Bindings find the bell by its id "bell", but the messages use its name, Bell.
    const std::string text = std::string(R"({"objects": [
        {"name": "Bell", "id": "bell", "components": [{"type": "Doorbell"}]},
        {"name": "Hall", "children": [{"name": "Switch", "components": [{"type": "Button", "fields": )") +
                             c.bindings + "}]}]}]}";
    auto document = engine::ParseJson(text, "hall.json");
    // Fatal, since the document is dereferenced next.
    ASSERT_TRUE(document);
    engine::BuildScene(world, *document, "hall.json");
    if (std::string(c.logged).empty()) {
        // The first entry is read only when there is one; indexing an empty list would be
        // undefined.
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.entries.empty() ? "" : log.entries[0].message);
    } else {
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << (log.entries.empty() ? "nothing logged" : log.entries[0].message);
        // Matters most for SecondOfTwo: the valid first binding must not be reported along with
        // the second.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
}

// The last row asks for Ring, a method that does exist, but on Hall, which has no Doorbell. The
// search must therefore look at the components of the target object, not at all registered
// classes.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadedBindings,
    testing::Values(
        BindingCase{"Known", R"({"onClick": [{"target": {"ref": "bell"}, "method": "Ring"}]})", ""},
        BindingCase{"KnownWithArgument", R"({"onPress": [{"target": {"ref": "bell"}, "method": "Volume", "argument": "0.5"}]})", ""},
        BindingCase{"Misspelt", R"({"onClick": [{"target": {"ref": "bell"}, "method": "Rign"}]})",
                    "hall.json: Hall/Switch: Button.onClick: no component of 'Bell' has the method Rign"},
        BindingCase{"SecondOfTwo",
                    R"({"onRelease": [{"target": {"ref": "bell"}, "method": "Ring"}, {"target": {"ref": "bell"}, "method": "Knock"}]})",
                    "hall.json: Hall/Switch: Button.onRelease: no component of 'Bell' has the method Knock"},
        BindingCase{"OnAnObjectWithoutThatClass", R"({"onExit": [{"target": {"path": "Hall"}, "method": "Ring"}]})",
                    "hall.json: Hall/Switch: Button.onExit: no component of 'Hall' has the method Ring"}),
    [](const testing::TestParamInfo<BindingCase>& info) { return info.param.name; });

// Nothing is instantiated here, so the error has to come from building the template itself. The
// target path names the template's own root, which has a Doorbell but no method Hide.
TEST(LoadedBindingsInTemplates, AreCheckedWhenTheTemplateIsRead) {
    engine::World world;
    testing_support::LogCapture log;
    auto document = engine::ParseJson(R"({"name": "Panel", "components": [{"type": "Doorbell"}],
        "children": [{"name": "Close", "components": [{"type": "Button", "fields":
            {"onClick": [{"target": {"path": "Panel"}, "method": "Hide"}]}}]}]})",
                                      "Panel.json");
    ASSERT_TRUE(document);
    engine::BuildTemplate(world, *document, "Panel.json", "Panel");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Panel.json: Panel/Close: Button.onClick: no component of 'Panel' has the method Hide"));
}

class LoadedEvents : public testing::Test {
protected:
    // The resource root is shared by the whole process. The old one is stored before the
    // constructor body points it at the temporary folder, and the destructor puts it back so that
    // later tests do not look in a folder that is gone.
    LoadedEvents() : previousRoot_(engine::Resources::Root()) { engine::Resources::SetRoot(folder.Path()); }
    ~LoadedEvents() override { engine::Resources::SetRoot(previousRoot_); }

    // A hero with a doorbell and an animator running the one-clip controller "Anim/Bell".
    engine::Object* Hero(const std::string& events) {
        folder.Write("Anim/Bell.json", R"({"states": [{"name": "Swing", "clip": "Anim/Bell/Swing"}]})");
        folder.Write("Anim/Bell/Swing.json", R"({"length": 1, "events": )" + events + "}");
        engine::Object* hero = world.CreateObject("Hero");
        // The object stays inactive while components are added, so the controller path is already
        // set when SetActive(true) switches the animator on. The files are written earlier still,
        // since they must exist by then.
        hero->SetActive(false);
        hero->AddComponent<Doorbell>();
        hero->AddComponent<engine::Animator>()->controller.path = "Anim/Bell";
        hero->SetActive(true);
        return hero;
    }

    testing_support::TempDir folder;
    engine::World world;
    testing_support::LogCapture log;

private:
    std::filesystem::path previousRoot_;
};

TEST_F(LoadedEvents, AnEventNoComponentAnswersIsReportedOncePerClip) {
    Hero(R"([{"time": 0.25, "method": "Ring"}, {"time": 0.5, "method": "Dong"}])");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Anim/Bell/Swing.json: the event Dong at 0.50 s: no component of 'Hero' has this method"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "event Ring"));
    // Counts entries of every level, so the second hero, which uses the same clip with the same
    // events, must add nothing to the log at all.
    const size_t reported = log.entries.size();
    Hero(R"([{"time": 0.25, "method": "Ring"}, {"time": 0.5, "method": "Dong"}])");
    EXPECT_EQ(log.entries.size(), reported) << "the same clip is not reported again";
}

TEST_F(LoadedEvents, EventsThatAComponentAnswersLoadQuietly) {
    Hero(R"([{"time": 0.25, "method": "Ring"}, {"time": 0.5, "method": "Volume", "float": 0.3}])");
    // The message is streamed only if the check fails, and then the list has at least one entry to
    // read.
    EXPECT_EQ(log.entries.size(), 0u) << log.entries[0].message;
}

}  // namespace
