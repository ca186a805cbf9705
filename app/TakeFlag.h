// The game's own on/off options, taken from the command line before the harness parses the rest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Removes every `flag` from `args`; true when it was there.
bool TakeFlag(std::vector<std::string>& args, std::string_view flag);
