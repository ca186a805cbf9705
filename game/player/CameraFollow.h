// The gameplay camera: follows the hero through a focus area with look-ahead, limits and zoom.
#pragma once

#include "contracts/ICameraFollow.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class Camera;
}
class Player;

class CameraFollow : public ICameraFollow {
public:
    /// A box resting on the hero's feet that moves only when the hero pushes past its edges.
    struct FocusArea {
        engine::Vec2 centre;
        /// The shift applied in the last update.
        engine::Vec2 velocity;
        float left = 0, right = 0, top = 0, bottom = 0;

        FocusArea() = default;
        /// Centred on `bounds` horizontally, standing on its bottom edge.
        FocusArea(const engine::Bounds2D& bounds, engine::Vec2 size);
        /// Shifts the box just enough to contain `bounds` again.
        void Update(const engine::Bounds2D& bounds);
    };

    static engine::Ref<CameraFollow> Instance;

    float limitLeft = -6, limitRight = 1000, limitDown = -3, limitUp = 1000;
    float verticalOffset = 0;
    float lookAheadDstX = 0;
    float lookSmoothTimeX = 0;
    float verticalSmoothTime = 0;
    engine::Vec2 focusAreaSize;
    /// The visible area's current world limits; look points and dialogs move them.
    engine::Vec2 _min, _max;
    /// False while a look point or a dialog drives the camera.
    bool isFollowing = false;
    FocusArea focusArea;
    float currentLookAheadX = 0, targetLookAheadX = 0, lookAheadDirX = 0;
    bool allowAutoZoomIn = false;
    float timeDelay = 3;
    float speed = 10;
    float minPercent = 80;
    float maxSize = 0, minSize = 0;
    float timeCounting = 0;
    float zoomSpeed = 1;
    bool isZooming = false;
    float ZoomSize = 0;
    engine::Ref<engine::Camera> camera;
    /// When true the hero calls DoFollowPlayer after its move instead of the camera itself.
    bool manualControl = false;

    /// One follow step: focus area, look-ahead, zoom, smoothing, limits.
    void DoFollowPlayer();
    /// Zooms toward `value` at zoomSpeed until ZoomOut.
    void ZoomIn(float value);
    /// Ends a zoom-zone request; the view returns to its normal size.
    void ZoomOut();
    /// Half the visible width of the main camera.
    float CameraHalfWidth() const;
    /// Sets the world limits (and the current ones) to `area`, e.g. a level's extent.
    void SetLimits(const engine::Bounds2D& area) override;
    bool IsFollowing() const override { return isFollowing; }
    void SetFollowing(bool following) override { isFollowing = following; }
    void SetLeftLimit(float x) override { _min.x = x; }
    void SetRightLimit(float x) override { _max.x = x; }
    float LeftLimit() const override { return _min.x; }
    float RightLimit() const override { return _max.x; }
    float ViewHalfWidth() const override { return CameraHalfWidth(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// The main camera, or this object's camera when none draws.
    engine::Camera* ViewCamera() const;
    /// Where the look-ahead heads; called only for a hero with a controller.
    void UpdateLookAhead(const Player& hero);
    void UpdateZoom();

    float smoothLookVelocityX_ = 0;
    float smoothVelocityY_ = 0;
};
