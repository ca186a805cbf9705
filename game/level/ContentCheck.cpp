/*
 * Runs the checks of the shipped content and gathers what they find in one list. CheckContent
 * first reads the level numbers from the map files, then loads each numbered map into a temporary
 * world to look at its scrolls, ground and start. After that it compares the two string tables,
 * and last it builds one ContentSources that the tag, pool, animator and boss checks share. A
 * failed check adds a finding and the run goes on, so one broken map does not hide the problems of
 * the next. FormatFinding turns a finding into a line of text.
 */
#include "level/ContentCheck.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "gameflow/LevelManager.h"
#include "gameflow/LevelMapType.h"
#include "level/AnimatorCheck.h"
#include "level/BossWaveCheck.h"
#include "level/ContentSources.h"
#include "level/PoolCheck.h"
#include "level/ScrollItem.h"
#include "level/TagCheck.h"
#include "localisation/Localisation.h"

namespace {

// The camera's default limits in "Playing": nothing solid left of x -6 or below y -3.
constexpr float kLimitLeft = -6, kLimitDown = -3;
// Slack for rounding in stored coordinates: a point at x = -6.0005 passes, one at -6.01 is
// reported.
constexpr float kTolerance = 1e-3f;
constexpr std::string_view kLevelFolder = "LevelMap/Final Level";
constexpr std::string_view kLevelPrefix = "Level Map ";
// The finding in CheckScrolls spells its range out as 1..3, so the two have to change together.
constexpr int kScrollsPerLevel = 3;

using Findings = std::vector<ContentFinding>;

// The N of "Level Map N", or nullopt for any other name.
std::optional<int> LevelNumber(std::string_view stem) {
    if (!stem.starts_with(kLevelPrefix) || stem.size() == kLevelPrefix.size()) return std::nullopt;
    stem.remove_prefix(kLevelPrefix.size());
    int n = 0;
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), n);
    // The number must fill the rest of the name: "Level Map 4b" stops at the b and is refused, as
    // is a number too large for int. "Level Map -1" does parse, and the caller turns it down for
    // being below 1.
    if (error != std::errc{} || end != stem.data() + stem.size()) return std::nullopt;
    return n;
}

// The numbered maps; the level buttons are one per N counted from 1 up to the first gap, so a
// gap, a repeat or a stray name leaves a map without its button.
std::vector<int> CheckLevelNumbering(Findings& out) {
    // A set both exposes repeats, such as the same N as .tmj and as .json, and hands the levels
    // back in ascending order.
    std::set<int> numbers;
    const std::filesystem::path folder = engine::Resources::Root() / kLevelFolder;
    std::error_code error;
    // With the error code a missing folder gives an empty loop instead of an exception, and is
    // then reported as having no level map.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".tmj" && ext != ".json") continue;
        const std::string file = std::string(kLevelFolder) + "/" + entry.path().filename().string();
        const std::optional<int> n = LevelNumber(entry.path().stem().string());
        if (!n || *n < 1)
            out.push_back({file, "", "a level map is named \"Level Map N\" with N = 1, 2, 3..."});
        else if (!numbers.insert(*n).second)
            out.push_back({file, "", "level " + std::to_string(*n) + " has a second map"});
    }
    if (numbers.empty()) out.push_back({std::string(kLevelFolder), "", "no level map"});
    const int buttons = LevelManager::ShippedLevelCount();
    // With maps 1, 2 and 4 the buttons stop at 2, so map 4 is reported with level 3 named as the
    // missing one.
    for (int n : numbers)
        if (n > buttons)
            out.push_back({LevelManager::LevelMapPath(n), "", "no level button: level " + std::to_string(buttons + 1) +
                                                                   " is missing, so the map stops before it"});
    return {numbers.begin(), numbers.end()};
}

// In a boss level each scroll is a finding and its ID is not looked at. Elsewhere a repeated ID is
// reported when its count reaches 2, so a third copy adds no further finding. IDs that do not
// occur are not reported.
void CheckScrolls(const std::string& file, engine::Object& map, LEVELTYPE type, Findings& out) {
    std::map<int, int> count;
    for (const ScrollItem* scroll : map.GetComponentsInChildren<ScrollItem>()) {
        const std::string name = scroll->GetObject().Name();
        if (type == LEVELTYPE::BossFight) {
            out.push_back({file, name, "a boss level carries no scroll"});
            continue;
        }
        if (scroll->ID < 1 || scroll->ID > kScrollsPerLevel)
            out.push_back({file, name, "scroll ID " + std::to_string(scroll->ID) + " is outside 1..3"});
        else if (++count[scroll->ID] == 2)
            out.push_back({file, name, "scroll ID " + std::to_string(scroll->ID) + " is used twice"});
    }
}

// Points are relative to the collider's object: with the object at x = -5, a point at -2 lies at
// -7 and is reported. The first point outside ends the loop for that collider, giving one finding
// per collider however many points are out.
void CheckGeometry(const std::string& file, engine::Object& map, Findings& out) {
    for (const engine::PolygonCollider2D* c : map.GetComponentsInChildren<engine::PolygonCollider2D>()) {
        const engine::Vec3 at = c->GetTransform().Position();
        for (engine::Vec2 p : c->points) {
            if (at.x + p.x < kLimitLeft - kTolerance) {
                out.push_back({file, c->GetObject().Name(), "solid ground left of the camera's limit x = -6"});
                break;
            }
            if (at.y + p.y < kLimitDown - kTolerance) {
                out.push_back({file, c->GetObject().Name(), "solid ground below the kill line y = -3"});
                break;
            }
        }
    }
}

// The hero appears at the origin and falls onto the floor there: plain ground right under it.
void CheckStart(const std::string& file, engine::World& world, Findings& out) {
    // The ray starts at y = 2 and runs 10 down, to y = -8, and its first hit has to be at 0. A
    // platform at y = 1 over the origin therefore fails the check even with proper floor below it.
    const engine::RaycastHit2D hit = world.GetSystem<engine::Physics2D>().Raycast({0, 2}, {0, -1}, 10);
    if (!hit || std::abs(hit.point.y) > kTolerance)
        out.push_back({file, "", "no ground at y = 0 under the hero's start at the origin"});
}

// Each level in a world of its own, with the project's layers, so no map sees another.
void CheckLevel(engine::World& project, int level, Findings& out) {
    engine::World world;
    world.Layers() = project.Layers();
    const std::string file = LevelManager::LevelMapPath(level);
    // What the loaders and the placed components report: bad fields, missing art, texts whose
    // key the string table lacks.
    std::vector<engine::LogEntry> problems;
    // The sink writes to the local `problems`, so the previous one has to be back in place before
    // this function returns. It is restored right after the map is created, ahead of the early
    // return for a map that failed.
    const engine::Log::Sink previous = engine::Log::SetSink([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Warning) problems.push_back(e);
    });
    const engine::Object* loaded = engine::LoadTemplate(world, file);
    engine::Object* map = loaded ? world.Instantiate(*loaded, engine::Vec3{}, engine::Quat{}) : nullptr;
    engine::Log::SetSink(previous);
    // Logged problems are added before the test for a missing map, so the reasons for a failed
    // load stand ahead of the finding that it failed.
    for (const engine::LogEntry& problem : problems) out.push_back({file, problem.context, problem.message});
    if (!map) {
        out.push_back({file, "", "the map does not load"});
        return;
    }
    const auto types = map->GetComponentsInChildren<LevelMapType>();
    if (types.size() != 1)
        out.push_back({file, map->Name(), "holds " + std::to_string(types.size()) + " LevelMapType, not one"});
    // A map without a LevelMapType is treated as Normal, and one with several goes by the first,
    // so the remaining checks still run after the finding above.
    const LEVELTYPE type = types.empty() ? LEVELTYPE::Normal : types.front()->levelType;
    CheckScrolls(file, *map, type, out);
    CheckGeometry(file, *map, out);
    CheckStart(file, world, out);
}

// The keys of one string table, each named once.
std::set<std::string> ReadStringTable(const std::string& path, Findings& out) {
    std::set<std::string> keys;
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    // A missing or unreadable table comes back as an empty set. CheckStringTables then also lists
    // each key of the other table as missing from this one.
    if (!text) {
        out.push_back({path, "", "the string table is missing"});
        return keys;
    }
    const auto document = engine::Resources::ParseXml(*text, path);
    if (!document) {
        out.push_back({path, "", "the string table is not readable XML"});
        return keys;
    }
    for (const pugi::xpath_node& selected : document->select_nodes("//string")) {
        const pugi::xml_attribute name = selected.node().attribute("name");
        // A nameless string is reported but adds no key, so it plays no part in the comparison of
        // the two tables.
        if (!name)
            out.push_back({path, "", "a string without a name"});
        else if (!keys.insert(name.value()).second)
            out.push_back({path, name.value(), "the key is there twice"});
    }
    return keys;
}

// Compares in both directions, and files each finding under the table that lacks the key, naming
// the one that has it.
void CheckStringTables(Findings& out) {
    const std::string english = "Localisation/English.xml", french = "Localisation/French.xml";
    const std::set<std::string> en = ReadStringTable(english, out), fr = ReadStringTable(french, out);
    for (const std::string& key : en)
        if (!fr.contains(key)) out.push_back({french, key, "the key is missing (it is in " + english + ")"});
    for (const std::string& key : fr)
        if (!en.contains(key)) out.push_back({english, key, "the key is missing (it is in " + french + ")"});
}

}  // namespace

std::vector<ContentFinding> CheckContent(engine::World& world, const std::filesystem::path& sceneFolder) {
    Findings out;
    Localisation::Unload();  // the placed texts look their keys up in the English table below the root
    for (int level : CheckLevelNumbering(out)) CheckLevel(world, level, out);
    // Drops whatever table the maps' texts loaded, so it does not stay behind after the level
    // checks.
    Localisation::Unload();
    CheckStringTables(out);
    // Built once and passed to the four checks below, so they all look at the same set of sources.
    const ContentSources content(world, sceneFolder);
    CheckTagsAndLayers(world, content, out);
    CheckPooledTemplates(content, out);
    CheckAnimators(content, out);
    CheckBossesAndWaves(content, out);
    return out;
}

// The object part is left out when empty, giving "file: message" instead of "file: object:
// message".
std::string FormatFinding(const ContentFinding& f) {
    return f.file + ": " + (f.object.empty() ? "" : f.object + ": ") + f.message;
}
