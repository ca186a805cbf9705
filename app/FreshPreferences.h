// A preference database of its own for a headless run, removed when the run ends.
#pragma once

#include <filesystem>

class FreshPreferences {
public:
    FreshPreferences();
    ~FreshPreferences();
    FreshPreferences(const FreshPreferences&) = delete;
    FreshPreferences& operator=(const FreshPreferences&) = delete;
    /// Empty when no folder could be made (the store then falls back to memory).
    std::filesystem::path File() const { return folder_.empty() ? folder_ : folder_ / "prefs.db"; }

private:
    std::filesystem::path folder_;
};
