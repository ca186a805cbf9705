// The level decorations as shipped: every template under LevelMap/Decor loads, places and runs
// for a second without a complaint.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/Project.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

using testing_support::LogCapture;

const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;

class DecorAssets : public testing_support::ShippedAssets {
protected:
    DecorAssets() { world.CreateObject("Main Camera")->AddComponent<engine::Camera>(); }
};

TEST_F(DecorAssets, EveryDecorationLoadsPlacesAndRunsWithoutComplaint) {
    EXPECT_GE(PlaceEveryTemplateOf("LevelMap/Decor", 30, 0, 60), 12);
}

}  // namespace
