// Asset references in component fields: a resource path, loaded on first use by the loader
// registered for the asset's type (sprites, clips, fonts, ... register theirs).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

/// The type-independent part of an asset reference.
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string path) : path(std::move(path)) {}

    /// Resource path below the resources root; empty for none.
    std::string path;

protected:
    /// The loaded asset of that type, loading it on first use; null (with one error) on failure.
    const std::shared_ptr<void>& Resolve(std::type_index type) const;
    /// Loads now, silently, when the type has a loader (the caller reports the failure, which
    /// is then not reported again); false only when a loader exists and failed.
    bool PreloadAs(std::type_index type) const;

private:
    const std::shared_ptr<void>& Load(std::type_index type, bool report) const;

    mutable std::shared_ptr<void> loaded_;
    mutable std::string triedPath_;  // the path the cached result belongs to
    mutable bool tried_ = false;
};

/// A reference to an asset of type T by resource path.
template <class T>
class Asset : public AssetRef {
public:
    using AssetRef::AssetRef;
    /// The asset, loaded on first use; null when the path is empty or the load failed.
    T* Get() const { return static_cast<T*>(Resolve(typeid(T)).get()); }
    explicit operator bool() const { return Get() != nullptr; }
    /// Loads now when T has a loader; false only when the load failed.
    bool Preload() const { return PreloadAs(typeid(T)); }
};

namespace AssetLoaders {
using Loader = std::function<std::shared_ptr<void>(const std::string& path)>;
/// Installs the loader of one asset type (replacing any earlier one).
void Set(std::type_index type, std::string typeName, Loader loader);
/// Installs the loader of asset type T.
template <class T>
void Set(std::string typeName, std::function<std::shared_ptr<T>(const std::string& path)> loader) {
    Set(typeid(T), std::move(typeName), [loader = std::move(loader)](const std::string& path) {
        return std::static_pointer_cast<void>(loader(path));
    });
}
/// Removes the loader of one asset type.
void Remove(std::type_index type);
/// True when the asset type has a loader.
bool Has(std::type_index type);
}  // namespace AssetLoaders

}  // namespace engine
