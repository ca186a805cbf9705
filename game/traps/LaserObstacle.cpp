// The beam is cast again every frame, so moving mirrors and the hero change it at once.
#include "traps/LaserObstacle.h"

#include <algorithm>
#include <cmath>

#include "contracts/ICanTakeDamage.h"
#include "contracts/IPlayer.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"
#include "gameflow/GameManager.h"

namespace {
// Each frame Update casts the beam anew, either straight from startPoint to endPoint or bouncing
// from surface to surface by means of Reflected. Both ways hand every segment's end to SetPoint,
// which extends the line and places that segment's spark, and every hit to HurtIfHero. Awake must
// have run first, as it creates the line renderer and the pool of sparks they draw with.
engine::Vec2 Reflected(engine::Vec2 direction, engine::Vec2 normal) {
    const float along = direction.x * normal.x + direction.y * normal.y;
    return {direction.x - 2 * along * normal.x, direction.y - 2 * along * normal.y};
}
}  // namespace

void LaserObstacle::Awake() {
    if (!startPoint) engine::Log::Error(GetObject().Name() + ": LaserObstacle has no startPoint", &GetObject());
    if (type == Type::Normal && !endPoint)
        engine::Log::Error(GetObject().Name() + ": a Normal LaserObstacle has no endPoint", &GetObject());
    if (numberReflect < 1) {
        engine::Log::Warning(GetObject().Name() + ": LaserObstacle numberReflect " + std::to_string(numberReflect) +
                                 " is below 1; it draws one segment",
                             &GetObject());
        numberReflect = 1;
    }
    lineRen = GetComponent<engine::LineRenderer>();
    if (!lineRen) lineRen = GetObject().AddComponent<engine::LineRenderer>();
    lineRen->useWorldSpace = true;
    lineRen->startWidth = lineRen->endWidth = lineWidth;
    lineRen->cornerVertices = lineCorner;
    lineRen->texture = lineMat;
    lineRen->textureMode = engine::LineTextureMode::Tile;
    // drawLine hides only the line; the casts, and with them the damage, go on.
    lineRen->SetEnabled(drawLine);
    lineRen->SetPositionCount(0);
    if (!laserContactFX) return;
    // Each spark shows once the beam touches something at its segment's end.
    for (int i = 0; i < numberReflect; ++i) {
        engine::Object* fx = GetWorld().Instantiate(*laserContactFX, GetTransform().Position(),
                                                    laserContactFX->GetTransform().Rotation(), &GetTransform());
        if (fx) fx->SetActive(false);
        // One entry per possible segment, added even when no spark was created, so that indexes
        // keep matching segments.
        contactFXList.emplace_back(fx);
    }
}

void LaserObstacle::Update() {
    if (!startPoint) return;
    if (type == Type::Normal) CastStraight();
    else CastReflecting();
}

void LaserObstacle::SetPoint(int k, engine::Vec2 point, bool contact) {
    // Segments are set in order from k = 1. Sizing the line to k + 1 points each time also drops
    // points left over from a longer beam of the frame before.
    lineRen->SetPositionCount(k + 1);
    const float z = offsetLineZ;
    lineRen->SetPosition(0, {startPoint->Position().x, startPoint->Position().y, z});
    lineRen->SetPosition(k, {point.x, point.y, z});
    // Point 0 is the start and has no spark, so point 1 uses spark 0. A k of 0 would wrap to a
    // huge index and be turned away by the size check.
    const size_t fx = static_cast<size_t>(k - 1);
    if (fx >= contactFXList.size() || !contactFXList[fx]) return;
    engine::Object& effect = *contactFXList[fx];
    // The spark keeps its own depth, while the line is drawn at offsetLineZ.
    const float fxZ = effect.GetTransform().Position().z;
    effect.GetTransform().SetPosition({point.x, point.y, fxZ});
    effect.SetActive(contact);
}

void LaserObstacle::HurtIfHero(const engine::RaycastHit2D& hit) {
    const GameManager* game = GameManager::Instance.Get();
    IPlayer* player = game ? game->Player() : nullptr;
    // Only the GameManager's current player is hurt; whatever else the beam strikes merely ends or
    // reflects it.
    if (!player || hit.object != &player->GetObject()) return;
    if (auto* body = dynamic_cast<ICanTakeDamage*>(player))
        body->TakeDamage(damage, {0, 0}, &GetObject(), {hit.point.x, hit.point.y, 0});
    SoundManager::PlaySfx(soundKillPlayer);
}

void LaserObstacle::CastStraight() {
    if (!endPoint) return;
    // Solid things only: an invisible trigger zone (a checkpoint, a pick-up) does not stop light.
    const engine::QueryFilter solids(engine::LayerTable::DefaultQueryMask(), false);
    const engine::RaycastHit2D hit = GetWorld().GetSystem<engine::Physics2D>().Linecast(
        startPoint->Position().XY(), endPoint->Position().XY(), solids);
    if (hit) {
        SetPoint(1, hit.point, true);
        HurtIfHero(hit);
    } else {
        // An unblocked straight beam still counts its end point as a contact, so the spark shows
        // there.
        SetPoint(1, endPoint->Position().XY(), true);
    }
}

void LaserObstacle::CastReflecting() {
    engine::Physics2D& physics = GetWorld().GetSystem<engine::Physics2D>();
    engine::Vec2 origin = startPoint->Position().XY();
    engine::Vec2 direction = startPoint->Up().XY().Normalized();
    float remaining = laserLength;
    for (int k = 1;; ++k) {
        // The hero is struck only if reflectLayer includes its layer, on reflected segments as
        // well as on the first.
        const engine::RaycastHit2D hit = physics.Raycast(origin, direction, remaining, reflectLayer);
        if (!hit) {
            SetPoint(k, origin + direction * remaining, false);
            return;
        }
        HurtIfHero(hit);
        SetPoint(k, hit.point, true);
        // A cast that starts inside a surface has no way out: the beam ends where it is.
        if (hit.distance <= 0 || k >= numberReflect) return;
        // A beam travelling (0.6, -0.8) onto a floor with normal (0, 1) leaves as (0.6, 0.8).
        // Normalizing again keeps rounding from building up over many bounces.
        direction = Reflected(direction, hit.normal).Normalized();
        // The small step off the surface keeps the next cast from starting on it, where a hit at
        // distance 0 would end the beam.
        origin = hit.point + direction * kReflectGap;
        // laserLength is shared by all segments: a beam of 10 that hits after 4 has 6 left.
        remaining -= hit.distance;
        if (remaining <= 0) return;
    }
}

ENGINE_ENUM(LaserObstacle::Type, Normal, Reflect);

ENGINE_CLASS(LaserObstacle, engine::Behaviour) {
    FIELD(type);
    FIELD(laserLength);
    FIELD(numberReflect);
    FIELD(laserContactFX);
    FIELD(startPoint);
    FIELD(endPoint);
    FIELD(reflectLayer);
    FIELD(damage);
    FIELD(soundKillPlayer);
    FIELD(drawLine);
    FIELD(lineWidth);
    FIELD(lineCorner);
    FIELD(lineMat);
    FIELD(offsetLineZ);
    // One more than the number of segments drawn, so 2 for a straight beam, and 0 before the line
    // exists.
    VALUE(points, [](const LaserObstacle& l) { return l.lineRen ? l.lineRen->PositionCount() : 0; });
}
