// Fuzzes the preference store's reading of its file: either any bytes as the file itself, or a
// sound file whose rows hold values of every SQLite type. Whatever the store reads it must
// write back and read again unchanged.
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Prefs.h"

namespace {

// Rows from the bytes (at most 16): a type byte, a length byte, then that many payload bytes.
void WriteRows(const std::filesystem::path& path, std::string_view bytes, std::vector<std::string>& keys) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2)", -1, &insert, nullptr);
    for (size_t at = 0, row = 0; at + 2 <= bytes.size() && row < 16; ++row) {
        const auto type = static_cast<unsigned char>(bytes[at]);
        const size_t length = std::min<size_t>(static_cast<unsigned char>(bytes[at + 1]), bytes.size() - at - 2);
        const std::string_view payload = bytes.substr(at + 2, length);
        at += 2 + length;
        keys.push_back("k" + std::to_string(row));
        sqlite3_bind_text(insert, 1, keys.back().c_str(), -1, SQLITE_TRANSIENT);
        std::int64_t number = 0;
        double real = 0;
        std::memcpy(&number, payload.data(), std::min(payload.size(), sizeof number));
        std::memcpy(&real, payload.data(), std::min(payload.size(), sizeof real));
        switch (type % 5) {
            case 0: sqlite3_bind_int64(insert, 2, number); break;
            case 1: sqlite3_bind_double(insert, 2, real); break;
            case 2: sqlite3_bind_text(insert, 2, payload.data(), static_cast<int>(payload.size()), SQLITE_TRANSIENT); break;
            case 3: sqlite3_bind_blob(insert, 2, payload.data(), static_cast<int>(payload.size()), SQLITE_TRANSIENT); break;
            default: sqlite3_bind_null(insert, 2); break;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The value under key in each type, as the store reads it.
struct Read {
    int number;
    float real;
    std::string text;
    bool operator==(const Read& other) const {
        return number == other.number && std::memcmp(&real, &other.real, sizeof real) == 0 && text == other.text;
    }
};
Read ReadBack(const engine::PreferenceStore& store, const std::string& key) {
    return {store.GetInt(key, -7), store.GetFloat(key, -7.5f), store.GetString(key, "<none>")};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto folder = fuzz::Scratch() / "prefs";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto path = folder / "prefs.db";
    const std::string_view bytes = fuzz::Text(data, size);
    std::vector<std::string> keys;
    if (!bytes.empty() && bytes[0] == 'F') {
        std::ofstream(path, std::ios::binary).write(bytes.data() + 1, static_cast<std::streamsize>(bytes.size() - 1));
        for (int i = 0; i < 8; ++i) keys.push_back("k" + std::to_string(i));
    } else {
        WriteRows(path, bytes, keys);
    }

    std::vector<Read> first;
    {
        auto store = engine::SqlitePreferenceStore::Open(path);
        if (!store) return 0;
        for (const std::string& key : keys) {
            first.push_back(ReadBack(*store, key));
            const Read& r = first.back();
            // Each key holds one type, so at most one read is not its default.
            if ((r.number != -7) + (r.real != -7.5f) + (r.text != "<none>") > 1) std::abort();
            if (r.number != -7) store->SetInt(key, r.number);
            if (r.real != -7.5f) store->SetFloat(key, r.real);
            if (r.text != "<none>") store->SetString(key, r.text);
        }
    }
    auto reopened = engine::SqlitePreferenceStore::Open(path);
    if (!reopened) std::abort();  // the store wrote this file itself
    for (size_t i = 0; i < keys.size(); ++i)
        if (!(ReadBack(*reopened, keys[i]) == first[i])) std::abort();
    return 0;
}
