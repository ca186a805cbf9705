// The table of registered enumerations, with the engine's own key codes.
#include <SDL_scancode.h>

#include <map>
#include <memory>

#include "engine/FieldType.h"
#include "engine/KeyCode.h"

namespace engine {
namespace {

// Keeps a table from C++ types to the names and values of their enumerations, which Register fills
// and Find and All read. Register receives the names as one comma-separated text and pairs them
// with the values by position. The end of the file ties KeyCode to SDL's scancodes at compile time
// and lists its names for the table.
std::map<std::type_index, std::unique_ptr<EnumInfo>>& Table() {
    // Built on the first call, so registration works even while other static objects are still
    // being initialised.
    static std::map<std::type_index, std::unique_ptr<EnumInfo>> table;
    return table;
}

// Returns a view into the caller's characters, so the result must not outlive them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

// The first match wins: when two names share a value, the one listed earlier is returned. The
// pointer refers to the stored name and lasts as long as this entry.
const std::string* EnumInfo::NameOf(long long value) const {
    for (const auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

std::optional<long long> EnumInfo::ValueOf(std::string_view valueName) const {
    for (const auto& [n, v] : values)
        if (n == valueName) return v;
    return std::nullopt;
}

namespace Enums {

const EnumInfo* Find(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : it->second.get();
}

// The order follows type_index, not registration, and can differ between runs.
std::vector<std::pair<std::type_index, const EnumInfo*>> All() {
    std::vector<std::pair<std::type_index, const EnumInfo*>> out;
    for (const auto& [type, info] : Table()) out.emplace_back(type, info.get());
    return out;
}

bool Register(std::type_index type, std::string_view name, std::string_view commaSeparatedNames,
              std::vector<long long> values) {
    auto info = std::make_unique<EnumInfo>();
    // Drops any scope: "engine::KeyCode" becomes "KeyCode", and a name without a colon is kept
    // whole.
    info->name = std::string(name.substr(name.rfind(':') == std::string_view::npos ? 0 : name.rfind(':') + 1));
    // The values drive the loop and the names are eaten from the front: "A, B" yields "A", leaves
    // " B", and that is trimmed to "B".
    for (long long v : values) {
        size_t comma = commaSeparatedNames.find(',');
        info->values.emplace_back(std::string(Trim(commaSeparatedNames.substr(0, comma))), v);
        commaSeparatedNames.remove_prefix(comma == std::string_view::npos ? commaSeparatedNames.size() : comma + 1);
    }
    // Registering a type again destroys its earlier entry, so pointers from Find or NameOf do not
    // survive that.
    Table()[type] = std::move(info);
    return true;
}

}  // namespace Enums

// The key codes double as SDL scancodes.
static_assert(static_cast<int>(KeyCode::A) == SDL_SCANCODE_A && static_cast<int>(KeyCode::Z) == SDL_SCANCODE_Z);
// These checks sample chosen codes; one that is not named here could differ from SDL without
// stopping the build.
static_assert(static_cast<int>(KeyCode::Alpha0) == SDL_SCANCODE_0 && static_cast<int>(KeyCode::Space) == SDL_SCANCODE_SPACE);
static_assert(static_cast<int>(KeyCode::Semicolon) == SDL_SCANCODE_SEMICOLON);
static_assert(static_cast<int>(KeyCode::F12) == SDL_SCANCODE_F12 && static_cast<int>(KeyCode::PageDown) == SDL_SCANCODE_PAGEDOWN);
static_assert(static_cast<int>(KeyCode::UpArrow) == SDL_SCANCODE_UP && static_cast<int>(KeyCode::LeftArrow) == SDL_SCANCODE_LEFT);
static_assert(static_cast<int>(KeyCode::KeypadPeriod) == SDL_SCANCODE_KP_PERIOD);
static_assert(static_cast<int>(KeyCode::LeftControl) == SDL_SCANCODE_LCTRL &&
              static_cast<int>(KeyCode::RightCommand) == SDL_SCANCODE_RGUI);
static_assert(static_cast<int>(KeyCode::AppBack) == SDL_SCANCODE_AC_BACK);

ENGINE_ENUM(KeyCode, None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
            Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Alpha0, Return, Escape,
            Backspace, Tab, Space, Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote,
            BackQuote, Comma, Period, Slash, CapsLock, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
            Print, ScrollLock, Pause, Insert, Home, PageUp, Delete, End, PageDown, RightArrow, LeftArrow,
            DownArrow, UpArrow, Numlock, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
            Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, Keypad0,
            KeypadPeriod, LeftControl, LeftShift, LeftAlt, LeftCommand, RightControl, RightShift, RightAlt,
            RightCommand, AppBack);

}  // namespace engine
