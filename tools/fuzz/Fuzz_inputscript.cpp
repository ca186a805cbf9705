// Fuzzes input scripts: any bytes parsed, and every event read written back and read again.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "harness/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    std::string error;
    const auto script = harness::ParseInputScript(fuzz::Text(data, size), "fuzz.txt", error);
    if (!script) return 0;
    std::string written;
    for (const harness::ScriptEvent& event : script->events)
        written += std::to_string(event.frame) + " " + harness::FormatScriptEvent(event) + "\n";
    // What the recorder writes, the player must read back as the same events.
    const auto again = harness::ParseInputScript(written, "written.txt", error);
    if (!again || again->events.size() != script->events.size()) std::abort();
    for (size_t i = 0; i < again->events.size(); ++i)
        if (harness::FormatScriptEvent(again->events[i]) != harness::FormatScriptEvent(script->events[i])) std::abort();
    return 0;
}
