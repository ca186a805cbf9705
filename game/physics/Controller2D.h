// Moves an actor by a displacement clipped against level geometry: walls, floors, ceilings,
// slopes up and down, and one-way platforms tagged "Through".
#pragma once

#include <cstdint>

#include "contracts/IController2D.h"
#include "engine/Vector.h"
#include "physics/ControllerHit.h"
#include "physics/RaycastController.h"

class Controller2D : public RaycastController, public IController2D {
public:
    /// What the last move touched.
    struct CollisionInfo {
        bool above = false, below = false;
        bool left = false, right = false;
        /// The last blocking hit of the sideways or vertical pass.
        ControllerHit ClosestHit;
        bool climbingSlope = false;
        bool descendingSlope = false;
        float slopeAngle = 0, slopeAngleOld = 0;
        /// The displacement asked for at the start of the move.
        engine::Vec3 velocityOld;
        /// Direction of the last non-zero sideways displacement, +1 or -1.
        int faceDir = 0;
        bool fallingThroughPlatform = false;

        /// Clears the contacts and slope flags and moves the slope angle into slopeAngleOld.
        void Reset();
    };

    float maxClimbAngle = 80;
    float maxDescendAngle = 80;
    float checkGroundAheadLength = 0.35f;
    CollisionInfo collisions;
    /// Directional input of the last move; a y of -1 means down is held.
    engine::Vec2 playerInput;
    /// When false, moves pass through geometry (slope descent still runs).
    bool HandlePhysic = true;
    /// The frame in which a moving platform last carried this actor riding on top (frame numbers
    /// start at 1; 0: never), so an actor standing across two platforms is carried once a frame.
    std::uint64_t carriedInFrame = 0;

    /// Moves by `velocity` (this step's displacement) with no directional input.
    void Move(engine::Vec3 velocity, bool standingOnPlatform = false);
    /// Moves by `velocity`; `input.y` of -1 drops through one-way platforms; a carried actor
    /// (`standingOnPlatform`) always counts as grounded.
    void Move(engine::Vec3 velocity, engine::Vec2 input, bool standingOnPlatform = false);
    /// True when there is ground just below the front bottom corner of the last move.
    bool isGrounedAhead(bool isFacingRight) const override;
    void MoveBy(engine::Vec3 displacement) override { Move(displacement); }
    Contacts Touching() const override {
        return {collisions.above, collisions.below, collisions.left, collisions.right};
    }
    void SetHandlePhysic(bool handle) override { HandlePhysic = handle; }
    void SetFaceDir(int direction) override { collisions.faceDir = direction; }
    /// Ends a drop through one-way platforms (called by name 0.1 s after it starts).
    void ResetFallingThroughPlatform();

    /// Clips the sideways displacement at walls and starts slope climbs.
    void HorizontalCollisions(engine::Vec3& velocity);
    /// Clips the vertical displacement at floors and ceilings, one-way platforms included.
    void VerticalCollisions(engine::Vec3& velocity);
    /// Turns a sideways displacement into one along a rising slope of `slopeAngle` degrees.
    void ClimbSlope(engine::Vec3& velocity, float slopeAngle);
    /// Bends a falling displacement down along a slope that falls away ahead.
    void DescendSlope(engine::Vec3& velocity);

protected:
    void Start() override;

private:
    /// Decides whether a vertical hit on a one-way platform lets the actor pass.
    bool PassesThrough(const engine::RaycastHit2D& hit, float directionY);
    /// After a climb, stops at the start of the next slope when its angle differs.
    void ClipAtSlopeChange(engine::Vec3& velocity);
};
