// The per-type asset loaders and the load-once cache of each asset reference.
#include "engine/data/Asset.h"

#include <unordered_map>

#include "engine/Log.h"

namespace engine {
namespace {

// Maps C++ types to the functions that load their assets, and lets each AssetRef remember the
// outcome for the path it last tried. Resolve and PreloadAs both go through Load and differ in
// whether a failure is logged.
struct Entry {
    std::string typeName;
    AssetLoaders::Loader load;
};

std::unordered_map<std::type_index, Entry>& Loaders() {
    static std::unordered_map<std::type_index, Entry> loaders;
    return loaders;
}

}  // namespace

const std::shared_ptr<void>& AssetRef::Load(std::type_index type, bool report) const {
    // A failure is remembered like a success, so a null result is not retried, or logged again,
    // until the path changes.
    if (tried_ && triedPath_ == path) return loaded_;
    tried_ = true;
    triedPath_ = path;
    loaded_.reset();
    if (path.empty()) return loaded_;
    auto it = Loaders().find(type);
    if (it == Loaders().end()) {
        if (report) Log::Error("Asset '" + path + "': no loader is installed for assets of type " + type.name());
        return loaded_;
    }
    loaded_ = it->second.load(path);
    if (!loaded_ && report) Log::Error("Asset '" + path + "': the " + it->second.typeName + " could not be loaded");
    return loaded_;
}

const std::shared_ptr<void>& AssetRef::Resolve(std::type_index type) const { return Load(type, true); }

bool AssetRef::PreloadAs(std::type_index type) const {
    // Nothing to check counts as success. Load is not called, so tried_ stays unset and a loader
    // installed later still gets its turn.
    if (path.empty() || !AssetLoaders::Has(type)) return true;
    return Load(type, false) != nullptr;
}

namespace AssetLoaders {

void Set(std::type_index type, std::string typeName, Loader loader) {
    Loaders()[type] = {std::move(typeName), std::move(loader)};
}

void Remove(std::type_index type) { Loaders().erase(type); }

bool Has(std::type_index type) { return Loaders().count(type) != 0; }

}  // namespace AssetLoaders
}  // namespace engine
