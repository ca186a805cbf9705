// The preload list: copies of each listed template go into the pool when the scene starts.
#include "engine/ObjectPoolList.h"

#include <string>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

// Goes through the listed templates on Awake and has the world's pool preload the requested number
// of copies of each. An entry that cannot be used costs only a warning with its index, and the
// loop carries on with the rest.
void ObjectPoolList::Awake() {
    for (size_t i = 0; i < templates.size(); ++i) {
        const PooledTemplate& entry = templates[i];
        const std::string name = "ObjectPoolList entry " + std::to_string(i);
        // Tested first because the other branches dereference the source.
        if (!entry.source) {
            Log::Warning(name + " names no template; nothing is preloaded for it", &GetObject());
        } else if (entry.count < 1) {
            Log::Warning(name + " (" + entry.source->Name() + ") asks for " + std::to_string(entry.count) +
                             " copies; nothing is preloaded for it",
                         &GetObject());
        } else {
            GetWorld().Pool().Preload(*entry.source, entry.count);
        }
    }
}

ENGINE_RECORD(PooledTemplate) {
    FIELD(source);
    FIELD(count);
}

ENGINE_CLASS(ObjectPoolList, Component) { FIELD(templates); }

}  // namespace engine
