// Everything the engine and the game keep for the whole process (string table, art, resources
// folder, preference store, device settings, random draws, the progress store's run values),
// put back the way the process started before every test, so no test sees another's leftovers.
#pragma once

namespace testing_support {

/// Puts every process-wide value back to its state at the start of the test program.
void ResetProcessState();

}  // namespace testing_support
