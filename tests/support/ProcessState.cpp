// The reset of process-wide state, and the listener that runs it around every test.
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Device.h"
#include "harness/LaunchOptions.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "gameflow/GlobalValue.h"
#include "localisation/Localisation.h"
#include "support/HookRecorder.h"
#include "ui/MenuManager.h"

namespace testing_support {
namespace {

// The values a run starts with, read once before any test changes them.
struct StartValues {
    std::filesystem::path resourcesRoot = engine::Resources::Root();
    float artScale = engine::Art::Scale();
    bool isFirstOpenMainMenu = GlobalValue::isFirstOpenMainMenu;
    int levelPlaying = GlobalValue::levelPlaying;
    int normalBulletLimited = GlobalValue::normalBulletLimited;
    bool isSound = GlobalValue::isSound;
    bool isMusic = GlobalValue::isMusic;
    bool isBackFromLevel = MenuManager::isBackFromLevel;
};

const StartValues& Start() {
    static const StartValues values;
    return values;
}

// Resets before each test and again after it, so a test that fails half-way leaves nothing.
class ProcessStateReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ResetProcessState(); }
    void OnTestEnd(const testing::TestInfo&) override { ResetProcessState(); }
};

}  // namespace

void ResetProcessState() {
    const StartValues& start = Start();
    engine::Log::SetSink(nullptr);
    engine::Prefs::SetStore(nullptr);
    engine::Resources::SetRoot(start.resourcesRoot);
    engine::Art::Clear();
    engine::Art::SetScale(start.artScale);
    engine::Device::Reset();
    engine::Random::Seed(harness::LaunchOptions{}.seed);
    Localisation::Unload();
    GlobalValue::isFirstOpenMainMenu = start.isFirstOpenMainMenu;
    GlobalValue::levelPlaying = start.levelPlaying;
    GlobalValue::normalBulletLimited = start.normalBulletLimited;
    GlobalValue::isSound = start.isSound;
    GlobalValue::isMusic = start.isMusic;
    MenuManager::isBackFromLevel = start.isBackFromLevel;
    engine::Camera::AllowShakes(true);
    Journal().clear();
}

}  // namespace testing_support

// The test program: every test starts from the process state of a fresh start.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing_support::ResetProcessState();  // reads the start values before the first test
    testing::UnitTest::GetInstance()->listeners().Append(new testing_support::ProcessStateReset);
    return RUN_ALL_TESTS();
}
