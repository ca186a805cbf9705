// Reading the project file: resources root, layer names, build list and the scene-file builder.
#include "engine/data/Project.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/ObjectFile.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are, so error positions match the file. An empty file
    // gives an empty string; only one that cannot be opened gives nullopt.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// Accepts a single file or folder name, so that joining it to a folder stays directly inside that
// folder. "Level 1" passes; "../Level" and "C:Level" do not.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < ' ') return false;
    return true;
}

// The result tells whether the file was read and parsed. Problems in its content are logged by
// BuildScene and do not change it.
bool LoadSceneFile(World& world, const std::filesystem::path& file) {
    auto text = ReadFile(file);
    if (!text) {
        Log::Error("Scene file " + file.string() + " is missing");
        return false;
    }
    auto document = ParseJson(*text, file.string());
    if (!document) return false;
    BuildScene(world, *document, file.string());
    return true;
}

// Fails only when the file cannot be read, is malformed or is not an object. A bad single setting
// is logged and skipped, and the rest of the project still loads.
bool LoadProject(World& world, const std::filesystem::path& projectFile) {
    const std::string name = projectFile.string();
    auto text = ReadFile(projectFile);
    if (!text) {
        Log::Error("Project file " + name + " is missing");
        return false;
    }
    auto document = ParseJson(*text, name);
    if (!document) return false;
    if (!document->is_object()) {
        Log::Error(name + ": a project file is a JSON object");
        return false;
    }
    const std::filesystem::path folder = projectFile.parent_path();
    // Looking up a missing key adds a null, so a setting left out reads as null and passes without
    // an error. The lookups below rely on the same behaviour.
    const Json& resources = (*document)["resources"];
    if (resources.is_string() && IsPlainName(resources.get<std::string>()))
        Resources::SetRoot(folder / resources.get<std::string>());
    else if (!resources.is_null())
        Log::Error(name + ": resources: expected the name of a folder next to the project file");
    for (auto& [number, layerName] : (*document)["layers"].items()) {
        int layer = -1;
        auto r = std::from_chars(number.data(), number.data() + number.size(), layer);
        // The whole key has to be used up by the number: "3" is accepted, while "3a" stops before
        // the "a" and is refused. An empty key leaves layer at -1.
        if (r.ptr != number.data() + number.size() || layer < 0 || layer >= LayerTable::kCount || !layerName.is_string())
            Log::Error(name + ": layers: \"" + number + "\" must be a layer number 0..31 with a name");
        else
            world.Layers().SetName(layer, layerName.get<std::string>());
    }
    const Json& sortingLayers = (*document)["sortingLayers"];
    if (sortingLayers.is_array()) {
        std::vector<std::string> names;
        for (const Json& layerName : sortingLayers) {
            if (layerName.is_string() && !layerName.get<std::string>().empty()) names.push_back(layerName.get<std::string>());
            else Log::Error(name + ": sortingLayers: " + layerName.dump() + " is not a layer name");
        }
        // The names are handed over in file order, which is the drawing order from back to front.
        world.GetSystem<RenderModule>().SetSortingLayers(std::move(names));
    } else if (!sortingLayers.is_null()) {
        Log::Error(name + ": sortingLayers: expected the sorting layer names, back to front");
    }
    std::vector<std::string> scenes;
    for (const Json& scene : (*document)["scenes"]) {
        // A refused name is dropped, so the scenes after it move up one place in the build list.
        if (scene.is_string() && IsPlainName(scene.get<std::string>())) scenes.push_back(scene.get<std::string>());
        else Log::Error(name + ": scenes: " + scene.dump() + " is not a plain scene name");
    }
    world.Scenes().SetBuildList(std::move(scenes));
    const std::filesystem::path sceneFolder = folder / "scenes";
    // The builder runs after this function has returned, so it holds its own copy of the folder.
    // The scene name is asked for at that time: with "Menu" active it loads scenes/Menu.json.
    world.Scenes().SetDefaultBuilder([sceneFolder](World& w) {
        return LoadSceneFile(w, sceneFolder / (w.Scenes().ActiveName() + ".json"));
    });
    return true;
}

}  // namespace engine
