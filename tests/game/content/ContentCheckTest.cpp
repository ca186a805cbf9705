// The content checker: the shipped content has no finding, and each rule catches its fault in a
// small broken fixture, naming the file and the object.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/Project.h"
#include "level/ContentCheck.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

// Checks the content checker from both sides: the real project must give an empty list, and each
// small broken project must give the one finding it was built for. The string builders assemble
// JSON text for levels, scrolls, pool lists and animator controllers. A Fixture pairs such files
// with the finding expected, and the parameterised test writes them to a temporary folder, runs
// CheckContent there and searches the result. The resources root is shared by the whole process,
// so both tests set it back to "assets/resources" when the checker has run.
const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;

// Starts each finding on its own indented line, so the text can follow a failure message directly.
// An empty list gives an empty string.
std::string Listing(const std::vector<ContentFinding>& findings) {
    std::string out;
    for (const ContentFinding& f : findings) out += "\n  " + FormatFinding(f);
    return out;
}

TEST(ContentCheck, FindsNothingInTheShippedContent) {
    testing_support::LogCapture log;
    engine::World world;
    // The checker reads the project through this world, so a failed load ends the test here
    // instead of giving a result about a half-filled world.
    ASSERT_TRUE(engine::LoadProject(world, kAssets / "scenes.json"));
    const std::vector<ContentFinding> findings = CheckContent(world, kAssets / "scenes");
    EXPECT_TRUE(findings.empty()) << Listing(findings);
    engine::Resources::SetRoot("assets/resources");
}

// Relative to the resources root, with the slash at the end so that a file name can be appended
// directly.
constexpr const char* kLevels = "LevelMap/Final Level/";
// Written as both the English and the French table, so the two hold the same single key unless a
// fixture replaces one of them.
constexpr const char* kTables =
    R"(<resources><string name="play">Play</string></resources>)";

// A plain level: its type, its floor from the start onwards, three scrolls.
std::string Level(const std::string& extraChildren = "", const std::string& type = "Normal") {
    // The floor's top lies at y 0 and runs from x -6 to 40, so there is ground under the start at
    // x 0. The extra children are spliced in right behind the Floor object, inside the same JSON
    // array, so a non-empty text must begin with a comma. Scrolls are added only that way: with no
    // arguments the level has a floor and nothing else.
    return R"({"components": [{"type": "LevelMapType", "fields": {"levelType": ")" + type + R"("}}],
      "children": [{"name": "Floor", "components": [{"type": "PolygonCollider2D",
                     "fields": {"points": [[-6, -1], [40, -1], [40, 0], [-6, 0]]}}]})" +
           extraChildren + "]}";
}

// The leading comma makes the result fit behind another child, so several scrolls can be joined
// with a plus and handed to Level. Scroll("Scroll B", 2) gives a child of that name with one
// ScrollItem whose ID is 2.
std::string Scroll(const std::string& name, int id) {
    return R"(, {"name": ")" + name + R"(", "components": [{"type": "ScrollItem", "fields": {"ID": )" +
           std::to_string(id) + "}}]}";
}

// One broken project and the finding it must cause. File and object are compared whole, while the
// message needs only to contain the given part.
struct Fixture {
    const char* rule;
    // Paths are relative to the temporary resources folder and keep their extension, as in
    // "Localisation/French.xml".
    std::vector<std::pair<std::string, std::string>> files;  // beside two matching string tables
    // Must be spelled as the checker spells it: a numbered level map goes without ".json", while a
    // misnamed map, a string table and "scenes.json" keep their extension.
    const char* file;                                         // expected in the finding
    const char* object;                                       // expected in the finding, "" for the file
    // The empty default is found at position 0 of any message, so such a fixture is decided by
    // file and object alone.
    const char* says = "";                                    // a part of the expected message
};

// Holds no state of its own: folder and world are made inside the test body, so no fixture sees
// the files of another.
class ContentCheckRule : public testing::TestWithParam<Fixture> {};

TEST_P(ContentCheckRule, CatchesItsFaultNamingFileAndObject) {
    const Fixture& c = GetParam();
    testing_support::TempDir folder;
    folder.Write("Localisation/English.xml", kTables);
    folder.Write("Localisation/French.xml", kTables);
    // The fixture's files come after the two default tables, because a fixture that names
    // English.xml or French.xml has to replace the matching one.
    for (const auto& [file, text] : c.files) folder.Write(file, text);
    testing_support::LogCapture log;
    engine::World world;
    // No project file is loaded here. The build list is given by hand, with the one scene that
    // PoolList writes, and the game's layer names stay undefined, which the fixtures expecting a
    // finding in "scenes.json" depend on.
    world.Scenes().SetBuildList({"Playing"});
    // Has to come before the check, since the root decides where resource paths such as the level
    // maps are looked up.
    engine::Resources::SetRoot(folder.Path());
    const std::vector<ContentFinding> findings = CheckContent(world, folder.Path() / "scenes");
    // Put back before the verdict, because the folder belongs to this test alone and later tests
    // must not look there.
    engine::Resources::SetRoot("assets/resources");
    bool found = false;
    // One match is enough and other findings are allowed. They are to be expected: the missing
    // layers alone are reported for a fixture whose fault lies elsewhere.
    for (const ContentFinding& f : findings)
        found |= f.file == c.file && f.object == c.object && f.message.find(c.says) != std::string::npos;
    EXPECT_TRUE(found) << "no finding for " << c.file << " / " << c.object << " saying \"" << c.says
                       << "\" among:" << Listing(findings);
}

// A Normal level with scroll IDs 1, 2 and 3, one each. Fixtures use it where the fault lies
// outside the map's own text, as in a file name, a string table or the layers.
const std::string kGood = Level(Scroll("Scroll 1", 1) + Scroll("Scroll 2", 2) + Scroll("Scroll 3", 3));
// The file to write, with its extension; the matching finding is expected under the same path
// without ".json".
const std::string kLevel1 = std::string(kLevels) + "Level Map 1.json";

// A level whose one extra object carries these components (a JSON list); `id` names it for references.
std::string LevelWith(const std::string& name, const std::string& components, const std::string& more = "") {
    // The id equals the name, so another object can point at this one with {"ref": "Golem"}. The
    // last argument lands behind the object in the children array and must therefore start with a
    // comma, as the Arena in the boss fixture does.
    return Level(R"(, {"name": ")" + name + R"(", "id": ")" + name + R"(", "components": )" + components + "}" + more);
}

// "Playing" with a pool list of these templates.
std::pair<std::string, std::string> PoolList(const std::string& templates) {
    std::string entries;
    // Walks a comma-separated list. For "Spark,Other" the first pass has at 0 and next 5 and takes
    // "Spark"; the second has at 6 and next 11 and takes "Other"; then at is 12 and the loop ends.
    // An empty text gives an empty list. Spaces are not trimmed, so they would become part of a
    // name.
    for (std::size_t at = 0, next; at < templates.size(); at = next + 1) {
        next = templates.find(',', at);
        // The last name has no comma behind it. Without this, next + 1 would wrap round to 0 and
        // the loop would start again from the first name without end.
        if (next == std::string::npos) next = templates.size();
        entries += std::string(entries.empty() ? "" : ", ") + R"({"source": {"template": ")" +
                   templates.substr(at, next - at) + R"("}, "count": 2})";
    }
    // The pair goes straight into Fixture::files. Its path lies in the scenes folder handed to
    // CheckContent and carries the name from the build list.
    return {"scenes/Playing.json", R"({"objects": [{"name": "ObjectPool", "components": [
               {"type": "ObjectPoolList", "fields": {"templates": [)" + entries + "]}}]}]}"};
}

// An animator controller with one state whose clip is named `clip` and calls `event` (if any).
std::string Controller(const std::string& parameters, const std::string& clip, const std::string& event = "") {
    // The parameters are raw JSON members, such as "hit": "trigger", and an empty text leaves the
    // animator with none. The event, if given, sits at 0.2, inside the clip's length of 0.5;
    // without one the events array stays empty.
    return R"({"parameters": {)" + parameters + R"(}, "states": [{"name": "Idle", "clip": {"name": ")" + clip +
           R"(", "length": 0.5, "events": [)" +
           (event.empty() ? "" : R"({"time": 0.2, "method": ")" + event + R"("})") + "]}}]}";
}

// An effect that switches itself off but does not remove itself. That suits a pooled effect, so in
// the sword fixture the fault is the pool list alone; for the crate's created effect the same
// template is the fault.
const std::pair<std::string, std::string> kSwitchingSpark = {
    "Spark.json", R"({"components": [{"type": "AutoDestroy", "fields": {"onlyDisactive": true}}]})"};

// Each fixture departs from a working level in one point. Ledge starts at x -9, left of the limit;
// the floor from x 3 to 9 misses the start at x 0. The crates show the pattern: a controller with
// only "bump" lacks the block's trigger, "hit" as a bool has the wrong type, and a correct "hit"
// leaves the unanswered clip event as the fault. Tests are named by index, since googletest allows
// no spaces in a name, so inserting a fixture renumbers those behind it.
INSTANTIATE_TEST_SUITE_P(
    Rules, ContentCheckRule,
    testing::Values(
        Fixture{"a gap in the level numbers leaves a map without its button",
                {{std::string(kLevels) + "Level Map 1.json", kGood}, {std::string(kLevels) + "Level Map 3.json", kGood}},
                "LevelMap/Final Level/Level Map 3", ""},
        Fixture{"a level map named otherwise",
                {{std::string(kLevels) + "Level Map 1.json", kGood}, {std::string(kLevels) + "Level Map two.json", kGood}},
                "LevelMap/Final Level/Level Map two.json", ""},
        Fixture{"a level without its LevelMapType",
                {{std::string(kLevels) + "Level Map 1.json", R"({"children": [{"name": "Floor"}]})"}},
                "LevelMap/Final Level/Level Map 1", "Level Map 1"},
        Fixture{"two scrolls with one ID",
                {{std::string(kLevels) + "Level Map 1.json", Level(Scroll("Scroll A", 2) + Scroll("Scroll B", 2))}},
                "LevelMap/Final Level/Level Map 1", "Scroll B"},
        Fixture{"a scroll ID outside 1..3",
                {{std::string(kLevels) + "Level Map 1.json", Level(Scroll("Scroll 4", 4))}},
                "LevelMap/Final Level/Level Map 1", "Scroll 4"},
        Fixture{"a scroll in a boss level",
                {{std::string(kLevels) + "Level Map 1.json", Level(Scroll("Scroll 1", 1), "BossFight")}},
                "LevelMap/Final Level/Level Map 1", "Scroll 1"},
        Fixture{"solid ground left of the camera's limit",
                {{std::string(kLevels) + "Level Map 1.json",
                  Level(R"(, {"name": "Ledge", "components": [{"type": "PolygonCollider2D",
                           "fields": {"points": [[-9, 0], [-5, 0], [-5, 1]]}}]})")}},
                "LevelMap/Final Level/Level Map 1", "Ledge"},
        Fixture{"a floor below the kill line",
                {{std::string(kLevels) + "Level Map 1.json",
                  Level(R"(, {"name": "Sunken", "components": [{"type": "PolygonCollider2D",
                           "fields": {"points": [[2, -4], [5, -4], [5, -2]]}}]})")}},
                "LevelMap/Final Level/Level Map 1", "Sunken"},
        Fixture{"no ground under the start",
                {{std::string(kLevels) + "Level Map 1.json",
                  R"({"components": [{"type": "LevelMapType"}], "children": [{"name": "Floor",
                      "components": [{"type": "PolygonCollider2D", "fields": {"points": [[3, -1], [9, -1], [9, 0], [3, 0]]}}]}]})"}},
                "LevelMap/Final Level/Level Map 1", ""},
        Fixture{"a map's text whose key the table lacks",
                {{std::string(kLevels) + "Level Map 1.json",
                  Level(R"(, {"name": "Sign", "components": [{"type": "Text", "fields": {"text": "no_such_key"}},
                                                              {"type": "LocalisedUIText"}]})")}},
                "LevelMap/Final Level/Level Map 1", "Sign"},
        Fixture{"a key only in English",
                {{std::string(kLevels) + "Level Map 1.json", kGood},
                 {"Localisation/English.xml",
                  R"(<resources><string name="play">Play</string><string name="quit">Quit</string></resources>)"}},
                "Localisation/French.xml", "quit"},
        Fixture{"a key twice in one table",
                {{std::string(kLevels) + "Level Map 1.json", kGood},
                 {"Localisation/French.xml",
                  R"(<resources><string name="play">Jouer</string><string name="play">Jouer</string></resources>)"}},
                "Localisation/French.xml", "play"},
        Fixture{"a project without the game's layers (the fixture loads none)",
                {{std::string(kLevels) + "Level Map 1.json", kGood}}, "scenes.json", "Ground"},
        Fixture{"a project without the sorting layer that draws over everything",
                {{kLevel1, kGood}}, "scenes.json", "Top", "sorting layer"},
        Fixture{"a coin the magnet cannot pull: no \"Coin\" tag",
                {{kLevel1, LevelWith("Coin", R"([{"type": "ItemType"}])")}}, "LevelMap/Final Level/Level Map 1", "Coin", "tag \"Coin\""},
        Fixture{"a pooled effect the pool list does not preload",
                {{kLevel1, LevelWith("Sword", R"([{"type": "MeleeAttack", "fields": {"hitEffect": {"template": "Spark"}}}])")},
                 kSwitchingSpark, PoolList("Other")},
                "LevelMap/Final Level/Level Map 1", "Sword", "does not preload"},
        Fixture{"a pooled effect that never switches itself off",
                {{kLevel1, LevelWith("Sword", R"([{"type": "MeleeAttack", "fields": {"hitEffect": {"template": "Spark"}}}])")},
                 {"Spark.json", R"({"components": [{"type": "SpriteRenderer"}]})"}, PoolList("Spark")},
                "Spark", "Spark", "switch itself off"},
        Fixture{"a created effect that stays for ever",
                {{kLevel1, LevelWith("Crate", R"([{"type": "Block", "fields": {"DestroyEffect": {"template": "Spark"}}}])")},
                 kSwitchingSpark},
                "Spark", "Spark", "remove itself"},
        Fixture{"an animator without the trigger its block sets",
                {{kLevel1, LevelWith("Crate", R"([{"type": "Block"}, {"type": "Animator", "fields": {"controller": "Bump"}}])")},
                 {"Bump.json", Controller(R"("bump": "trigger")", "Bump")}},
                "LevelMap/Final Level/Level Map 1", "Crate", "lacks"},
        Fixture{"a trigger its block sets, held as a bool",
                {{kLevel1, LevelWith("Crate", R"([{"type": "Block"}, {"type": "Animator", "fields": {"controller": "Bump"}}])")},
                 {"Bump.json", Controller(R"("hit": "bool")", "Bump")}},
                "LevelMap/Final Level/Level Map 1", "Crate", "has as a bool"},
        Fixture{"an animator without the trigger of its enemy's attack",
                {{kLevel1, LevelWith("Brute", R"([{"type": "SmartEnemyGrounded", "fields": {"attackType": "MELEE"}},
                                                  {"type": "Animator", "fields": {"controller": "Bump"}}])")},
                 {"Bump.json", Controller(R"("hit": "trigger")", "Bump")}},
                "LevelMap/Final Level/Level Map 1", "Brute", "\"melee\""},
        Fixture{"a clip event no component on the object answers",
                {{kLevel1, LevelWith("Crate", R"([{"type": "Block"}, {"type": "Animator", "fields": {"controller": "Bump"}}])")},
                 {"Bump.json", Controller(R"("hit": "trigger")", "Bump", "NoSuchCall")}},
                "LevelMap/Final Level/Level Map 1", "Crate", "calls NoSuchCall"},
        Fixture{"an effect timed by a clip its animator lacks",
                {{kLevel1, LevelWith("Puff", R"([{"type": "Animator", "fields": {"controller": "Bump"}}, {"type": "AnimDisableAuto"}])")},
                 {"Bump.json", Controller("", "Bump")}},
                "LevelMap/Final Level/Level Map 1", "Puff", "clipTrigger"},
        Fixture{"a flame whose burst never reports its end",
                {{kLevel1, LevelWith("Flame", R"([{"type": "FlameFire"}, {"type": "Animator", "fields": {"controller": "Burst"}}])")},
                 {"Burst.json", Controller(R"("fire": "trigger")", "Burst")}},
                "LevelMap/Final Level/Level Map 1", "Flame", "Stopped"},
        Fixture{"a boss nothing starts",
                {{kLevel1, LevelWith("Golem", R"([{"type": "BOSS_3"}])")}},
                "LevelMap/Final Level/Level Map 1", "Golem", "never sent"},
        Fixture{"a boss started by a wave that shows everything at once",
                {{kLevel1, LevelWith("Golem", R"([{"type": "BOSS_3"}])",
                                     R"(, {"name": "Arena", "components": [{"type": "GroupEnemySystem", "fields": {
                                         "showEnemyType": "ShowAll", "sendMessage": true, "showOrderGroup": [1],
                                         "EnemyGroup": [{"miniGroup": [{"ref": "Golem"}]}]}}]})")}},
                "LevelMap/Final Level/Level Map 1", "Golem", "OneByOne"},
        Fixture{"a wave order naming a group it does not have",
                {{kLevel1, LevelWith("Arena", R"([{"type": "GroupEnemySystem", "fields": {
                                         "showEnemyType": "OneByOne", "showOrderGroup": [1, 2],
                                         "EnemyGroup": [{"miniGroup": []}]}}])")}},
                "LevelMap/Final Level/Level Map 1", "Arena", "entry 2"}),
    [](const testing::TestParamInfo<Fixture>& info) { return "Rule" + std::to_string(info.index); });

}  // namespace
