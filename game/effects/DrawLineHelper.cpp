// Points sit 0.1 nearer the camera than their waypoints, so the line shows over what it joins.
#include "effects/DrawLineHelper.h"

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {
constexpr engine::Vec3 kTowardsCamera{0, 0, -0.1f};
}

// Reads the waypoints from the active children of Paths, in child order, and refills all three
// lists from nothing, so entries stored beforehand do not survive. Without Paths the lists stay
// empty and Lay leaves no points.
void DrawLineHelper::Start() {
    objectLocalWaypoints.clear();
    localWaypoints.clear();
    globalWaypoints.clear();
    if (const engine::Transform* paths = Paths.Get()) {
        for (engine::Transform* child : paths->Children()) {
            if (!child->GetObject().ActiveSelf()) continue;
            objectLocalWaypoints.emplace_back(child);
            localWaypoints.push_back(child->LocalPosition());
            globalWaypoints.push_back(child->Position());
        }
    }
    if (!lineRen) lineRen = GetComponent<engine::LineRenderer>();
    if (drawLine) Lay();
    // The points live in the line renderer, so a laid line outlasts this component. This has to
    // come after Lay.
    if (!updateOnPlay) GetWorld().Destroy(this);
}

void DrawLineHelper::Lay() {
    engine::LineRenderer* line = lineRen.Get();
    if (!line) return;
    line->useWorldSpace = true;
    line->startWidth = line->endWidth = lineWidth;
    if (!lineMat.path.empty()) line->texture = lineMat;
    line->textureMode = engine::LineTextureMode::Tile;
    // Cleared before the count is tested, so with fewer than two waypoints the renderer ends up
    // empty and keeps no old points.
    line->positions.clear();
    if (globalWaypoints.size() < 2) return;
    for (const engine::Vec3& p : globalWaypoints) line->positions.push_back(p + kTowardsCamera);
    // Waypoints A, B, C give the four points A, B, C, A.
    if (closeLine) line->positions.push_back(globalWaypoints.front() + kTowardsCamera);
}

void DrawLineHelper::Update() {
    engine::LineRenderer* line = lineRen.Get();
    if (!line || !updateOnPlay) return;  // a laid line stays as it is until the removal
    std::vector<engine::Vec3> points;
    // A waypoint that was destroyed or is hidden, itself or through a parent, is passed over for
    // this frame; a hidden one counts again once shown.
    for (const engine::Ref<engine::Transform>& w : objectLocalWaypoints)
        if (const engine::Transform* t = w.Get(); t && t->GetObject().ActiveInHierarchy()) points.push_back(t->Position() + kTowardsCamera);
    if (points.size() < 2) points.clear();
    line->positions = std::move(points);
}

ENGINE_CLASS(DrawLineHelper, engine::Behaviour) {
    FIELD(Paths);
    FIELD(objectLocalWaypoints);
    FIELD(localWaypoints);
    FIELD(globalWaypoints);
    FIELD(drawLine);
    FIELD(lineWidth);
    FIELD(lineMat);
    FIELD(lineRen);
    FIELD(closeLine);
    FIELD(updateOnPlay);
}
