// The shipped level maps and art: each map loads cleanly, starts on solid ground under the
// placeholder, stays inside the camera's limits, saves the hero at checkpoints on solid floor,
// kills in every pit, and every picture it or the hero uses exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/Project.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TileLayer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Sprite.h"
#include "gameflow/AutoPause.h"
#include "gameflow/LevelMapType.h"
#include "contracts/ILevelGoal.h"
#include "level/GameFinishFlag.h"
#include "support/LogCapture.h"
#include "support/ShippedContent.h"
#include "ui/MenuManager.h"

#ifndef DARTFALL_ASSETS_DIR
#error "the tests need DARTFALL_ASSETS_DIR"
#endif

namespace {

using testing_support::LogCapture;

// The camera's default limits in "Playing": nothing playable left of x -6 or below y -3.
constexpr float kLimitLeft = -6, kLimitDown = -3;
// The hero's body box is 1.4 tall: a respawn point needs that much room above it.
constexpr float kHeroHeight = 1.4f;

const std::filesystem::path kAssets = DARTFALL_ASSETS_DIR;

// The real project: its resources folder and its layer names.
class ContentAssets : public testing::Test {
protected:
    ContentAssets() {
        LogCapture projectLog;
        projectLoaded = engine::LoadProject(world, kAssets / "scenes.json");
        engine::Resources::SetRoot(kAssets / "resources");
        engine::Art::Clear();
    }
    ~ContentAssets() override {
        engine::Art::Clear();
        engine::Resources::SetRoot("assets/resources");
    }

    // A copy of the map at the world origin, as the level manager places it; null on failure.
    engine::Object* PlaceMap(const std::string& path) {
        const engine::Object* map = engine::LoadTemplate(world, path);
        return map ? world.Instantiate(*map, engine::Vec3{}, engine::Quat{}) : nullptr;
    }

    static std::string Errors(const LogCapture& log) {
        std::string out;
        for (const auto& e : log.entries)
            if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Warning) out += "\n  " + e.message;
        return out;
    }

    // The map's trigger boxes carrying this tag.
    static std::vector<engine::BoxCollider2D*> Tagged(engine::Object& map, const char* tag) {
        std::vector<engine::BoxCollider2D*> out;
        for (engine::BoxCollider2D* box : map.GetComponentsInChildren<engine::BoxCollider2D>())
            if (box->GetObject().CompareTag(tag)) out.push_back(box);
        return out;
    }

    // Solid terrain only: what the hero stands on, as the flow manager's ground layers see it.
    engine::QueryFilter Solid() {
        return {engine::LayerMask{(1u << world.Layers().NameToLayer("Ground")) | (1u << world.Layers().NameToLayer("Platform"))},
                false};
    }

    engine::World world;
    bool projectLoaded = false;
};

TEST_F(ContentAssets, ProjectNamesTheLayersTheMapsUse) {
    ASSERT_TRUE(projectLoaded);
    for (const char* layer : {"Ground", "Platform", "Player"})
        EXPECT_GE(world.Layers().NameToLayer(layer), 0) << "assets/scenes.json names no layer \"" << layer << "\"";
}

class ContentMap : public ContentAssets, public testing::WithParamInterface<std::string> {};

TEST_P(ContentMap, LoadsWithoutErrorsAndHoldsOneLevelMapType) {
    LogCapture log;
    engine::Object* map = PlaceMap(GetParam());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u) << Errors(log);
    EXPECT_EQ(map->GetComponentsInChildren<LevelMapType>().size(), 1u);
}

TEST_P(ContentMap, EndsAtOneFinishFlagStandingOnGround) {
    engine::Object* map = PlaceMap(GetParam());
    ASSERT_NE(map, nullptr);
    const auto flags = map->GetComponentsInChildren<GameFinishFlag>();
    // A boss level is won by beating its boss, not at a flag.
    if (flags.empty() && map->GetComponentsInChildren<ILevelGoal>().size() == 1) return;
    ASSERT_EQ(flags.size(), 1u);
    const engine::Vec3 at = flags[0]->GetTransform().Position();
    // Far from the start: at the right end of a level that runs right, at the top of one that climbs.
    EXPECT_GT(std::hypot(at.x, at.y), 20.0f) << "the flag belongs at the far end, away from the start";
    const engine::RaycastHit2D hit =
        world.GetSystem<engine::Physics2D>().Raycast({at.x, at.y + 1}, {0, -1}, 3, {engine::LayerMask::All(), false});
    ASSERT_TRUE(hit) << "no ground under the finish flag";
    EXPECT_NEAR(hit.point.y, at.y, 1e-3);
}

TEST_P(ContentMap, StartsOnSolidGroundUnderTheOrigin) {
    ASSERT_NE(PlaceMap(GetParam()), nullptr);
    // Solid ground: a trigger at the start (a tutorial stone) is no floor.
    const engine::RaycastHit2D hit =
        world.GetSystem<engine::Physics2D>().Raycast({0, 2}, {0, -1}, 10, {engine::LayerMask::All(), false});
    ASSERT_TRUE(hit) << "no ground under the placeholder's position";
    EXPECT_NEAR(hit.point.y, 0, 1e-3);
    EXPECT_EQ(hit.object->Tag(), "Untagged") << "the start must be plain ground, not a one-way plank";
}

// The hero comes back where the flow manager's ray from the marker meets the ground.
TEST_P(ContentMap, CheckpointsSaveAPlaceOnTheFloorWithRoomForTheHero) {
    engine::Object* map = PlaceMap(GetParam());
    ASSERT_NE(map, nullptr);
    const auto checkpoints = Tagged(*map, "Checkpoint");
    ASSERT_FALSE(checkpoints.empty()) << "no checkpoint";
    auto& physics = world.GetSystem<engine::Physics2D>();
    for (const engine::BoxCollider2D* box : checkpoints) {
        const engine::Vec3 at = box->GetTransform().Position();
        SCOPED_TRACE(testing::Message() << "checkpoint at (" << at.x << ", " << at.y << ")");
        EXPECT_TRUE(box->isTrigger);
        EXPECT_EQ(box->GetObject().Layer(), 0) << "trigger zones stay on Default, where no cast looks";
        EXPECT_GT(at.x, 0.0f) << "a checkpoint behind the start is never reached";
        const engine::RaycastHit2D floor = physics.Raycast({at.x, at.y + 0.5f}, {0, -1}, 1, Solid());
        ASSERT_TRUE(floor) << "the marker does not stand on the floor";
        EXPECT_FALSE(physics.Raycast(floor.point + engine::Vec2{0, 0.01f}, {0, 1}, kHeroHeight, Solid()))
            << "no room for the hero above the respawn point";
    }
}

// Every column the hero can fall through to the camera's lower limit has a kill zone, and no
// kill zone covers a floor the hero stands on.
TEST_P(ContentMap, EveryPitHasADeadZoneAndNoFloorLiesInOne) {
    engine::Object* map = PlaceMap(GetParam());
    ASSERT_NE(map, nullptr);
    const auto zones = Tagged(*map, "DeadZone");
    auto& physics = world.GetSystem<engine::Physics2D>();
    for (const engine::BoxCollider2D* zone : zones) {
        const engine::Bounds2D b = zone->Bounds();
        SCOPED_TRACE(testing::Message() << "dead zone " << b.min.x << ".." << b.max.x);
        EXPECT_TRUE(zone->isTrigger);
        EXPECT_GT(b.max.y, kLimitDown) << "below the camera's limit the hero is dead before touching it";
        for (float x = b.min.x + 0.1f; x < b.max.x; x += 0.5f)
            EXPECT_FALSE(physics.Raycast({x, b.max.y}, {0, -1}, b.max.y - b.min.y, Solid())) << "a floor inside at x " << x;
    }
    const engine::TileLayer* ground = map->GetTransform().Find("Level")->Find("Ground")->GetObject().GetComponent<engine::TileLayer>();
    ASSERT_NE(ground, nullptr);
    const engine::Vec3 corner = ground->GetTransform().Position();  // bottom left
    const float top = corner.y + static_cast<float>(ground->height) * ground->tileSize.y;
    for (float x = corner.x + 0.5f; x < corner.x + static_cast<float>(ground->width) * ground->tileSize.x; x += 1) {
        if (physics.Raycast({x, top}, {0, -1}, top - kLimitDown, Solid())) continue;
        const bool covered = std::any_of(zones.begin(), zones.end(), [&](const engine::BoxCollider2D* z) {
            const engine::Bounds2D b = z->Bounds();
            return x >= b.min.x && x <= b.max.x;
        });
        EXPECT_TRUE(covered) << "the pit at x " << x << " has no dead zone";
    }
}

TEST_P(ContentMap, SolidGeometryStaysInsideTheCameraLimits) {
    engine::Object* map = PlaceMap(GetParam());
    ASSERT_NE(map, nullptr);
    const auto colliders = map->GetComponentsInChildren<engine::PolygonCollider2D>();
    ASSERT_FALSE(colliders.empty());
    for (const engine::PolygonCollider2D* c : colliders) {
        const engine::Vec3 at = c->GetTransform().Position();
        for (engine::Vec2 p : c->points) {
            EXPECT_GE(at.x + p.x, kLimitLeft - 1e-3f) << c->GetObject().Name();
            EXPECT_GE(at.y + p.y, kLimitDown - 1e-3f) << c->GetObject().Name();
        }
    }
}

TEST_P(ContentMap, OneWayPlanksAreTaggedThroughOnThePlatformLayer) {
    engine::Object* map = PlaceMap(GetParam());
    ASSERT_NE(map, nullptr);
    engine::Transform* level = map->GetTransform().Find("Level");
    ASSERT_NE(level, nullptr);
    engine::Transform* planks = level->Find("Platforms");
    ASSERT_NE(planks, nullptr);
    const engine::Object& layer = planks->GetObject();
    EXPECT_EQ(layer.Tag(), "Through");
    EXPECT_EQ(world.Layers().LayerToName(layer.Layer()), "Platform");
    // A level may do without planks; the ones it has collide.
    const engine::TileLayer* tiles = layer.GetComponent<engine::TileLayer>();
    const bool hasPlanks = tiles && std::any_of(tiles->tiles.begin(), tiles->tiles.end(), [](auto gid) { return gid != 0; });
    if (hasPlanks) {
        EXPECT_FALSE(layer.GetComponents<engine::PolygonCollider2D>().empty()) << "the planks have no collision";
    }
    EXPECT_TRUE(level->Find("Decoration")->GetObject().GetComponents<engine::PolygonCollider2D>().empty())
        << "decoration must never collide";
}

TEST_P(ContentMap, EveryPictureItUsesLoads) {
    engine::Object* map = PlaceMap(GetParam());
    ASSERT_NE(map, nullptr);
    std::vector<std::string> images;
    for (const engine::TileLayer* t : map->GetComponentsInChildren<engine::TileLayer>())
        for (const engine::TilesetRef& set : t->tilesets) images.push_back(set.image);
    for (const engine::BackgroundImage* b : map->GetComponentsInChildren<engine::BackgroundImage>())
        images.push_back(b->image);
    ASSERT_GE(images.size(), 2u);
    LogCapture log;
    for (const std::string& image : images) {
        EXPECT_FALSE(image.empty());
        engine::Art::LoadSprite(image);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << Errors(log);
}

TEST_P(ContentMap, EveryTileComesFromATileset) {
    engine::Object* map = PlaceMap(GetParam());
    ASSERT_NE(map, nullptr);
    for (const engine::TileLayer* t : map->GetComponentsInChildren<engine::TileLayer>())
        for (std::uint32_t raw : t->tiles) {
            const std::uint32_t gid = raw & engine::TileLayer::kGidMask;
            if (gid == 0) continue;
            const bool known = std::any_of(t->tilesets.begin(), t->tilesets.end(), [&](const engine::TilesetRef& s) {
                return gid >= static_cast<std::uint32_t>(s.firstGid) &&
                       gid < static_cast<std::uint32_t>(s.firstGid + s.tileCount);
            });
            ASSERT_TRUE(known) << t->GetObject().Name() << ": tile " << gid << " is in no tileset";
        }
}

INSTANTIATE_TEST_SUITE_P(Content, ContentMap, testing::ValuesIn(testing_support::ShippedLevelMaps()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = std::filesystem::path(info.param).filename().string();
                             std::erase(name, ' ');
                             return name;
                         });

// The hero's parts, each its own sprite so the animator can pose them.
TEST_F(ContentAssets, HeroPartsLoadAtThe72PixelUnitWithTheirJointsAsPivots) {
    LogCapture log;
    for (const char* part : {"Art/Hero/Head", "Art/Hero/Body", "Art/Hero/Arm", "Art/Hero/Leg", "Art/Hero/Sword"}) {
        const auto sprite = engine::Art::LoadSprite(part);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 72) << part << " has no sprite sheet with the art's unit";
        EXPECT_FALSE(sprite->pivot.x == 0.5f && sprite->pivot.y == 0.5f) << part << " keeps the centre pivot, not its joint";
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << Errors(log);
}

// Going to the background while a panel is up must not pause: the pause panel is a toggle,
// and the others (continue offer, finish, game over, loading) own the flow at that moment.
TEST_F(ContentAssets, TheGameplaySceneMakesNoAutomaticPauseOverItsPanels) {
    LogCapture log;
    ASSERT_TRUE(world.Scenes().LoadNow("Playing"));
    const auto* autoPause = world.FindObjectOfType<AutoPause>();
    const auto* menu = world.FindObjectOfType<MenuManager>();
    ASSERT_NE(autoPause, nullptr);
    ASSERT_NE(menu, nullptr);
    std::vector<const engine::Object*> listed;
    for (const auto& panel : autoPause->uiObjects) listed.push_back(panel.Get());
    for (const engine::Object* panel :
         {menu->Gameover.Get(), menu->GameFinish.Get(), menu->SaveMe.Get(), menu->Loading.Get(), menu->GamePause.Get()}) {
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(std::find(listed.begin(), listed.end(), panel), listed.end()) << panel->Name() << " is not listed";
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << Errors(log);
}

}  // namespace
