// Lets traces read the saved progress: "GlobalValue.Name" through its typed accessors.
#pragma once

/// Adds the "GlobalValue" trace source.
void AddGlobalValueTrace();
