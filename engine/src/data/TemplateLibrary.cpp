// The per-world template cache: resource path to template tree, read from JSON or Tiled files.
#include "engine/data/TemplateLibrary.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/TiledMap.h"
#include "data/DuplicateKeys.h"

namespace engine {

// Hands out one shared template tree per resource path, building it on first use and again when
// the cached reference has gone dead. Load keeps the path in loading_ while Read runs, so a
// template that reaches itself through its own contents gets null instead of endless recursion.
// Read picks the JSON or the Tiled builder by extension. A failed read is not cached and is tried
// again on the next call.
const Object* TemplateLibrary::Load(std::string_view path) {
    std::string key(path);
    if (auto it = cache_.find(key); it != cache_.end() && it->second) return it->second.Get();
    if (!loading_.insert(key).second) {
        Log::Error("Template '" + key + "' contains an instance of itself");
        return nullptr;
    }
    Object* root = Read(key);
    loading_.erase(key);
    if (root) cache_[key] = root;
    return root;
}

Object* TemplateLibrary::Read(const std::string& path) {
    auto file = Resources::FindFile(path, {".json", ".tmj"});
    if (!file) return nullptr;
    // The resource name of the file found: the path plus the extension that matched.
    const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    // "LevelMap/Checkpoint" with Checkpoint.json found gives "LevelMap/Checkpoint.json".
    const std::string resourceFile = path + file->filename().string().substr(name.size());
    auto text = Resources::LoadText(resourceFile);
    if (!text) {
        Log::Error("Template '" + path + "': cannot read " + resourceFile);
        return nullptr;
    }
    WarnDuplicateKeys(*text, resourceFile);
    auto document = ParseJson(*text, resourceFile);
    if (!document) return nullptr;
    if (resourceFile.ends_with(".tmj")) return ImportTiledMap(world_, *document, resourceFile, name);
    return BuildTemplate(world_, *document, resourceFile, name);
}

std::string TemplateLibrary::PathOf(const Object* root) const {
    for (const auto& [path, ref] : cache_)
        if (ref.Get() == root) return path;
    return {};
}

void TemplateLibrary::Forget(std::string_view path) {
    auto it = cache_.find(std::string(path));
    if (it == cache_.end()) return;
    // The reference may already be dead; the entry goes either way, so the next Load reads the
    // file anew.
    if (Object* root = it->second.Get()) world_.Destroy(root);
    cache_.erase(it);
}

const Object* LoadTemplate(World& world, std::string_view path) { return world.GetSystem<TemplateLibrary>().Load(path); }

}  // namespace engine
