// The game's folders form a floor, not a web: every #include line of game/ obeys the layering.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The parent of the assets folder holds game/ and engine/. The macro must not end in a slash, or
// parent_path() would strip just the slash and return the assets folder itself.
const fs::path kRoot = fs::path(DARTFALL_ASSETS_DIR).parent_path();

// The shared interfaces every game file may use; they use only the engine.
constexpr const char* kContracts = "contracts";
// The shared collision controller (ray-cast box, Controller2D) of everything that moves through
// level geometry: hero, enemies, bosses, boxes and the platforms that carry them. Like the
// contracts it uses only the engine.
constexpr const char* kPhysics = "physics";
// The game flow every folder reaches (the manager, the progress store, the level settings).
constexpr const char* kHub = "gameflow";
// The two services every folder calls.
const std::vector<std::string> kServices = {"audio/SoundManager.h", "localisation/Localisation.h"};

// The delimiter is kept because the two forms follow different rules: angled names are judged as
// library headers, quoted ones by folder. The name is stored without its delimiters.
struct Include {
    bool angled = false;
    std::string name;
};

// Takes a single line and gives nothing for one that is not an #include. Leading blanks and blanks
// around the # are accepted, but a line starting with // does not match, so commented-out includes
// are ignored.
std::optional<Include> ParseInclude(const std::string& line) {
    // Static, so the expression is compiled once and not for each line scanned. Group 1 is the
    // opening delimiter and group 2 the path; text after the closing one is ignored.
    static const std::regex pattern(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::smatch m;
    if (!std::regex_search(line, m, pattern)) return std::nullopt;
    return Include{m[1] == "<", m[2]};
}

// Just the first segment counts: "audio/SoundManager.h" gives "audio" and a deeper path still
// gives its top folder. A bare "Flag.h" gives an empty string, which Broken() relies on to reject
// it.
std::string FolderOf(const std::string& name) {
    const size_t slash = name.find('/');
    return slash == std::string::npos ? "" : name.substr(0, slash);
}

// Compares the whole path, so the exception covers these two headers and not their folders:
// "audio/ProximitySound.h" remains a peer's header.
bool IsService(const std::string& name) {
    for (const std::string& service : kServices)
        if (name == service) return true;
    return false;
}

// Why `include` is not allowed in the game file at `file` (a path below game/); empty when it is.
std::string Broken(const std::string& file, const Include& include) {
    // The checks below run in order and the first that applies decides, so moving one can change
    // the verdict.
    const std::string& name = include.name;
    // Standard C++ headers have no dot in their names, so <vector> passes while <SDL.h> and
    // <box2d/box2d.h> fail. The C-style names such as <stdint.h> fail too.
    if (include.angled)
        return name.find('.') == std::string::npos ? "" : "a library header; go through the engine's public headers";
    // A file lying directly in game/ has an empty folder here. It matches no special folder below,
    // so it may use the shared headers and the hub but no peer folder.
    const std::string own = FolderOf(file);
    const std::string target = FolderOf(name);
    // This has to come before the engine check: "engine/../../game/ui/MenuManager.h" begins with
    // "engine" and would otherwise be judged as an engine header.
    if (target.empty() || name.find("..") != std::string::npos) return "spell game headers as folder/File.h";
    // The name still carries its "engine/" prefix, so "engine/World.h" is looked up as
    // engine/include/engine/World.h. The verdict depends on the files on disk: a header outside
    // that public tree is refused.
    if (target == "engine")
        return fs::exists(kRoot / "engine" / "include" / name) ? "" : "not a public engine header";
    if (target == own) return "";
    // The two lowest layers are settled before the general permission below. Otherwise
    // contracts/IPlayer.h could include audio/SoundManager.h, because services are open to the
    // folders above.
    if (own == kContracts) return "the contracts use nothing above the engine";
    if (own == kPhysics) return target == kContracts ? "" : "the collision controller uses only the engine and the contracts";
    // From here on the including file belongs to the hub or to an ordinary folder, and both may
    // use the shared layers.
    if (target == kContracts || target == kPhysics || IsService(name)) return "";
    // Its permitted targets have already returned, so whatever is left for the hub is a peer
    // folder. Together with the next check this makes the dependency one-way: player may include
    // gameflow, but gameflow may not include player.
    if (own == kHub) return "the hub uses only the contracts and the services";
    if (target == kHub) return "";
    return "a peer folder's header; reach it through a contract";
}

// A row is one question put to Broken(). The including file is just a path below game/ and need
// not exist; of the headers, those under "engine" are looked up on disk.
struct Case {
    const char* file;
    Include include;
    bool allowed;
};

class IncludeRule : public testing::TestWithParam<Case> {};

// Compares just whether a reason was given, so the messages can be reworded freely; the reason is
// printed when a row fails.
TEST_P(IncludeRule, Judges) {
    const Case& c = GetParam();
    const std::string why = Broken(c.file, c.include);
    EXPECT_EQ(why.empty(), c.allowed) << c.file << " including " << c.include.name << ": " << why;
}

// The flag in the inner braces is Include::angled: false for a quoted name, true for one in angle
// brackets. Several rows pair a permitted contract with the forbidden concrete header, such as
// contracts/ICameraFollow.h against player/CameraFollow.h for waves, so loosening a rule shows up
// here without any real file breaking it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeRule,
    testing::Values(Case{"ui/HealthBar.h", {false, "ui/HealthBar.h"}, true},
                    Case{"ui/HealthBar.h", {false, "contracts/IPlayer.h"}, true},
                    Case{"ui/HealthBar.h", {false, "player/Player.h"}, false},
                    Case{"player/Player.cpp", {false, "gameflow/GameManager.h"}, true},
                    Case{"player/Player.cpp", {false, "ui/MenuManager.h"}, false},
                    Case{"effects/Aura.cpp", {false, "audio/SoundManager.h"}, true},
                    Case{"effects/Aura.cpp", {false, "localisation/Localisation.h"}, true},
                    Case{"effects/Aura.cpp", {false, "audio/ProximitySound.h"}, false},
                    Case{"gameflow/GameManager.cpp", {false, "gameflow/GlobalValue.h"}, true},
                    Case{"gameflow/GameManager.cpp", {false, "audio/SoundManager.h"}, true},
                    Case{"gameflow/GameManager.cpp", {false, "ui/MenuManager.h"}, false},
                    Case{"gameflow/GameManager.cpp", {false, "player/Player.h"}, false},
                    Case{"contracts/IPlayer.h", {false, "engine/Component.h"}, true},
                    Case{"contracts/IPlayer.h", {false, "gameflow/GameManager.h"}, false},
                    Case{"contracts/IPlayer.h", {false, "audio/SoundManager.h"}, false},
                    Case{"triggers/TheGate.cpp", {false, "gameflow/GameManager.h"}, true},
                    Case{"triggers/TheGate.cpp", {false, "contracts/IFloatingTextManager.h"}, true},
                    Case{"triggers/PressureSwitchEvent.cpp", {false, "physics/Controller2D.h"}, true},
                    Case{"triggers/TheGate.cpp", {false, "ui/FloatingTextManager.h"}, false},
                    Case{"triggers/Teleport.cpp", {false, "player/Player.h"}, false},
                    Case{"triggers/RespawnObjGuard.cpp", {false, "level/Bridge.h"}, false},
                    Case{"level/Bridge.cpp", {false, "triggers/RespawnObjGuard.h"}, false},
                    Case{"waves/GroupEnemySystem.cpp", {false, "contracts/ICameraFollow.h"}, true},
                    Case{"waves/GroupEnemySystem.cpp", {false, "gameflow/GameManager.h"}, true},
                    Case{"waves/GroupEnemySystem.cpp", {false, "enemies/Enemy.h"}, false},
                    Case{"waves/GroupEnemySystem.cpp", {false, "player/CameraFollow.h"}, false},
                    Case{"enemies/BirdAI.cpp", {false, "waves/GroupEnemySystem.h"}, false},
                    Case{"level/Flag.cpp", {false, "engine/World.h"}, true},
                    Case{"bosses/BOSS_1.cpp", {false, "physics/Controller2D.h"}, true},
                    Case{"bosses/BOSS_1.cpp", {false, "enemies/CheckTargetHelper.h"}, false},
                    Case{"level/Platform.cpp", {false, "physics/Controller2D.h"}, true},
                    Case{"gameflow/GameManager.cpp", {false, "physics/Controller2D.h"}, true},
                    Case{"physics/Controller2D.cpp", {false, "contracts/IStandOnEvent.h"}, true},
                    Case{"physics/Controller2D.cpp", {false, "player/Player.h"}, false},
                    Case{"physics/Controller2D.cpp", {false, "gameflow/GameManager.h"}, false},
                    Case{"level/Flag.cpp", {false, "engine/InvokeScheduler.h"}, false},
                    Case{"level/Flag.cpp", {false, "engine/../../game/ui/MenuManager.h"}, false},
                    Case{"level/Flag.cpp", {false, "Flag.h"}, false},
                    Case{"level/Flag.cpp", {true, "vector"}, true},
                    Case{"level/Flag.cpp", {true, "SDL.h"}, false},
                    Case{"level/Flag.cpp", {true, "box2d/box2d.h"}, false},
                    Case{"traps/SpearTrap.cpp", {false, "contracts/IPathFollower.h"}, true},
                    Case{"traps/StandFallingSpikedObject.h", {false, "physics/PassengerCarrier.h"}, true},
                    Case{"traps/FlameFire.cpp", {false, "gameflow/GameManager.h"}, true},
                    Case{"traps/SpearTrap.cpp", {false, "level/SimplePathedMoving.h"}, false},
                    Case{"traps/FireEvil.cpp", {false, "level/EnemySpawnItem.h"}, false},
                    // The menus reach the hub and the contracts, never the gameplay panels.
                    Case{"menu/MapControllerUI.cpp", {false, "gameflow/LevelManager.h"}, true},
                    Case{"menu/MainMenu_ChracterChoose.cpp", {false, "contracts/ICharacterHolder.h"}, true},
                    Case{"menu/MainMenu_ChracterChoose.cpp", {false, "ui/CharacterHolder.h"}, false},
                    Case{"ui/MenuManager.cpp", {false, "menu/MainMenuHomeScene.h"}, false},
                    // The dialogs reach the camera, the panels and the hero through contracts.
                    Case{"dialog/DialogUITrigger.cpp", {false, "contracts/ICameraFollow.h"}, true},
                    Case{"dialog/DialogUITrigger.cpp", {false, "gameflow/GameManager.h"}, true},
                    Case{"dialog/DialogUITrigger.cpp", {false, "player/CameraFollow.h"}, false},
                    Case{"dialog/DialogManager.cpp", {false, "ui/BlackScreenUI.h"}, false},
                    Case{"menu/StoryComic.cpp", {false, "dialog/TextTyper.h"}, false}));

// Puts the real sources through the same ParseInclude() and Broken() that the table above checks.
TEST(GameIncludes, EveryFileKeepsToItsFloor) {
    const fs::path game = kRoot / "game";
    // Stops with the path in the message if the folder is missing; the directory iterator would
    // throw on it.
    ASSERT_TRUE(fs::is_directory(game)) << game;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        // Broken() expects a path below game/ with forward slashes, such as "ui/HealthBar.h".
        // generic_string() supplies them on Windows too, where FolderOf() would otherwise find no
        // separator.
        const std::string file = fs::relative(entry.path(), game).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        // The number advances in the loop header, so lines skipped by the continue are still
        // counted and the report names the true line.
        for (int number = 1; std::getline(in, line); ++number) {
            const std::optional<Include> include = ParseInclude(line);
            if (!include) continue;
            const std::string why = Broken(file, *include);
            // An expectation and not an assertion, so one run lists the broken includes of the
            // whole tree instead of stopping at the first.
            EXPECT_TRUE(why.empty()) << "game/" << file << ":" << number << ": #include " << include->name << ": "
                                     << why;
        }
    }
    // A scan that matched no source file would meet no violation and pass, so at least one file
    // must have been read.
    EXPECT_GT(files, 0);
}

}  // namespace
