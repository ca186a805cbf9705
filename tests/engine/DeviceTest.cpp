// Tests for the device services: language names and locales, link opening, quit and screen state.
#include "engine/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

// Every test starts from the defaults and records what was logged.
class DeviceTest : public ::testing::Test {
protected:
    // Device and Log state is static, so it outlives a test. Reset comes first, so that what an
    // earlier test left behind cannot reach this one, and anything it might log is not recorded.
    // The sink holds `this`, so it must be gone before the fixture is.
    void SetUp() override {
        Device::Reset();
        Log::SetSink([this](const LogEntry& entry) { log.push_back(entry); });
    }
    void TearDown() override {
        // An empty sink replaces the lambda that captured this fixture. Left in place, the next
        // line logged would be pushed into a destroyed vector.
        Log::SetSink({});
        Device::Reset();
    }
    // Entries in the order they were logged since SetUp. Tests check exact sizes, so an extra log
    // line from a Device call makes them fail.
    std::vector<LogEntry> log;
};

// Walks the enum by number from 0 up to Unknown, so it relies on Unknown being the last value and
// on there being no gaps. With 43 names counting Unknown itself, Unknown has the value 42. A
// language added before it changes the count and needs a name that parses back to the same value.
TEST(DeviceLanguageNames, AllFortyThreeNamesAreDistinctAndRoundTrip) {
    std::set<std::string_view> names;
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        const std::string_view name = Device::LanguageName(language);
        names.insert(name);
        EXPECT_EQ(Device::LanguageFromName(name), language) << name;
    }
    // The set drops repeats, so two languages sharing one name would leave fewer than 43 entries.
    EXPECT_EQ(names.size(), 43u);
    EXPECT_EQ(Device::LanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(Device::LanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(Device::LanguageName(SystemLanguage::Unknown), "Unknown");
}

// The lookup neither folds case, trims spaces nor accepts locale codes. Text that is no name, the
// empty string included, gives nullopt and not SystemLanguage::Unknown, which has a name of its
// own.
TEST(DeviceLanguageNames, OnlyTheExactSpellingIsANameOfALanguage) {
    for (std::string_view name : {"french", "FRENCH", " French", "French ", "fr", "Serbo-Croatian", ""})
        EXPECT_EQ(Device::LanguageFromName(name), std::nullopt) << '"' << name << '"';
}

// One locale string and the language it must map to. Unrecognised locales expect English, not
// Unknown.
struct LocaleCase {
    const char* locale;
    SystemLanguage expected;
};
// GoogleTest finds this overload by argument-dependent lookup when it prints the parameter.
// Without it the struct would show as raw bytes. Going through std::string prints quoted, escaped
// text and leaves out the pointer's address.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.locale)); }

// Runs without the DeviceTest fixture: the locale comes in as an argument, so no environment
// variable has to be set, and nothing is reset or captured.
class LocaleMapping : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleMapping, MapsToTheDeviceLanguage) {
    EXPECT_EQ(Device::LanguageFromLocale(GetParam().locale), GetParam().expected)
        << '"' << GetParam().locale << "\" gave " << Device::LanguageName(Device::LanguageFromLocale(GetParam().locale));
}

// The language code is matched without regard to case and ends at `_`, `-`, `.` or `@`, so "FR-ca"
// and "de_DE@euro" both work. For Chinese a script tag beats the region: "zh-Hant-CN" is
// Traditional and "zh-Hans-TW" Simplified. With no script, TW, HK and MO give Traditional, and CN,
// SG or no region give Simplified. The region never rescues an unknown code: "xx_FR" and "_FR" are
// English, and so is "french", which is a name and not a code.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleMapping,
    ::testing::Values(
        LocaleCase{"fr_FR.UTF-8", SystemLanguage::French}, LocaleCase{"fr", SystemLanguage::French},
        LocaleCase{"FR-ca", SystemLanguage::French}, LocaleCase{"de_DE@euro", SystemLanguage::German},
        LocaleCase{"pt-BR", SystemLanguage::Portuguese}, LocaleCase{"pt_PT.ISO-8859-1", SystemLanguage::Portuguese},
        LocaleCase{"en_US.UTF-8", SystemLanguage::English}, LocaleCase{"ru_RU.UTF-8", SystemLanguage::Russian},
        LocaleCase{"ja_JP", SystemLanguage::Japanese}, LocaleCase{"ko-KR", SystemLanguage::Korean},
        LocaleCase{"el_GR", SystemLanguage::Greek}, LocaleCase{"cs_CZ", SystemLanguage::Czech},
        LocaleCase{"sv_SE", SystemLanguage::Swedish}, LocaleCase{"uk_UA", SystemLanguage::Ukrainian},
        LocaleCase{"vi_VN", SystemLanguage::Vietnamese}, LocaleCase{"he_IL", SystemLanguage::Hebrew},
        LocaleCase{"iw", SystemLanguage::Hebrew}, LocaleCase{"id_ID", SystemLanguage::Indonesian},
        LocaleCase{"fo_FO", SystemLanguage::Faroese}, LocaleCase{"eu_ES", SystemLanguage::Basque},
        LocaleCase{"ca_ES@valencia", SystemLanguage::Catalan}, LocaleCase{"be_BY", SystemLanguage::Belarusian},
        LocaleCase{"af_ZA", SystemLanguage::Afrikaans}, LocaleCase{"is_IS", SystemLanguage::Icelandic},
        LocaleCase{"sh", SystemLanguage::SerboCroatian}, LocaleCase{"sr_RS@latin", SystemLanguage::SerboCroatian},
        LocaleCase{"sr-Latn-RS", SystemLanguage::SerboCroatian}, LocaleCase{"hr_HR", SystemLanguage::SerboCroatian},
        LocaleCase{"bs_BA", SystemLanguage::SerboCroatian}, LocaleCase{"nb_NO", SystemLanguage::Norwegian},
        LocaleCase{"nn_NO", SystemLanguage::Norwegian}, LocaleCase{"no", SystemLanguage::Norwegian},
        LocaleCase{"zh", SystemLanguage::ChineseSimplified}, LocaleCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        LocaleCase{"zh-SG", SystemLanguage::ChineseSimplified}, LocaleCase{"zh-Hans", SystemLanguage::ChineseSimplified},
        LocaleCase{"zh_TW", SystemLanguage::ChineseTraditional}, LocaleCase{"zh-HK", SystemLanguage::ChineseTraditional},
        LocaleCase{"zh_MO", SystemLanguage::ChineseTraditional}, LocaleCase{"zh-Hant", SystemLanguage::ChineseTraditional},
        LocaleCase{"zh-Hant-CN", SystemLanguage::ChineseTraditional}, LocaleCase{"zh-Hans-TW", SystemLanguage::ChineseSimplified},
        LocaleCase{"C", SystemLanguage::English}, LocaleCase{"C.UTF-8", SystemLanguage::English},
        LocaleCase{"POSIX", SystemLanguage::English}, LocaleCase{"", SystemLanguage::English},
        LocaleCase{"xx", SystemLanguage::English}, LocaleCase{"xx_FR", SystemLanguage::English},
        LocaleCase{"french", SystemLanguage::English}, LocaleCase{"_FR", SystemLanguage::English},
        LocaleCase{"-", SystemLanguage::English}));

// The system locale is read through SDL and then the environment; each case sets every variable.
class DeviceLocaleEnvironment : public DeviceTest {
protected:
    // TearDown pairs this list with `saved` by index, so both must keep the same order.
    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Takes each variable out of the environment after noting its value, so a test sees just the
    // variables it sets and not those of the machine it runs on.
    void SetUp() override {
        DeviceTest::SetUp();
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The value is copied because the pointer from getenv may stop being valid once the
            // environment changes, which the next line does. nullopt marks a variable that was
            // unset, as distinct from one set to an empty string.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    // Puts the environment back for later tests in the process. A variable that was unset is
    // removed again and not set to "", which other code could tell apart.
    void TearDown() override {
        for (std::size_t i = 0; i < saved.size(); ++i) {
            if (saved[i])
                setenv(kVariables[i], saved[i]->c_str(), 1);
            else
                unsetenv(kVariables[i]);
        }
        DeviceTest::TearDown();
    }
    std::vector<std::optional<std::string>> saved;
};

// Each row sets at most one of the two variables, so the order of precedence between LC_ALL and
// LANG is not covered here. With neither set the answer is English. The loop does not reset Device
// between rows, so Language() has to follow the environment as it is at each call; a value kept
// from the first row would fail the second.
TEST_F(DeviceLocaleEnvironment, LanguageFollowsTheSystemLocale) {
    struct Case {
        const char* lcAll;
        const char* lang;
        SystemLanguage expected;
    } cases[] = {
        {nullptr, "de_DE.UTF-8", SystemLanguage::German},
        {"it_IT.UTF-8", nullptr, SystemLanguage::Italian},
        {"C", nullptr, SystemLanguage::English},
        {nullptr, "zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {nullptr, nullptr, SystemLanguage::English},
    };
    for (const Case& c : cases) {
        // Both variables are set or removed for each row; otherwise the LANG of the German row
        // would still be there in the next one.
        if (c.lcAll) setenv("LC_ALL", c.lcAll, 1); else unsetenv("LC_ALL");
        if (c.lang) setenv("LANG", c.lang, 1); else unsetenv("LANG");
        EXPECT_EQ(Device::Language(), c.expected)
            << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)") << " LANG=" << (c.lang ? c.lang : "(unset)");
    }
}

// Clearing the override with nullopt returns to the system locale, here German from LANG, and not
// to a fixed default.
TEST_F(DeviceLocaleEnvironment, OverrideWinsUntilCleared) {
    setenv("LANG", "de_DE.UTF-8", 1);
    Device::SetLanguageOverride(SystemLanguage::Japanese);
    EXPECT_EQ(Device::Language(), SystemLanguage::Japanese);
    Device::SetLanguageOverride(std::nullopt);
    EXPECT_EQ(Device::Language(), SystemLanguage::German);
}

// `opened` is both the expected result of OpenUrl and whether the launcher must have been called.
struct UrlCase {
    const char* url;
    bool opened;
};
void PrintTo(const UrlCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.url)); }

// Joins the DeviceTest fixture with a parameter, so it serves both TEST_P and TEST_F. GetParam may
// be called in TEST_P bodies only: in a TEST_F there is no parameter and GoogleTest aborts.
class DeviceUrl : public DeviceTest, public ::testing::WithParamInterface<UrlCase> {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // Records the address and reports success, so a test can tell an address that was refused
        // beforehand from one that was handed on.
        Device::SetUrlLauncher([this](const std::string& url) {
            launched.push_back(url);
            return true;
        });
    }
    std::vector<std::string> launched;
};

TEST_P(DeviceUrl, OnlyWebAndMailAddressesReachTheLauncher) {
    const UrlCase& c = GetParam();
    EXPECT_EQ(Device::OpenUrl(c.url), c.opened);
    if (c.opened) {
        // ASSERT ends the test here if nothing was launched, since the next line reads element 0.
        // The log check below does the same.
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0], c.url);
        EXPECT_TRUE(log.empty());
    } else {
        EXPECT_TRUE(launched.empty());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].level, LogLevel::Warning);
        EXPECT_NE(log[0].message.find(c.url), std::string::npos) << log[0].message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, DeviceUrl,
    ::testing::Values(UrlCase{"https://example.com/game?id=1&ref=menu", true}, UrlCase{"http://example.com", true},
                      UrlCase{"HTTPS://EXAMPLE.COM", true}, UrlCase{"mailto:team@example.com", true},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"ftp://example.com", false}, UrlCase{"example.com", false},
                      UrlCase{"https://", false}, UrlCase{"mailto:", false}, UrlCase{"https:example.com", false},
                      UrlCase{" https://example.com", false}, UrlCase{"https://example.com/a b", false},
                      UrlCase{"https://example.com/\n--help", false}, UrlCase{"-https://example.com", false}));

// The empty string also returns false, but unlike the refused addresses above it leaves no
// warning.
TEST_F(DeviceUrl, EmptyAddressDoesNothingSilently) {
    EXPECT_FALSE(Device::OpenUrl(""));
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(log.empty());
}

// Replaces the launcher from SetUp with one that fails. The address itself is acceptable, so the
// false result and the single warning come from the launch and not from the address check.
TEST_F(DeviceUrl, FailedLaunchIsReportedWithTheAddress) {
    Device::SetUrlLauncher([](const std::string&) { return false; });
    EXPECT_FALSE(Device::OpenUrl("https://example.com/store"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].level, LogLevel::Warning);
    EXPECT_NE(log[0].message.find("https://example.com/store"), std::string::npos);
}

// SetResolution just stores a request. The reported size stays at the default 1280x720 until
// SetScreenSize says what the window really has. Taking the request empties it, so a second take
// yields nothing and one request is not applied twice.
TEST_F(DeviceTest, ResolutionRequestWaitsForTheWindowAndIsTakenOnce) {
    Device::SetResolution(1920, 1080, true);
    EXPECT_EQ(Device::ScreenWidth(), 1280);
    EXPECT_EQ(Device::ScreenHeight(), 720);
    const auto request = Device::TakeResolutionRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->width, 1920);
    EXPECT_EQ(request->height, 1080);
    EXPECT_TRUE(request->fullScreen);
    EXPECT_FALSE(Device::TakeResolutionRequest());

    Device::SetScreenSize(1920, 1080);
    EXPECT_EQ(Device::ScreenWidth(), 1920);
    EXPECT_EQ(Device::ScreenHeight(), 1080);
}

// There is one pending slot and no queue: after both calls a single take returns 1024 wide and
// full screen, with nothing of the 800x600 request mixed in.
TEST_F(DeviceTest, LaterResolutionRequestReplacesAnEarlierOne) {
    Device::SetResolution(800, 600, false);
    Device::SetResolution(1024, 768, true);
    const auto request = Device::TakeResolutionRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->width, 1024);
    EXPECT_TRUE(request->fullScreen);
}

// A bad size is turned away before it touches the pending request, so the valid 1280x720 windowed
// one survives three bad calls that ask for full screen. Each bad call logs its own warning, and
// one side at zero is enough to be refused.
TEST_F(DeviceTest, ResolutionWithoutAPositiveSideIsIgnoredWithAWarning) {
    Device::SetResolution(1280, 720, false);
    for (auto [w, h] : {std::pair{0, 720}, {1280, 0}, {-1, -1}}) {
        Device::SetResolution(w, h, true);
    }
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].level, LogLevel::Warning);
    const auto request = Device::TakeResolutionRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->width, 1280);
    EXPECT_FALSE(request->fullScreen);
}

// No video is started here, so there is no display to ask. The size set is not the default
// 1280x720, which shows that the fallback reads the current screen size.
TEST_F(DeviceTest, DisplayResolutionFallsBackToTheScreenWithoutVideo) {
    Device::SetScreenSize(1600, 900);
    const Resolution display = Device::CurrentDisplayResolution();
    EXPECT_EQ(display.width, 1600);
    EXPECT_EQ(display.height, 900);
}

// Uses the locale fixture because the language after Reset comes from LANG: German shows that the
// Thai override is gone. Each state is first moved off its default, so that the checks after Reset
// mean something; the pending resolution request must be dropped as well.
TEST_F(DeviceLocaleEnvironment, ResetRestoresEveryDefault) {
    setenv("LANG", "de_DE.UTF-8", 1);
    Device::SetLanguageOverride(SystemLanguage::Thai);
    Device::RequestQuit();
    Device::SetTargetFrameRate(30);
    Device::SetResolution(640, 480, true);
    Device::SetScreenSize(640, 480);
    ASSERT_TRUE(Device::QuitRequested());

    Device::Reset();
    EXPECT_EQ(Device::Language(), SystemLanguage::German);
    EXPECT_FALSE(Device::QuitRequested());
    EXPECT_EQ(Device::TargetFrameRate(), 60);
    EXPECT_FALSE(Device::TakeResolutionRequest());
    EXPECT_EQ(Device::ScreenWidth(), 1280);
    EXPECT_EQ(Device::ScreenHeight(), 720);
}

}  // namespace
}  // namespace engine
