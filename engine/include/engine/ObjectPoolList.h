// Scene data that fills the object pool: which templates to preload, and how many of each.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {

/// One template of the preload list and the number of inactive copies made of it.
struct PooledTemplate {
    Ref<Object> source;
    int count = 1;
};

/// Preloads its templates into the world's pool when it is created, so game code taking an
/// effect from the pool finds copies ready. An entry without a template (a missing file) or
/// with a count below 1 is skipped with a warning naming the entry.
class ObjectPoolList : public Component {
public:
    std::vector<PooledTemplate> templates;

protected:
    void Awake() override;
};

}  // namespace engine
