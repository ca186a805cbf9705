// Template files: objects and children, nested instances with overrides, references, the cache,
// bad files, and writing a tree back.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/TemplateLibrary.h"

namespace data_test {
namespace {

using engine::Json;
using engine::Object;

// Loads template files from a temporary folder and checks the built trees, the instances cloned
// from them, the JSON written back and the errors for bad files. Enemy nests HealthBar, so one
// load of Enemy exercises nesting, overrides and references across levels. LoadTemplate returns
// the same cached template on later calls, while Instantiate makes live objects whose Awake runs.
// Because of that cache, a test has to write a file before the first load of its path.
const char* kHealthBar = R"({
    // comments are allowed
    "tag": "UI", "layer": "UI",
    "transform": {"position": [0, 1.5], "scale": 0.5},
    "components": [{"type": "Probe", "fields": {"count": 10, "peer": {"ref": "fill"}}}],
    "children": [
        {"name": "Fill", "id": "fill", "active": false,
         "components": [{"type": "Probe", "enabled": false, "fields": {"label": "fill", "place": {"path": "HealthBar"}}}]}
    ]
})";

// Override keys are relative to the nested instance: "Probe.count" addresses the component on its
// root, and "Fill/Probe.label" the one on its child Fill. The "place" reference uses the id given
// to the instance here, not a name from HealthBar.json.
const char* kEnemy = R"({
    "name": "Enemy",
    "components": [{"type": "Probe", "fields": {"other": {"template": "HealthBar"}, "place": {"ref": "bar"}}}],
    "children": [
        {"template": "HealthBar", "id": "bar", "transform": {"position": [3, 0]},
         "overrides": {"Probe.count": 42, "Fill/Probe.label": "overridden"}}
    ]
})";

struct DataTemplates : ResourceFolder {
    DataTemplates() {
        Write("HealthBar.json", kHealthBar);
        Write("Enemies/Enemy.json", kEnemy);
    }
};

TEST_F(DataTemplates, TemplateFileBuildsATemplateTree) {
    const Object* bar = engine::LoadTemplate(world, "HealthBar");
    ASSERT_NE(bar, nullptr) << Errors();
    EXPECT_EQ(Errors(), "");
    EXPECT_TRUE(bar->IsTemplate());
    // HealthBar.json has no "name" key, so the name comes from the file name.
    EXPECT_EQ(bar->Name(), "HealthBar");
    EXPECT_EQ(bar->Tag(), "UI");
    EXPECT_EQ(bar->Layer(), 5);
    // A position of two numbers leaves z at 0, and a single scale number fills all three axes.
    EXPECT_EQ(bar->GetTransform().LocalPosition(), (engine::Vec3{0, 1.5f, 0}));
    EXPECT_EQ(bar->GetTransform().LocalScale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));
    const Object& fill = bar->GetTransform().GetChild(0)->GetObject();
    EXPECT_TRUE(fill.IsTemplate());
    EXPECT_FALSE(fill.ActiveSelf());
    EXPECT_FALSE(fill.GetComponent<Probe>()->Enabled());
    // The file refers to an object, and the field's type decides what is stored: a Ref to Probe
    // gets that object's Probe, a Ref to Transform gets its transform. The target being inactive
    // and its component disabled does not matter.
    EXPECT_EQ(bar->GetComponent<Probe>()->peer.Get(), fill.GetComponent<Probe>());
    EXPECT_EQ(fill.GetComponent<Probe>()->place.Get(), &bar->GetTransform());
    EXPECT_EQ(world.Find("HealthBar"), nullptr);  // templates are not scene objects
}

TEST_F(DataTemplates, NestedInstanceTakesOverridesAndReferencesResolveIntoIt) {
    const Object* enemy = engine::LoadTemplate(world, "Enemies/Enemy");
    ASSERT_NE(enemy, nullptr) << Errors();
    EXPECT_EQ(Errors(), "");
    const Object& bar = enemy->GetTransform().GetChild(0)->GetObject();
    EXPECT_TRUE(bar.IsTemplate());
    EXPECT_EQ(bar.Name(), "HealthBar");
    // The position given on the instance replaces the one in HealthBar.json: the result is (3, 0,
    // 0), with nothing left of the 1.5.
    EXPECT_EQ(bar.GetTransform().LocalPosition(), (engine::Vec3{3, 0, 0}));
    EXPECT_EQ(bar.GetComponent<Probe>()->count, 42);
    const Object& fill = bar.GetTransform().GetChild(0)->GetObject();
    EXPECT_EQ(fill.GetComponent<Probe>()->label, "overridden");
    // References inside the nested copy point at the copy, not at the HealthBar template.
    EXPECT_EQ(bar.GetComponent<Probe>()->peer.Get(), fill.GetComponent<Probe>());
    auto* probe = enemy->GetComponent<Probe>();
    // A {"template": ...} reference points at the shared cached template itself, so comparing
    // pointers is enough.
    EXPECT_EQ(probe->other.Get(), engine::LoadTemplate(world, "HealthBar"));
    EXPECT_EQ(probe->place.Get(), &bar.GetTransform());
    // The template the instance came from is untouched.
    EXPECT_EQ(engine::LoadTemplate(world, "HealthBar")->GetComponent<Probe>()->count, 10);
}

TEST_F(DataTemplates, InstancesComeFromTheCacheWithoutReadingTheFileAgain) {
    const Object* first = engine::LoadTemplate(world, "HealthBar");
    // With broken text on disk, a second read of the file would log an error. The same pointer and
    // an empty log show that the template outlives Resources::ClearCache.
    Write("HealthBar.json", "{ broken");
    engine::Resources::ClearCache();
    EXPECT_EQ(engine::LoadTemplate(world, "HealthBar"), first);
    EXPECT_EQ(Errors(), "");
}

TEST_F(DataTemplates, InstantiatingATemplateMatchesCloningALiveCopy) {
    const Object* enemy = engine::LoadTemplate(world, "Enemies/Enemy");
    ASSERT_NE(enemy, nullptr);
    Object* fromTemplate = world.Instantiate(*enemy);
    // This copy is cloned from an object that has already woken, so equal JSON means that both
    // ways of cloning carry the same fields and references.
    Object* fromLive = world.Instantiate(*fromTemplate);
    Json a = engine::WriteTemplate(*fromTemplate), b = engine::WriteTemplate(*fromLive);
    EXPECT_EQ(a, b);
    // The value is 42, from the override, and not the 10 in HealthBar.json: an instance starts
    // from the finished nested copy.
    EXPECT_EQ(a["children"][0]["components"][0]["fields"]["count"], 42);
    // Awake ran after every field was set.
    EXPECT_EQ(fromTemplate->GetTransform().GetChild(0)->GetObject().GetComponent<Probe>()->countAtAwake, 42);
}

TEST_F(DataTemplates, WritingATemplateAndReadingItBackRoundTrips) {
    world.Layers().SetName(8, "Ground");
    const Object* enemy = engine::LoadTemplate(world, "Enemies/Enemy");
    ASSERT_NE(enemy, nullptr);
    Json written = engine::WriteTemplate(*enemy);
    Write("Copy.json", written.dump(2));
    const Object* copy = engine::LoadTemplate(world, "Copy");
    ASSERT_NE(copy, nullptr) << Errors();
    EXPECT_EQ(Errors(), "");
    Json again = engine::WriteTemplate(*copy);
    // Copying the name across leaves the root's name out of the comparison, so that the rest of
    // the tree decides it.
    again["name"] = written["name"];
    EXPECT_EQ(again, written) << written.dump(2) << "\n" << again.dump(2);
    const Object& bar = copy->GetTransform().GetChild(0)->GetObject();
    // The reference has to lead to the bar inside this copy, not to the one in the Enemy template
    // it was written from.
    EXPECT_EQ(copy->GetComponent<Probe>()->place.Get(), &bar.GetTransform());
    EXPECT_EQ(copy->GetComponent<Probe>()->other.Get(), engine::LoadTemplate(world, "HealthBar"));
}

struct BadFile {
    const char* name;
    const char* text;
    const char* error;
    bool loads;  // the rest of the file still builds
    size_t errors = 1;  // a refused or self-including path adds the place that named it
};

// Deriving from DataTemplates puts HealthBar.json in place, which the BadOverride row
// instantiates.
class DataTemplateErrors : public DataTemplates, public testing::WithParamInterface<BadFile> {};

TEST_P(DataTemplateErrors, GiveOneClearErrorLine) {
    Write("Bad.json", GetParam().text);
    const Object* bad = engine::LoadTemplate(world, "Bad");
    EXPECT_EQ(bad != nullptr, GetParam().loads) << Errors();
    // The exact count catches follow-up errors as well: one fault in a file must not set off
    // further lines beyond those the row allows.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), GetParam().errors) << Errors();
    EXPECT_NE(Errors().find(GetParam().error), std::string::npos) << Errors();
    if (bad) {
        // A row that loads must therefore end with exactly one child. In MissingTemplate the
        // failed instance is dropped and "ok" remains; in BadOverride the instance itself remains
        // and just its override is refused.
        EXPECT_EQ(bad->GetTransform().ChildCount(), 1);  // the good child survived
    }
}

// Messages give the file, then the object's path, then the key or field. In Malformed, 3:11 is the
// closing quote of "y" on the third line: two spaces, five characters of "tag", a space and three
// of "y", where a colon was due. A child without a name appears in the path as "Object", as
// MissingTemplate shows.
INSTANTIATE_TEST_SUITE_P(
    Table, DataTemplateErrors,
    testing::Values(
        BadFile{"Malformed", "{\n  \"name\": \"x\",\n  \"tag\" \"y\"\n}", "Bad.json:3:11: malformed JSON", false},
        // Found by the fuzzer: the parser reports an overflowing number by another exception.
        BadFile{"NumberOverflow", R"({"name": [1, 999999999999999999999e99999999]})", "Bad.json: malformed JSON", false},
        BadFile{"NotAnObject", "[1, 2]", "Bad.json: a template file holds one object", false},
        BadFile{"UnknownComponent", R"({"components": [{"type": "Nope"}], "children": [{"name": "ok"}]})",
                "Bad.json: Bad: Nope: unknown component type", true},
        BadFile{"UnknownKey", R"({"colour": 1, "children": [{"name": "ok"}]})", "Bad.json: Bad: colour: unknown key", true},
        BadFile{"WrongKindInChild",
                R"({"children": [{"name": "Kid", "components": [{"type": "Probe", "fields": {"flag": "yes"}}]}]})",
                "Bad.json: Bad/Kid: Probe.flag: expected true or false", true},
        BadFile{"DanglingPath",
                R"({"components": [{"type": "Probe", "fields": {"other": {"path": "Bad/Missing"}}}], "children": [{"name": "ok"}]})",
                "Bad.json: Bad: Probe.other: no object at the path 'Bad/Missing'", true},
        BadFile{"WrongComponentType",
                R"({"components": [{"type": "Probe", "fields": {"peer": {"ref": "m"}}}], "children": [{"name": "ok", "id": "m"}]})",
                "Bad.json: Bad: Probe.peer: 'ok' has no component of the referenced type", true},
        BadFile{"MissingTemplate", R"({"children": [{"template": "Nowhere"}, {"name": "ok"}]})",
                "Bad.json: Bad/Object: template: missing template 'Nowhere'", true},
        BadFile{"EscapingTemplatePath", R"({"children": [{"template": "../secret"}, {"name": "ok"}]})",
                "refused the path '../secret'", true, 2},
        BadFile{"BadOverride", R"({"children": [{"template": "HealthBar", "overrides": {"Marker.value": 1}}]})",
                "Bad.json: Bad/HealthBar: Marker.value: the instance has no Marker component", true},
        BadFile{"SelfInclusion", R"({"children": [{"template": "Bad"}, {"name": "ok"}]})",
                "Template 'Bad' contains an instance of itself", true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace data_test
