// Choosing the window's renderer: the command line, else the "Renderer" preference, else the machine.
#include <gtest/gtest.h>

#include "harness/LaunchOptions.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/render/Window.h"

namespace {

// Checks which renderer the window options carry after arguments are parsed and a stored
// preference is consulted. Each row gives the arguments, the preference and the expected choice,
// and the first test sends every row through the same two calls. The second test covers a bad
// command line value, which already fails in parsing.
struct ChoiceCase {
    const char* name;
    std::vector<std::string> args;
    const char* preference;  // "Renderer" in the store; null for none
    engine::RendererChoice expected;
};

TEST(RenderChoice, CommandLineThenPreferenceThenAutomatic) {
    using engine::RendererChoice;
    const ChoiceCase cases[] = {
        {"nothing asked", {}, nullptr, RendererChoice::Automatic},
        {"command line software", {"--renderer", "software"}, nullptr, RendererChoice::Software},
        {"command line gpu", {"--renderer", "gpu"}, nullptr, RendererChoice::Gpu},
        {"preference", {}, "software", RendererChoice::Software},
        {"command line over preference", {"--renderer", "gpu"}, "software", RendererChoice::Gpu},
        {"unknown preference", {}, "fast", RendererChoice::Automatic},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new in-memory store for each row keeps one row's preference from leaking into the
        // next. A null preference leaves the key unset, which differs from storing an unknown word
        // such as "fast", though both end in Automatic.
        engine::Prefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        if (c.preference) engine::Prefs::SetString("Renderer", c.preference);
        std::string error;
        auto launch = harness::ParseLaunchOptions(c.args, error);
        ASSERT_TRUE(launch) << error;
        EXPECT_EQ(harness::WindowOptionsFor(*launch).renderer, c.expected);
    }
    engine::Prefs::SetStore(nullptr);
}

TEST(RenderChoice, AnUnknownRendererOnTheCommandLineIsRefused) {
    std::string error;
    EXPECT_FALSE(harness::ParseLaunchOptions({"--renderer", "vulkan"}, error));
    EXPECT_NE(error.find("--renderer needs software or gpu, not 'vulkan'"), std::string::npos) << error;
}

}  // namespace
