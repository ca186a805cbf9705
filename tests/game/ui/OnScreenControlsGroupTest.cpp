// The touch controls keep fading whatever group they are given, even after theirs is removed.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/OnScreenControls.h"

namespace {

TEST(OnScreenControlsGroup, ARemovedGroupIsReplacedNotWrittenThrough) {
    engine::World world;
    engine::Object* root = world.CreateObject("Controller");
    root->AddComponent<OnScreenControls>();
    world.Step(1 / 60.0f);
    world.Destroy(root->GetComponent<engine::CanvasGroup>());
    world.Step(1 / 60.0f);  // the old group is gone: writing to it would touch freed memory

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_RIGHT;
    world.GetSystem<engine::InputSystem>().QueueEvent(key);
    for (int i = 0; i < 60; ++i) world.Step(1 / 60.0f);
    const engine::CanvasGroup* group = root->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "the controls take a new group";
    EXPECT_FLOAT_EQ(group->alpha, 0) << "and fade it out on a key";
    EXPECT_FALSE(group->blocksRaycasts);
}

}  // namespace
