// What physics hands to game code: hit records and the trigger and collision callbacks.
//
// Callbacks reach every component of the collider's own object that implements the handler,
// disabled ones included (like by-name messages), but nothing while that object is inactive.
// A collider on a child object reports to the child's components only, never to the parent
// that carries the rigid body. The pointers in a callback or hit are valid for the current
// frame; keep a Ref to hold on to anything longer.
#pragma once

#include "engine/Vector.h"

namespace engine {

class Collider2D;
class Object;
class Rigidbody2D;

/// One query hit: which collider, where, and how far along the cast.
struct RaycastHit2D {
    Collider2D* collider = nullptr;  ///< Null when nothing was hit.
    Object* object = nullptr;        ///< The collider's object.
    Vec2 point;                      ///< Entry point; the origin for casts starting inside.
    Vec2 normal;                     ///< Surface normal; minus the direction for casts starting inside.
    float distance = 0;              ///< Along the cast; 0 for overlaps and casts starting inside.
    float fraction = 0;              ///< distance / cast length.
    explicit operator bool() const { return collider != nullptr; }
};

/// A contact between two solid colliders, seen from one of them.
struct Collision2D {
    Collider2D* collider = nullptr;       ///< The other collider.
    Collider2D* otherCollider = nullptr;  ///< The receiver's own collider.
    Rigidbody2D* rigidbody = nullptr;     ///< The other collider's body, if any.
    Vec2 point;                           ///< A contact point in world space.
    Vec2 normal;                          ///< Points from the other collider towards the receiver.
    Vec2 relativeVelocity;                ///< Other body's velocity minus the receiver's.
};

/// Implemented by behaviours that want trigger overlaps of their object's colliders.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    /// First physics step in which the pair overlaps.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    /// Every later physics step while the pair still overlaps.
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    /// First physics step after the pair stopped overlapping or stopped being eligible.
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

/// Implemented by behaviours that want contacts between solid colliders.
class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace engine
