// Preloaded instances of templates, handed out in turn.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class Object;
class World;

class ObjectPool {
public:
    explicit ObjectPool(World& world) : world_(world) {}

    /// Creates `count` inactive instances of `templ` (no hooks run until one is activated).
    void Preload(const Object& templ, int count);
    /// The next instance of `templ` in turn, active or not; activated when asked.
    /// A template that was not preloaded yields null; a destroyed instance is made again.
    Object* Take(const Object& templ, bool activate = true);
    /// Forgets every instance (their scene is being unloaded).
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::vector<Ref<Object>> instances;
        std::size_t next = 0;
    };
    World& world_;
    std::unordered_map<const Object*, Entry> entries_;
};

}  // namespace engine
