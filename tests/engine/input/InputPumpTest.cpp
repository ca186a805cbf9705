// The one event pump: listeners such as the window get every event after the input states.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/Device.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"

namespace {

SDL_Event OfType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event SpaceDown() {
    SDL_Event e = OfType(SDL_KEYDOWN);
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    return e;
}

class InputPump : public testing::Test {
protected:
    void SetUp() override { engine::Device::Reset(); }
    // The quit request lives in static Device state and outlasts the fixture's world, so it is
    // cleared afterwards too and cannot reach whatever test runs next.
    void TearDown() override { engine::Device::Reset(); }
    void Frame() { world.Step(1 / 60.0f); }

    engine::World world;
    engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
};

TEST_F(InputPump, ListenersSeeEventsAfterTheInputStateTookThem) {
    std::vector<Uint32> seen;
    bool spaceAlreadyPressed = false;
    input.AddEventListener([&](const SDL_Event& e) {
        seen.push_back(e.type);
        // Asks the input system from inside the callback: the answer is true only if the key state
        // was updated before the listener was called.
        if (e.type == SDL_KEYDOWN) spaceAlreadyPressed = input.KeyPressed(engine::KeyCode::Space);
    });
    input.QueueEvent(OfType(SDL_WINDOWEVENT));
    input.QueueEvent(SpaceDown());
    Frame();
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_WINDOWEVENT, SDL_KEYDOWN}));
    EXPECT_TRUE(spaceAlreadyPressed);
    Frame();
    EXPECT_EQ(seen.size(), 2u) << "queued events are delivered once";
}

TEST_F(InputPump, ListenerMayRemoveItselfAndQueueForTheNextFrame) {
    int calls = 0, other = 0;
    int id = 0;
    // id is captured by reference because its value is assigned after AddEventListener returns,
    // which is still before the first event is delivered.
    id = input.AddEventListener([&](const SDL_Event&) {
        ++calls;
        input.RemoveEventListener(id);
        input.QueueEvent(OfType(SDL_USEREVENT));
    });
    input.AddEventListener([&](const SDL_Event&) { ++other; });
    // Two events in one frame show that removal takes effect at once: the first listener gets the
    // first event and not the second, while the other gets both. The event queued from the
    // callback then raises other from 2 to 3.
    input.QueueEvent(OfType(SDL_USEREVENT));
    input.QueueEvent(OfType(SDL_USEREVENT));
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 2);
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 3) << "the event queued from inside the pump arrives a frame later";
}

TEST_F(InputPump, ReadsSdlEventsWhenTheEventSystemRuns) {
    // SDL's event queue must be running for SDL_PushEvent to work; the other tests bypass it
    // through QueueEvent. The matching SDL_QuitSubSystem call below balances this one.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event down = SpaceDown();
    SDL_PushEvent(&down);
    Frame();
    EXPECT_TRUE(input.KeyPressed(engine::KeyCode::Space));
    SDL_Event quit = OfType(SDL_QUIT);
    SDL_PushEvent(&quit);
    Frame();
    EXPECT_TRUE(engine::Device::QuitRequested());
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
