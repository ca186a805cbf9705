/*
 * Formats the component usage found for the world, writes it to stdout and returns zero.
 */
#include "ListComponents.h"

#include <cstdio>

#include "level/ComponentUsage.h"

int RunComponentListing(engine::World& world, const std::filesystem::path& sceneFolder) {
    std::fputs(FormatComponentUsage(ListComponentUsage(world, sceneFolder)).c_str(), stdout);
    return 0;
}
