#include "CheckContent.h"

#include <algorithm>
#include <cstdio>

#include "level/ContentCheck.h"

bool TakeCheckContentOption(std::vector<std::string>& args) {
    const auto end = std::remove(args.begin(), args.end(), std::string("--check-content"));
    const bool found = end != args.end();
    args.erase(end, args.end());
    return found;
}

int RunContentCheck(engine::World& world) {
    const std::vector<ContentFinding> findings = CheckContent(world);
    for (const ContentFinding& finding : findings) std::fprintf(stderr, "%s\n", FormatFinding(finding).c_str());
    if (!findings.empty()) {
        std::fprintf(stderr, "content check: %zu finding(s)\n", findings.size());
        return 1;
    }
    std::printf("content check: no findings\n");
    return 0;
}
