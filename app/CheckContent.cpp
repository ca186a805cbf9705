/*
 * Collects the content checker's findings, prints them one per line and turns the outcome into an
 * exit code for the caller.
 */
#include "CheckContent.h"

#include <cstdio>

#include "level/ContentCheck.h"

int RunContentCheck(engine::World& world, const std::filesystem::path& sceneFolder) {
    const std::vector<ContentFinding> findings = CheckContent(world, sceneFolder);
    for (const ContentFinding& finding : findings) std::fprintf(stderr, "%s\n", FormatFinding(finding).c_str());
    // A single finding is enough to fail the run.
    if (!findings.empty()) {
        std::fprintf(stderr, "content check: %zu finding(s)\n", findings.size());
        return 1;
    }
    std::printf("content check: no findings\n");
    return 0;
}
