// What moving platforms share: finding the actors they carry or push this frame and moving them
// through their own collision controllers, before or after the platform itself moves.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "physics/Controller2D.h"
#include "physics/RaycastController.h"

namespace engine {
struct RaycastHit2D;
}

class PassengerCarrier : public RaycastController {
public:
    /// One passenger's move in this frame.
    struct PassengerMovement {
        engine::Ref<engine::Transform> transform;
        engine::Vec3 velocity;  ///< The displacement to give it.
        bool standingOnPlatform = false;  ///< It counts as grounded after the move.
        bool moveBeforePlatform = false;  ///< Moved before the platform moves, else after.

        PassengerMovement(engine::Ref<engine::Transform> transform, engine::Vec3 velocity, bool standingOnPlatform,
                          bool moveBeforePlatform)
            : transform(transform),
              velocity(velocity),
              standingOnPlatform(standingOnPlatform),
              moveBeforePlatform(moveBeforePlatform) {}
    };

    /// Layers whose objects are carried or pushed.
    engine::LayerMask passengerMask;
    /// This frame's moves, rebuilt by CalculatePassengerMovement.
    std::vector<PassengerMovement> passengerMovement;
    /// Each passenger's controller, looked up once per transform for the life of the platform.
    std::unordered_map<std::uint64_t, engine::Ref<Controller2D>> passengerDictionary;
    /// Something was carried or pushed in the current frame.
    bool isStanding = false;

    /// Finds the passengers a displacement `velocity` of the platform meets: those it pushes
    /// vertically, those it pushes sideways, then those riding on top of a platform moving down
    /// or sideways. Each passenger is moved once. Returns whether any was found.
    bool CalculatePassengerMovement(engine::Vec3 velocity);
    /// Moves the passengers of this frame whose `moveBeforePlatform` equals `beforeMovePlatform`.
    void MovePassengers(bool beforeMovePlatform);
    /// Moves the platform by `displacement` together with whoever rides on it or is pushed by it,
    /// as a moving platform moves itself (used by owners that move it from outside, a pulley).
    void MoveWithPassengers(engine::Vec3 displacement);

protected:
    /// Spreads enough passenger rays over the platform that no passenger fits between two.
    void Start() override;
    /// Moves the early passengers, translates the platform by `velocity` in world space, then
    /// moves the riders.
    void CarryAndMove(engine::Vec3 velocity);

private:
    /// The first hit along the ray on a passenger layer that is not this platform itself.
    engine::RaycastHit2D FirstHit(engine::Vec2 origin, engine::Vec2 direction, float length) const;
    /// Adds a move for the hit's object unless it was moved already or the hit lies at distance 0.
    bool Take(const engine::RaycastHit2D& hit, engine::Vec3 push, bool standing, bool before,
              std::vector<const engine::Object*>& moved);
    Controller2D* ControllerOf(engine::Transform& passenger);
};
