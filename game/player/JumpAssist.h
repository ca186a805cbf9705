// Coyote time (a jump just after running off a ledge still counts as from the ground) and jump
// buffering (a press just before landing jumps on landing). Both off unless the player turns them
// on in the settings, so by default the hero jumps exactly as designed.
#pragma once

class JumpAssist {
public:
    /// Seconds after leaving the ground that a jump still counts as from it.
    static constexpr float kCoyoteTime = 0.1f;
    /// Seconds a press in the air waits for the landing.
    static constexpr float kBufferTime = 0.12f;

    bool coyote = false;
    bool buffer = false;

    /// Once a frame after the move; true when a waiting press should jump now (just landed).
    bool Step(bool grounded, float dt);
    /// A press in the air with no jump left: kept for the landing, when buffering is on.
    void Buffer();
    /// True while an airborne hero that left the ground without jumping may still jump from it.
    bool CoyoteAllowed() const;
    /// A jump was made: no coyote jump until the next landing.
    void Jumped();

private:
    float sinceGrounded_ = 1e9f;
    float bufferLeft_ = 0;
    bool wasGrounded_ = false;
    bool jumpedSinceGround_ = false;
};
