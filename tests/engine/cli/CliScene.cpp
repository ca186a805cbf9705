// The command-line test scene and its walker.
#include "CliScene.h"

#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace cli_test {

// Gives CliWalker its reflected members and its movement, and builds the scene that CliRun plays.
// Trace expressions such as CliWalker.padA use the field names registered here, and the Ok button
// reaches Clicked by its registered name, so renaming a member means changing those strings too.
ENGINE_CLASS(CliWalker, engine::Behaviour) {
    FIELD(speed);
    FIELD(jumpHeight);
    FIELD(timeToApex);
    FIELD(verticalSpeed);
    FIELD(jitter);
    FIELD(clicks);
    FIELD(padA);
    FIELD(grounded);
    METHOD(Clicked);
}

void CliWalker::Update() {
    using engine::KeyCode;
    const float dt = engine::Time::DeltaTime();
    // Rising h in time t needs a gravity of 2h/t² and a take-off speed of gravity times t: 3 units
    // in 0.4 s give 37.5 and 15.
    const float gravity = 2 * jumpHeight / (timeToApex * timeToApex);
    auto& transform = GetObject().GetTransform();
    engine::Vec3 p = transform.LocalPosition();
    if (engine::Input::KeyHeld(KeyCode::RightArrow)) p.x += speed * dt;
    if (engine::Input::KeyHeld(KeyCode::LeftArrow)) p.x -= speed * dt;
    if (grounded && engine::Input::KeyPressed(KeyCode::Space)) {
        verticalSpeed = gravity * timeToApex;
        grounded = false;
    }
    if (!grounded) {
        // Exact for constant gravity, so the apex lands on the frame it is due.
        p.y += verticalSpeed * dt - gravity * dt * dt / 2;
        // The speed is lowered only after the move, because the formula above expects the speed at
        // the start of the frame.
        verticalSpeed -= gravity * dt;
        if (p.y <= 0) {
            p.y = 0;
            verticalSpeed = 0;
            grounded = true;
        }
    }
    transform.SetLocalPosition(p);
    // One number is drawn per update whatever the input, so key presses do not shift the random
    // sequence.
    jitter += engine::Random::Range(-1.0f, 1.0f) * dt;
    padA = GetWorld().GetSystem<engine::InputSystem>().PadHeld(engine::PadButton::A);
}

void CliRun::BuildScene(engine::World& world) {
    engine::Device::SetScreenSize(1280, 720);
    auto* hero = world.CreateObject("Hero")->AddComponent<CliWalker>();
    auto* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* panel = world.CreateObject("Panel", &canvas->GetTransform());
    panel->AddComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1}, {0.5f, 0.5f});
    panel->GetComponent<engine::RectTransform>()->sizeDelta = {0, 0};
    auto* ok = world.CreateObject("Ok", &panel->GetTransform());
    auto* rect = ok->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 1}, {0, 1}, {0, 1});
    rect->anchoredPosition = {100, -100};
    rect->sizeDelta = {200, 100};
    ok->AddComponent<engine::Image>();
    ok->AddComponent<engine::Button>()->onClick.push_back({&hero->GetObject(), "Clicked", "", {}});
}

}  // namespace cli_test
