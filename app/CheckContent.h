// `dartfall --check-content`: runs the content checker over the project's assets and prints
// its findings instead of playing.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

/// Removes "--check-content" from `args`; true when it was there.
bool TakeCheckContentOption(std::vector<std::string>& args);

/// Prints every finding on stderr (non-zero) or a one-line summary on stdout (zero).
int RunContentCheck(engine::World& world);
