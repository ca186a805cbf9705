// Benchmarks of the preference file: one committed write, and one read, as the game makes them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Prefs.h"

namespace {

// A preference file in a fresh temporary folder, removed afterwards, with keys to cycle through.
class BenchFile {
public:
    BenchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dartfall-prefs-bench-XXXXXX").string();
        // mkdtemp replaces the six X's in place and creates the folder, so afterwards the pattern
        // holds the real path.
        if (mkdtemp(pattern.data())) folder = pattern;
        store = engine::SqlitePreferenceStore::Open(folder / "prefs.db");
        for (int i = 0; i < 50; ++i) keys.push_back("AteScroll" + std::to_string(i));
    }
    ~BenchFile() {
        // The store is let go before its folder is deleted, so the database is not removed while
        // still open.
        store.reset();
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::filesystem::remove_all(folder, ignored);
    }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;

    std::filesystem::path folder;
    // Null when the file could not be opened; both benchmarks check this before their loops.
    std::unique_ptr<engine::SqlitePreferenceStore> store;
    std::vector<std::string> keys;
};

void BM_PrefsSetIntToFile(benchmark::State& state) {
    BenchFile file;
    if (!file.store) return state.SkipWithError("no preference file could be made");
    int value = 0;
    for (auto _ : state) {
        // Keys repeat after 50 writes: value 53 goes to key 3 and replaces the 3 stored there, so
        // later writes update existing keys with new values.
        file.store->SetInt(file.keys[static_cast<size_t>(value) % file.keys.size()], value);
        ++value;
    }
}
BENCHMARK(BM_PrefsSetIntToFile)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetIntFromFile(benchmark::State& state) {
    BenchFile file;
    if (!file.store) return state.SkipWithError("no preference file could be made");
    // Every key is written before timing, so each timed read looks up a stored value.
    for (size_t i = 0; i < file.keys.size(); ++i) file.store->SetInt(file.keys[i], static_cast<int>(i));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.store->GetInt(file.keys[next]));
        next = (next + 1) % file.keys.size();
    }
}
BENCHMARK(BM_PrefsGetIntFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace
