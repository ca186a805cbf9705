// Device language from the system locale, link opening, quit, frame rate and screen size state.
#include "engine/Device.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace engine::Device {
namespace {

// Answers questions about the device and keeps the requests that the rest of the engine picks up
// later. A locale tag is split into parts, matched against a code table and turned into a
// SystemLanguage, with English as the fallback. Quit, frame rate, screen size and resolution calls
// only read or write one shared State, so nothing happens until a caller polls it. Links are
// checked first and then go to the installed launcher or, without one, to SDL.
constexpr std::array<std::string_view, 43> kLanguageNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
    "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek",
    "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
    "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
    "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Unknown",
};
// Names are found by enum value, so their order must follow SystemLanguage. This catches a missing
// or extra name, but not two that are swapped.
static_assert(kLanguageNames.size() == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);

struct LanguageCode {
    std::string_view code;  // ISO 639-1, plus the retired codes some systems still report
    SystemLanguage language;
};

// Several codes may map to one language, such as "nb", "nn" and "no". Chinese has no row because
// its variant depends on script and region, which ChineseVariant decides.
constexpr LanguageCode kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque}, {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch}, {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German}, {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew}, {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian}, {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai}, {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese},
};

struct State {
    std::optional<SystemLanguage> languageOverride;
    UrlLauncher launcher;
    bool quitRequested = false;
    int targetFrameRate = 60;
    Resolution screen{1280, 720};
    std::optional<ResolutionRequest> resolutionRequest;
};

// Built on first use, so it is ready even when another file's static initialiser calls in.
State& Current() {
    static State state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // Only ASCII letters change, so the result does not depend on the C locale and UTF-8 bytes
    // pass through intact.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A locale tag split into lower-case language, script and region: "zh_Hant-TW.UTF-8@x".
struct LocaleTag {
    std::string language, script, region;
};

LocaleTag SplitLocale(std::string_view locale) {
    // The encoding and modifier go first, so that a '-' inside "UTF-8" is not taken for a
    // separator. With neither present, find_first_of gives npos and substr keeps the whole text.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::size_t end = locale.find_first_of("-_");
    LocaleTag tag{Lower(locale.substr(0, end)), {}, {}};
    // For "zh_Hant-TW", the first pass reads "hant" as the script and the second reads "tw" as the
    // region. The last part has no separator after it, which sets end to npos and stops the loop.
    while (end != std::string_view::npos) {
        locale.remove_prefix(end + 1);
        end = locale.find_first_of("-_");
        std::string part = Lower(locale.substr(0, end));
        // Four characters mark a script, anything else a region. The first of each kind wins and
        // later parts are dropped.
        if (part.size() == 4 && tag.script.empty())
            tag.script = std::move(part);
        else if (tag.region.empty())
            tag.region = std::move(part);
    }
    return tag;
}

SystemLanguage ChineseVariant(const LocaleTag& tag) {
    // An explicit script outranks the region, so "zh-Hans-HK" is simplified although Hong Kong
    // alone would give traditional. A bare "zh" ends up simplified.
    if (tag.script == "hant") return SystemLanguage::ChineseTraditional;
    if (tag.script == "hans") return SystemLanguage::ChineseSimplified;
    const bool traditional = tag.region == "tw" || tag.region == "hk" || tag.region == "mo";
    return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
}

// The language of a locale, or none when the locale names no language we know ("C", "POSIX").
std::optional<SystemLanguage> KnownLanguage(std::string_view locale) {
    const LocaleTag tag = SplitLocale(locale);
    if (tag.language == "zh") return ChineseVariant(tag);
    for (const LanguageCode& entry : kLanguageCodes)
        if (entry.code == tag.language) return entry.language;
    return std::nullopt;
}

// SDL's preference list first; then the environment, where the first variable set decides.
std::optional<SystemLanguage> SystemLocaleLanguage() {
    std::optional<SystemLanguage> found;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null. The search stops at the first
        // locale we know, so an unknown first preference falls through to the next one.
        for (const SDL_Locale* locale = locales; locale->language && !found; ++locale) {
            std::string tag = locale->language;
            // The country may be null, in which case the tag is the language alone.
            if (locale->country) tag.append("-").append(locale->country);
            found = KnownLanguage(tag);
        }
        // The array and its strings are one allocation, so a single free is enough, and it must
        // come after the last use of locale.
        SDL_free(locales);
    }
    if (found) return found;
    // An empty variable counts as unset. With LC_ALL=C and LANG=fr_FR the answer is none, since
    // LC_ALL decides and LANG is never read.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return KnownLanguage(value);
    return std::nullopt;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // Only the text is lowered, so the prefix must be given in lower case.
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

// A scheme we hand over and something after it; no spaces or control characters anywhere.
bool IsOpenableUrl(std::string_view url) {
    // Without the cast, bytes above 127 would be negative where char is signed, and UTF-8
    // addresses would be refused as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return false;
    for (std::string_view scheme : {"http://", "https://", "mailto:"})
        if (url.size() > scheme.size() && StartsWithIgnoringCase(url, scheme)) return true;
    return false;
}

bool SystemOpenUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace

std::string_view LanguageName(SystemLanguage language) {
    const auto index = static_cast<std::size_t>(language);
    // A value outside the table gives the last name, "Unknown".
    return index < kLanguageNames.size() ? kLanguageNames[index] : kLanguageNames.back();
}

std::optional<SystemLanguage> LanguageFromName(std::string_view name) {
    // The match is exact, including case: "french" finds nothing.
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
        if (kLanguageNames[i] == name) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    return KnownLanguage(locale).value_or(SystemLanguage::English);
}

SystemLanguage Language() {
    // The override wins without asking the system. Otherwise the locale is looked up again on each
    // call, as no result is kept.
    if (const auto& forced = Current().languageOverride) return *forced;
    return SystemLocaleLanguage().value_or(SystemLanguage::English);
}

void SetLanguageOverride(std::optional<SystemLanguage> language) { Current().languageOverride = language; }

bool OpenUrl(std::string_view url) {
    // An empty address fails quietly, while refused and failed ones are logged.
    if (url.empty()) return false;
    const std::string address(url);
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenUrl: refused '" + address + "': only http, https and mailto addresses are opened");
        return false;
    }
    const UrlLauncher& launcher = Current().launcher;
    // The check above runs before either route, so an installed launcher never receives a refused
    // address.
    if (launcher ? launcher(address) : SystemOpenUrl(address)) return true;
    Log::Warning("OpenUrl: could not open '" + address + "'");
    return false;
}

void SetUrlLauncher(UrlLauncher launcher) { Current().launcher = std::move(launcher); }

void RequestQuit() { Current().quitRequested = true; }
bool QuitRequested() { return Current().quitRequested; }

void SetTargetFrameRate(int framesPerSecond) { Current().targetFrameRate = framesPerSecond; }
int TargetFrameRate() { return Current().targetFrameRate; }

void SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        Log::Warning("SetResolution: ignored " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    // A newer request replaces one that has not been taken yet.
    Current().resolutionRequest = ResolutionRequest{width, height, fullScreen};
}

std::optional<ResolutionRequest> TakeResolutionRequest() {
    // Taking the request also clears it, so each one is applied at most once.
    return std::exchange(Current().resolutionRequest, std::nullopt);
}

void SetScreenSize(int width, int height) { Current().screen = {width, height}; }
int ScreenWidth() { return Current().screen.width; }
int ScreenHeight() { return Current().screen.height; }

Resolution CurrentDisplayResolution() {
    SDL_DisplayMode mode;
    // SDL can report display 0 only once video is initialised. Before that, or when the query
    // fails, the stored screen size stands in.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(0, &mode) == 0) return {mode.w, mode.h};
    return Current().screen;
}

void ShutDown() { SDL_Quit(); }

// Also drops the launcher, the language override and any waiting requests, and brings back
// 1280x720 at 60 frames per second.
void Reset() { Current() = State{}; }

}  // namespace engine::Device
