// Dark rooms: the overlay's start, its fades on the hero's entry and exit, a fade that turns
// around from where it is, the tile layer when there is no sprite, and the "Top" sorting layer.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/TileLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "triggers/DarkRoomTrigger.h"
#include "game/triggers/TriggerWorld.h"

namespace {

using namespace trigger_test;

class DarkRoomLevel : public TriggerWorld {
protected:
    // The room gets exactly one drawable, a tile layer or a sprite, and its settings are complete
    // before Build runs. The hero starts at x = -10, well outside the area around the origin.
    DarkRoomTrigger* Place(DarkRoomTrigger::Type type, bool overPlayer, bool tiles = false) {
        engine::Object* o = Area("Room", {0, 0}, {4, 4});
        if (tiles) o->AddComponent<engine::TileLayer>();
        else o->AddComponent<engine::SpriteRenderer>();
        auto* room = o->AddComponent<DarkRoomTrigger>();
        room->type = type;
        room->overPlayer = overPlayer;
        Build({-10, 0});
        return room;
    }
    // The sprite is looked up first; without one the tile layer is dereferenced unchecked, so the
    // room must carry one of the two, as Place ensures.
    static float Alpha(const DarkRoomTrigger& room) {
        if (const auto* s = room.GetComponent<engine::SpriteRenderer>()) return s->color.a;
        return room.GetComponent<engine::TileLayer>()->color.a;
    }
};

struct RoomCase {
    const char* name;
    DarkRoomTrigger::Type type;
    bool tiles;
    // `atStart` is also the alpha expected again once the hero has left.
    float atStart, inside;
};

class DarkRoomFades : public DarkRoomLevel, public testing::WithParamInterface<RoomCase> {};

// The exact comparisons need finished fades, hence 0.6 s after each move. ToTransparent runs 1, 0,
// 1 and ToFill runs 0, 1, 0.
TEST_P(DarkRoomFades, ClearOrFillWhileTheHeroIsInside) {
    const RoomCase& c = GetParam();
    DarkRoomTrigger* room = Place(c.type, false, c.tiles);
    EXPECT_FLOAT_EQ(Alpha(*room), c.atStart);
    MoveHero({0, 0});
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Alpha(*room), c.inside);
    MoveHero({-10, 0});
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Alpha(*room), c.atStart);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DarkRoomFades,
    testing::Values(RoomCase{"ToTransparentSprite", DarkRoomTrigger::Type::ToTransparent, false, 1, 0},
                    RoomCase{"ToFillSprite", DarkRoomTrigger::Type::ToFill, false, 0, 1},
                    RoomCase{"ToTransparentTiles", DarkRoomTrigger::Type::ToTransparent, true, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DarkRoomLevel, LeavingMidFadeTurnsBackFromTheCurrentColour) {
    DarkRoomTrigger* room = Place(DarkRoomTrigger::Type::ToTransparent, false);
    MoveHero({0, 0}, 1);
    Seconds(0.25f);
    const float midway = Alpha(*room);
    // The reading must lie clear of both ends, otherwise the checks below could not tell a
    // turn-around from a restart at 0 or 1.
    ASSERT_GT(midway, 0.2f);
    ASSERT_LT(midway, 0.8f);
    MoveHero({-10, 0}, 1);
    // Restarting from the fully clear colour would give 0, at least 0.2 away from `midway` and far
    // outside the 0.05 tolerance.
    EXPECT_NEAR(Alpha(*room), midway, 0.05f) << "no jump back to a full colour";
    Seconds(0.1f);
    EXPECT_GT(Alpha(*room), midway) << "the entry fade was stopped; the exit fade darkens";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Alpha(*room), 1);
}

TEST_F(DarkRoomLevel, TheOverlayDrawsBelowOrAboveTheHero) {
    DarkRoomTrigger* under = Place(DarkRoomTrigger::Type::ToFill, false);
    engine::Object* o = Area("Cellar", {20, 0}, {4, 4});
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    o->AddComponent<DarkRoomTrigger>()->overPlayer = true;
    // The cellar is added after Place has already called Build, so a frame runs before its sprite
    // is read.
    Frames(1);
    EXPECT_EQ(under->GetComponent<engine::SpriteRenderer>()->sortingLayer, "Default");
    EXPECT_EQ(sprite->sortingLayer, "Top");
    EXPECT_EQ(sprite->sortingOrder, -10);
    // Both overlays share one sorting order; `overPlayer` changes only the layer.
    EXPECT_EQ(under->GetComponent<engine::SpriteRenderer>()->sortingOrder, -10);
}

}  // namespace
