// Fuzzes input scripts: any bytes parsed, and every event read written back and read again.
#include <cstdlib>

#include "FuzzSupport.h"
#include "harness/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    std::string error;
    const auto script = engine::ParseInputScript(fuzz::Text(data, size), "fuzz.txt", error);
    if (!script) return 0;
    std::string written;
    for (const engine::ScriptEvent& event : script->events) written += engine::FormatScriptEvent(event) + "\n";
    // What the recorder writes, the player must read.
    if (!engine::ParseInputScript(written, "written.txt", error)) std::abort();
    return 0;
}
