// The object pool: inactive copies of templates, handed out round-robin.
#include "engine/ObjectPool.h"

#include "engine/World.h"

namespace engine {

void ObjectPool::Preload(const Object& templ, int count) {
    Entry& entry = entries_[&templ];
    for (int i = 0; i < count; ++i) entry.instances.emplace_back(world_.InstantiateInactive(templ));
}

Object* ObjectPool::Take(const Object& templ, bool activate) {
    auto it = entries_.find(&templ);
    if (it == entries_.end() || it->second.instances.empty()) return nullptr;
    Entry& entry = it->second;
    Ref<Object>& slot = entry.instances[entry.next];
    entry.next = (entry.next + 1) % entry.instances.size();
    // Game code may have destroyed an instance (an arrow stuck in a destroyed target).
    if (!slot) slot = world_.InstantiateInactive(templ);
    Object* instance = slot.Get();
    if (activate) instance->SetActive(true);
    return instance;
}

}  // namespace engine
