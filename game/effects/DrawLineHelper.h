// Draws a path as a line through the active children of `Paths` (a platform's route, a
// pendulum's reach): laid once when the level starts, or kept in step every frame.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/data/Asset.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"

class DrawLineHelper : public engine::Behaviour {
public:
    /// The object whose active children are the waypoints, in order.
    engine::Ref<engine::Transform> Paths;
    std::vector<engine::Ref<engine::Transform>> objectLocalWaypoints;
    std::vector<engine::Vec3> localWaypoints;
    std::vector<engine::Vec3> globalWaypoints;
    /// Lay the line when it starts (width `lineWidth`, texture `lineMat` tiled along it).
    bool drawLine = true;
    float lineWidth = 0.1f;
    engine::Asset<engine::Sprite> lineMat;
    /// Its own line renderer when unset.
    engine::Ref<engine::LineRenderer> lineRen;
    /// The laid line goes back to its first point.
    bool closeLine = false;
    /// Follow moving waypoints every frame; otherwise the component goes once the line is laid.
    bool updateOnPlay = false;

protected:
    void Start() override;
    void Update() override;

private:
    void Lay();
};
