// The shipped grounded enemies on the shipped one-way plank: a row of the ground tileset's plank
// tiles on a "Platforms" layer, built by the map loader as a level's planks are, with a stone
// wall at its right end on the "Ground" layer, the way a well of planks is walled. Placed on the
// plank or dropped onto it, an enemy stands there like on solid ground, and patrolling into the
// wall turns it back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/SmartEnemyGrounded.h"
#include "engine/World.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TiledMap.h"
#include "gameflow/GameManager.h"
#include "player/Player.h"
#include "support/LogCapture.h"
#include "support/ShippedAssets.h"

namespace {

constexpr int kMapWidth = 12, kMapHeight = 10;
constexpr int kPlankTile = 7;  // the ground tileset's one-way plank: a quarter tile at the top
constexpr int kStoneTile = 6;  // a full square of stone
constexpr int kPlankRow = 5;   // counted from the top
constexpr int kPlankLeft = 2, kPlankRight = 9, kWallColumn = 10;
constexpr float kPlankTop = kMapHeight - kPlankRow;
constexpr float kWallFace = kWallColumn;

// One tile layer of the map: `tileAt(row, column)` gives each cell's tile (0 for none).
template <class TileAt>
std::string TileLayer(int id, const std::string& name, const std::string& properties, TileAt tileAt) {
    std::string data;
    for (int row = 0; row < kMapHeight; ++row)
        for (int column = 0; column < kMapWidth; ++column) {
            if (!data.empty()) data += ",";
            data += std::to_string(tileAt(row, column));
        }
    return R"({"type": "tilelayer", "name": ")" + name + R"(", "id": )" + std::to_string(id) +
           R"(, "x": 0, "y": 0, "opacity": 1, "visible": true, "width": )" + std::to_string(kMapWidth) +
           R"(, "height": )" + std::to_string(kMapHeight) + R"(, "properties": [)" + properties + R"(], "data": [)" +
           data + "]}";
}

// The plank row on the layers the shipped maps use for planks, and a wall hanging from the top
// of the map to three tiles under the plank.
std::string PlankMap() {
    const std::string planks = TileLayer(1, "Platforms",
        R"({"name": "layer", "type": "string", "value": "Platform"}, {"name": "tag", "type": "string", "value": "Through"})",
        [](int row, int column) { return row == kPlankRow && column >= kPlankLeft && column <= kPlankRight ? kPlankTile : 0; });
    const std::string wall = TileLayer(2, "Ground", R"({"name": "layer", "type": "string", "value": "Ground"})",
        [](int row, int column) { return column == kWallColumn && row <= kPlankRow + 3 ? kStoneTile : 0; });
    return R"({"type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": false, "tilewidth": 72, "tileheight": 72,
        "width": )" + std::to_string(kMapWidth) + R"(, "height": )" + std::to_string(kMapHeight) + R"(,
        "tilesets": [{"firstgid": 1, "source": "../../Tilesets/Ground.tsj"}],
        "layers": [)" + wall + ", " + planks + "]}";
}

class EnemyOnShippedPlank : public testing_support::ShippedAssets {
protected:
    EnemyOnShippedPlank() {
        testing_support::LogCapture quiet;
        const engine::LayerTable& layers = world.Layers();
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->playerLayer = layers.GetMask({"Player"});
        game->enemyLayer = layers.GetMask({"Enemies"});
        game->groundLayer = layers.GetMask({"Ground", "Platform"});
        const engine::Object* map = engine::ImportTiledMap(world, engine::Json::parse(PlankMap()),
                                                           "LevelMap/Final Level/Plank.tmj", "Plank");
        if (map) world.Instantiate(*map, engine::Vec3{0, 0, 0}, engine::Quat{});
        // The hero far off, on a floor of its own, so the enemies only patrol.
        engine::Object* floor = world.CreateObject("Far floor");
        floor->SetLayer(layers.NameToLayer("Ground"));
        floor->GetTransform().SetPosition(engine::Vec3{-40, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider2D>()->size = {6, 1};
        hero = world.Instantiate(*engine::LoadTemplate(world, "Characters/Balanced"), engine::Vec3{-40, 0.7f, 0},
                                 engine::Quat{})
                   ->GetComponent<Player>();
        Frames(2);
        game->State = GameManager::GameState::Playing;
        hero->IPlay();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1 / 60.0f);
    }

    GameManager* game = nullptr;
    Player* hero = nullptr;
};

TEST_F(EnemyOnShippedPlank, AGroundedEnemyStandsOnThePlankAndTurnsAtItsWall) {
    struct Case {
        const char* enemy;
        float x;          // where it is placed: 0.4 from its middle to its side
        float feetAbove;  // over the plank's top
    };
    const Case cases[] = {
        {"Enemies/Swordsman", 5, 0},
        {"Enemies/Swordsman", 5, 1},
        {"Enemies/Swordsman", kWallFace - 1, 0},
        // Placed a little into the wall, as a point dropped by eye on the plank's end is.
        {"Enemies/Swordsman", kWallFace - 0.3f, 0},
        {"Enemies/Swordsman", kWallFace - 0.3f, 1},
        {"Enemies/Archer", kWallFace - 0.3f, 0},
        {"Enemies/Grenadier", kWallFace - 0.3f, 0},
        {"Enemies/Summoner", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enemy) + " placed at x " + std::to_string(c.x) + ", " + std::to_string(c.feetAbove) +
                     " over the plank");
        const engine::Object* templ = engine::LoadTemplate(world, c.enemy);
        ASSERT_NE(templ, nullptr);
        engine::Object* enemy = world.Instantiate(*templ, engine::Vec3{c.x, kPlankTop + c.feetAbove, 0}, engine::Quat{});
        float highest = -100, lowest = 100, rightmost = -100;
        for (int frame = 0; frame < 6 * 60; ++frame) {
            Frames(1);
            if (frame < 60) continue;  // it lands
            const engine::Vec3 at = enemy->GetTransform().Position();
            highest = std::fmax(highest, at.y);
            lowest = std::fmin(lowest, at.y);
            rightmost = std::fmax(rightmost, at.x);
        }
        EXPECT_LT(highest, kPlankTop + 0.05f) << "it rises off the plank";
        EXPECT_GT(lowest, kPlankTop - 0.05f) << "it sinks through the plank";
        EXPECT_LE(rightmost, std::fmax(c.x, kWallFace - 0.4f) + 0.01f) << "it walks into the wall";
        world.Destroy(enemy);
        Frames(1);
    }
}

}  // namespace
