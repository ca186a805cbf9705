/*
 * Strips every exact match of a flag, keeping the other arguments in order.
 */
#include "TakeFlag.h"

#include <algorithm>

bool TakeFlag(std::vector<std::string>& args, std::string_view flag) {
    const auto end = std::remove(args.begin(), args.end(), flag);
    const bool found = end != args.end();
    args.erase(end, args.end());
    return found;
}
