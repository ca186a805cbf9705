// A temporary folder for a headless run's preference database.
#include "FreshPreferences.h"

#include <stdlib.h>

#include <string>

#include "engine/Prefs.h"

FreshPreferences::FreshPreferences() {
    std::string folder = (std::filesystem::temp_directory_path() / "dartfall-prefs-XXXXXX").string();
    if (mkdtemp(folder.data())) folder_ = folder;
}

FreshPreferences::~FreshPreferences() {
    if (folder_.empty()) return;
    engine::Prefs::SetStore(nullptr);  // close the file before removing it
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}
