// The two timers of the jump helpers.
#include "player/JumpAssist.h"

#include <algorithm>

// Tracks time since the ground and the life of a buffered press. Step must follow the move: a
// landing spends the waiting press before its timer is reduced, and the ground resets the coyote
// clock that Jumped blocks.
bool JumpAssist::Step(bool grounded, float dt) {
    const bool landed = grounded && !wasGrounded_;
    wasGrounded_ = grounded;
    if (grounded) {
        sinceGrounded_ = 0;
        jumpedSinceGround_ = false;
        if (landed && bufferLeft_ > 0) {
            bufferLeft_ = 0;
            return true;
        }
    } else {
        sinceGrounded_ += dt;
    }
    bufferLeft_ = std::max(0.0f, bufferLeft_ - dt);
    return false;
}

void JumpAssist::Buffer() {
    if (buffer) bufferLeft_ = kBufferTime;
}

bool JumpAssist::CoyoteAllowed() const {
    return coyote && !jumpedSinceGround_ && sinceGrounded_ > 0 && sinceGrounded_ <= kCoyoteTime;
}

void JumpAssist::Jumped() { jumpedSinceGround_ = true; }
