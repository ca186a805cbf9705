// The content checks of tags and layers: the physics layers the code finds by name and by
// number, the sorting layers it names, and the tags it compares objects with.
#pragma once

#include <vector>

#include "level/ContentCheck.h"

namespace engine {
class World;
}
class ContentSources;

void CheckTagsAndLayers(engine::World& world, const ContentSources& content, std::vector<ContentFinding>& out);
