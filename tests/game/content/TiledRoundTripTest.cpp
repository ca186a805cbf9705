// The shipped maps and object templates as Debian's Tiled (1.8) sees them: opening and saving
// a map writes it back unchanged, the game builds the same level from Tiled's copy, and every
// object template places the object it names.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/Project.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TileLayer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// Both tests work on a temporary copy of the resources, which Tiled, run as a child process, reads
// and writes. One exports each map and compares the two files as JSON, then the object trees the
// game builds from them. The other writes a map that places every object template, lets Tiled
// detach the templates, and compares the game's own reading of the templates with Tiled's. Trees
// are compared as lists of text lines, so a failure shows the first line that differs. Without
// Tiled the tests are skipped.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::Json;

const fs::path kAssets = DARTFALL_ASSETS_DIR;

// The Tiled executable on the PATH; empty when Tiled is not installed.
fs::path FindTiled() {
    // An unset PATH is read as an empty one, which gives no folders and so an empty result. Empty
    // entries between colons are passed over, and the first folder with an executable "tiled"
    // wins.
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((fs::path(folder) / "tiled").c_str(), X_OK) == 0) return fs::path(folder) / "tiled";
    return {};
}

// Runs Tiled without a display, its chatter discarded; its exit status, -1 when it did not run.
int RunTiled(const fs::path& tiled, const std::vector<std::string>& args, const fs::path& scratch) {
    // The two settings made here replace inherited ones: the loop below leaves out the caller's
    // values, so that the child does not see either name twice.
    std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + scratch.string()};
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("QT_QPA_PLATFORM=") && !std::string_view(*e).starts_with("XDG_RUNTIME_DIR="))
            env.emplace_back(*e);
    // Both lists hold bare pointers into the strings of env and owned. Those vectors must be
    // complete before the pointers are taken, as growing them would move the strings, and each
    // list must end in a null pointer.
    std::vector<char*> envp, argv{const_cast<char*>(tiled.c_str())};
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> owned(args);
    for (std::string& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns an error number directly, with 0 for success. The file actions are
    // released either way before the result is looked at.
    const int spawned = posix_spawn(&pid, tiled.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    // A child ended by a signal has no exit status and also gives -1, so callers need only compare
    // with 0.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// With exceptions turned off, a missing or malformed file gives a discarded value instead of
// throwing. Such a value contains no keys, which is what the check for "layers" further down
// relies on.
Json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Json::parse(in, nullptr, false);
}

// Where two documents first differ, as a JSON pointer with both values; empty when equal.
std::string FirstDifference(const Json& a, const Json& b, const std::string& at = "") {
    // The number type counts too: 72 and 72.0 are different here. Arrays of unequal length are
    // reported as a whole, at their own path, so the loop below can index both sides alike.
    if (a.type() != b.type() || (!a.is_structured() && a != b) || (a.is_array() && a.size() != b.size()))
        return (at.empty() ? "/" : at) + ": " + a.dump().substr(0, 200) + " became " + b.dump().substr(0, 200);
    if (a.is_object()) {
        // Members are looked up by key, so their order in the file does not matter. This pass
        // finds dropped and changed members, the next one added ones. A changed name in the first
        // layer is reported at "/layers/0/name".
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key())) return at + "/" + it.key() + ": dropped";
            if (std::string d = FirstDifference(*it, b[it.key()], at + "/" + it.key()); !d.empty()) return d;
        }
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!a.contains(it.key())) return at + "/" + it.key() + ": added " + it.value().dump().substr(0, 200);
    } else if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (std::string d = FirstDifference(a[i], b[i], at + "/" + std::to_string(i)); !d.empty()) return d;
    }
    return {};
}

// One line per object below `o`: its path, tag, layer, place and components, with the values
// that make a level (trigger boxes, background repeats, tile counts).
void Describe(const engine::Object& o, const std::string& path, std::vector<std::string>& out) {
    std::ostringstream line;
    const engine::Vec3 at = o.GetTransform().LocalPosition();
    // Places are rounded to thousandths, so 1.23449 is written as 1.234 and tiny float differences
    // do not count.
    line << path << " tag " << o.Tag() << " layer " << o.Layer() << (o.ActiveSelf() ? "" : " inactive") << " at ("
         << std::round(at.x * 1000) / 1000 << ", " << std::round(at.y * 1000) / 1000 << ")";
    for (const auto& c : o.Components()) {
        line << " " << c->Class().name;
        if (const auto* image = dynamic_cast<const engine::BackgroundImage*>(c.get()))
            line << "{" << image->image << (image->repeatX ? " repeatX" : "") << (image->repeatY ? " repeatY" : "") << "}";
        if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(c.get()))
            line << "{" << box->size.x << "x" << box->size.y << (box->isTrigger ? " trigger" : "") << "}";
        if (const auto* tiles = dynamic_cast<const engine::TileLayer*>(c.get()))
            line << "{" << tiles->width << "x" << tiles->height << ", " << std::count_if(tiles->tiles.begin(), tiles->tiles.end(), [](std::uint32_t t) { return t != 0; }) << " tiles}";
    }
    // A parent's line comes before those of its children, and children keep their order, so two
    // equal trees give equal lists index by index.
    out.push_back(line.str());
    for (int i = 0; i < o.GetTransform().ChildCount(); ++i) {
        const engine::Object& child = o.GetTransform().GetChild(i)->GetObject();
        Describe(child, path + "/" + child.Name(), out);
    }
}

// Starts at the root's children: the root has no line of its own, and paths begin with the child's
// name.
std::vector<std::string> Describe(const engine::Object& root) {
    std::vector<std::string> out;
    for (int i = 0; i < root.GetTransform().ChildCount(); ++i) {
        const engine::Object& child = root.GetTransform().GetChild(i)->GetObject();
        Describe(child, child.Name(), out);
    }
    return out;
}

// The first line where two descriptions part; empty when they are the same.
std::string FirstDifferentLine(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Runs to the end of the longer list, so an extra object at the end is reported against
    // "(nothing)".
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string left = i < a.size() ? a[i] : "(nothing)", right = i < b.size() ? b[i] : "(nothing)";
        if (left != right) return "shipped: " + left + "\n  Tiled's: " + right;
    }
    return {};
}

std::string Problems(const testing_support::LogCapture& log) {
    std::string out;
    for (const auto& e : log.entries)
        if (e.level != engine::LogLevel::Info) out += "\n  " + e.message;
    return out;
}

// A copy of the resources folder Tiled may write into, as the resources root of a world with
// the real project's layers.
class TiledRoundTrip : public testing::Test {
protected:
    // A skip here also keeps the test body from running, and it comes before the costly copy. The
    // project is read from the real assets, and only then does the root move to the copy. Clearing
    // the picture cache afterwards makes pictures load from the new root.
    void SetUp() override {
        tiled = FindTiled();
        if (tiled.empty()) GTEST_SKIP() << "Tiled is not installed (tools/install-deps.sh installs it): the maps are not tried in it";
        fs::copy(kAssets / "resources", folder.Path() / "resources", fs::copy_options::recursive);
        fs::create_directories(folder.Path() / "runtime");
        testing_support::LogCapture projectLog;
        ASSERT_TRUE(engine::LoadProject(world, kAssets / "scenes.json"));
        engine::Resources::SetRoot(folder.Path() / "resources");
        engine::Art::Clear();
    }
    // Pictures loaded from the copy must not outlive it in the shared cache.
    void TearDown() override {
        engine::Art::Clear();
        engine::Resources::SetRoot("assets/resources");
    }

    // Files below the copied resources with this extension, as resource files ("LevelMap/X.tmj").
    std::vector<std::string> Files(const std::string& extension) const {
        std::vector<std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(Resources()))
            if (entry.path().extension() == extension) out.push_back(entry.path().lexically_relative(Resources()).generic_string());
        // Directory iteration has no fixed order; sorting keeps the order of checks the same from
        // run to run.
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path Resources() const { return folder.Path() / "resources"; }
    // LoadTemplate is given names without their ending: "LevelMap/X.tmj" becomes "LevelMap/X".
    static std::string WithoutExtension(const std::string& file) { return file.substr(0, file.rfind('.')); }

    // Tiled opens the map and saves it as JSON next to it, so relative paths stay as they are.
    int Export(const std::string& map, const std::string& copy, std::vector<std::string> options = {}) {
        // The finished command reads --export-map, the extra options, the format, the source and
        // the target. No shell is involved, so the spaces in a copy's name need no quoting.
        options.insert(options.begin(), "--export-map");
        options.insert(options.end(), {"json", (Resources() / map).string(), (Resources() / copy).string()});
        return RunTiled(tiled, options, folder.Path() / "runtime");
    }

    fs::path tiled;
    // Declared before the world, so it is destroyed after it.
    testing_support::TempDir folder;
    engine::World world;
};

TEST_F(TiledRoundTrip, EveryShippedMapComesBackUnchangedAndBuildsTheSameLevel) {
    // Listed before the first export, because the copies also end in .tmj and would otherwise be
    // taken for shipped maps.
    const std::vector<std::string> maps = Files(".tmj");
    ASSERT_GE(maps.size(), 2u);
    for (const std::string& map : maps) {
        SCOPED_TRACE(map);
        const std::string copy = WithoutExtension(map) + " saved by Tiled.tmj";
        ASSERT_EQ(Export(map, copy), 0) << "Tiled could not open or save the map";
        const std::string change = FirstDifference(ReadJson(Resources() / map), ReadJson(Resources() / copy));
        EXPECT_EQ(change, "") << "Tiled 1.8 does not write back what the map holds";

        testing_support::LogCapture log;
        // Both come from the copied folder, where the resources root now points.
        const engine::Object* shipped = engine::LoadTemplate(world, WithoutExtension(map));
        const engine::Object* saved = engine::LoadTemplate(world, WithoutExtension(copy));
        ASSERT_TRUE(shipped && saved) << Problems(log);
        EXPECT_EQ(Problems(log), "");
        EXPECT_EQ(FirstDifferentLine(Describe(*shipped), Describe(*saved)), "") << "the game builds another level from Tiled's copy";
    }
}

TEST_F(TiledRoundTrip, EveryObjectTemplatePlacesTheObjectItNames) {
    const std::vector<std::string> templates = Files(".tj");
    ASSERT_FALSE(templates.empty());
    Json objects = Json::array();
    // The map is saved one folder below the resources, hence the "../". Ids start at 1, and the
    // objects stand one tile apart: the first at x 72, the second at 144.
    for (size_t i = 0; i < templates.size(); ++i)
        objects.push_back({{"id", i + 1}, {"template", "../" + templates[i]}, {"x", 72 * (i + 1)}, {"y", 216}});
    // The extra braces around the layer make "layers" an array holding one object. The next object
    // id is one above the last one used.
    const Json map = {{"type", "map"}, {"version", "1.8"}, {"orientation", "orthogonal"}, {"renderorder", "right-down"},
                      {"width", 16}, {"height", 4}, {"tilewidth", 72}, {"tileheight", 72}, {"infinite", false},
                      {"nextlayerid", 2}, {"nextobjectid", templates.size() + 1}, {"tilesets", Json::array()},
                      {"layers", {{{"id", 1}, {"type", "objectgroup"}, {"name", "Actors"}, {"visible", true}, {"opacity", 1}, {"objects", objects}}}}};
    fs::create_directories(Resources() / "Check");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Tiled opens it.
    std::ofstream(Resources() / "Check" / "Placed.tmj") << map.dump(1);
    // Tiled reads each template: detached, its objects carry the template's class and properties.
    ASSERT_EQ(Export("Check/Placed.tmj", "Check/Detached.tmj", {"--detach-templates"}), 0);
    const Json detached = ReadJson(Resources() / "Check" / "Detached.tmj");
    ASSERT_TRUE(detached.contains("layers")) << "Tiled wrote no map";
    const Json& placed = detached["layers"][0]["objects"];
    // Fatal, as the loop below pairs object i with template i.
    ASSERT_EQ(placed.size(), templates.size());

    testing_support::LogCapture log;
    const engine::Object* fromTemplates = engine::LoadTemplate(world, "Check/Placed");
    const engine::Object* fromTiled = engine::LoadTemplate(world, "Check/Detached");
    ASSERT_TRUE(fromTemplates && fromTiled) << Problems(log);
    for (size_t i = 0; i < templates.size(); ++i) {
        SCOPED_TRACE(templates[i]);
        const std::string type = placed[i].value("type", "");
        // The two fallbacks differ on purpose, so a type missing on both sides still fails.
        EXPECT_EQ(type, ReadJson(Resources() / templates[i])["object"].value("type", "?")) << "Tiled did not read the template";
        // The type doubles as the name of the game template to load.
        EXPECT_NE(engine::LoadTemplate(world, type), nullptr) << "the template names no game object";
    }
    EXPECT_EQ(Problems(log), "");
    EXPECT_EQ(FirstDifferentLine(Describe(*fromTemplates), Describe(*fromTiled)), "");
}

}  // namespace
