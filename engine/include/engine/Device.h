// Device services that need no window: language, links, quit, frame rate and screen size.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The device languages; their names are also the names of the language files.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
    Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown,
};

struct Resolution {
    int width = 0;
    int height = 0;
};

/// A screen mode asked for by game code, applied later by the window.
struct ResolutionRequest {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
};

namespace Device {

/// The exact name of a language, e.g. "SerboCroatian".
std::string_view LanguageName(SystemLanguage language);
/// The language with exactly that name, or none.
std::optional<SystemLanguage> LanguageFromName(std::string_view name);
/// The language of a locale such as "fr_FR.UTF-8", "pt-BR" or "zh-Hant"; English when unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);
/// The device language: the override when set, else the system locale, else English.
SystemLanguage Language();
/// Forces the device language (tests, settings); none returns to the system locale.
void SetLanguageOverride(std::optional<SystemLanguage> language);

/// Opens the address in the system browser or mail client; true when it was handed over.
/// An empty address does nothing; only http, https and mailto addresses are opened.
bool OpenUrl(std::string_view url);
using UrlLauncher = std::function<bool(const std::string& url)>;
/// Replaces what opens accepted addresses (tests); an empty launcher restores the system one.
void SetUrlLauncher(UrlLauncher launcher);

/// Asks the frame loop to end the application after this frame.
void RequestQuit();
/// True once a quit has been requested.
bool QuitRequested();

/// Frames per second the loop aims for; 0 or less means uncapped.
void SetTargetFrameRate(int framesPerSecond);
/// The target frame rate (60 by default).
int TargetFrameRate();

/// Asks for a screen mode; ignored with a warning when a side is not positive.
void SetResolution(int width, int height, bool fullScreen);
/// Hands the pending screen mode to the window, once.
std::optional<ResolutionRequest> TakeResolutionRequest();
/// Called by the window with its real size in pixels.
void SetScreenSize(int width, int height);
/// Width of the game's screen in pixels (1280 until a window reports).
int ScreenWidth();
/// Height of the game's screen in pixels (720 until a window reports).
int ScreenHeight();
/// The monitor's current mode; the screen size when the video system is not running.
Resolution CurrentDisplayResolution();

/// Shuts SDL down, freeing what it still holds; once at exit, after every world is gone.
void ShutDown();

/// Restores every default: no override, system launcher, no quit, 60 fps, 1280x720, no request.
void Reset();

}  // namespace Device
}  // namespace engine
