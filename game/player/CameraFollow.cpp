// Camera follow step, idle zoom and zoom-zone requests of the gameplay camera.
#include "player/CameraFollow.h"

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "gameflow/GameManager.h"
#include "physics/Controller2D.h"
#include "player/Player.h"

namespace {

// Keeps the hero in view and sets the zoom. Update only measures the time without input; the
// follow step runs from LateUpdate, or from a direct call to DoFollowPlayer when manualControl is
// set. In that step the hero's bounds push the focus area, the area's shift steers the look-ahead,
// and the smoothed position is clamped to _min and _max. Other code takes the camera over by
// clearing isFollowing.
constexpr float kCameraDepth = -10;
// Share of the remaining look-ahead distance taken per eased frame.
constexpr float kLookAheadEase = 0.25f;

// The scene's hero, reached through the flow manager; null without either.
Player* Hero() {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? dynamic_cast<Player*>(manager->Player()) : nullptr;
}

// The hero's collider bounds; false when it has no controller or collider yet.
bool BoundsOf(const Player& hero, engine::Bounds2D& out) {
    const Controller2D* controller = hero.controller.Get();
    engine::BoxCollider2D* box = controller ? controller->boxcollider.Get() : nullptr;
    // Passing this check also means that the hero has a controller, which UpdateLookAhead uses
    // without a check of its own.
    if (!box) return false;
    out = box->Bounds();
    return true;
}

// How far the span [low, high] of an area must move along one axis to take in [min, max].
float ShiftToReach(float min, float max, float low, float high) {
    // An area of [0, 3] with the hero at [2.5, 3.5] moves by 0.5; a hero inside it gives 0.
    if (min < low) return min - low;
    if (max > high) return max - high;
    return 0;
}

// Keeps the view inside [low, high]; a view larger than the limits is centred between them.
float ClampView(float value, float low, float high) {
    // Limits of 0 and 10 with a half width of 8 arrive here as 8 and 2, and the view settles at 5.
    if (low > high) return (low + high) / 2;
    return engine::Mathf::Clamp(value, low, high);
}

}  // namespace

engine::Ref<CameraFollow> CameraFollow::Instance;

CameraFollow::FocusArea::FocusArea(const engine::Bounds2D& bounds, engine::Vec2 size) {
    left = bounds.Center().x - size.x / 2;
    right = bounds.Center().x + size.x / 2;
    bottom = bounds.min.y;
    top = bounds.min.y + size.y;
    velocity = {0, 0};
    centre = {(left + right) / 2, (top + bottom) / 2};
}

void CameraFollow::FocusArea::Update(const engine::Bounds2D& bounds) {
    const float shiftX = ShiftToReach(bounds.min.x, bounds.max.x, left, right);
    // Both edges take the same shift, so the area keeps its size.
    left += shiftX;
    right += shiftX;
    const float shiftY = ShiftToReach(bounds.min.y, bounds.max.y, bottom, top);
    top += shiftY;
    bottom += shiftY;

    centre = {(left + right) / 2, (top + bottom) / 2};
    // A distance per update, not per second; the look-ahead uses only its sign and whether it is
    // zero.
    velocity = {shiftX, shiftY};
}

void CameraFollow::Awake() { Instance = this; }

void CameraFollow::Start() {
    camera = GetComponent<engine::Camera>();
    if (engine::Camera* own = camera.Get()) {
        // The size set on the camera is the normal view. With minPercent 80, a size of 5 may
        // shrink to 4 when idle.
        maxSize = own->orthographicSize;
        minSize = maxSize * minPercent / 100;
    } else {
        engine::Log::Warning("CameraFollow has no camera on its object; zoom is off", &GetObject());
    }
    engine::Bounds2D bounds;
    if (Player* hero = Hero(); hero && BoundsOf(*hero, bounds))
        focusArea = FocusArea(bounds, focusAreaSize);
    // Whatever _min and _max held is replaced by the limit fields. SetLimits writes both sets, so
    // its area holds whether it runs before or after this.
    _min = {limitLeft, limitDown};
    _max = {limitRight, limitUp};
    isFollowing = true;
}

void CameraFollow::Update() {
    GameManager* manager = GameManager::Instance.Get();
    if (!manager || manager->State != GameManager::GameState::Playing) return;
    timeCounting += engine::Time::DeltaTime();
    Player* hero = Hero();
    const bool heroInput = hero && hero->input != engine::Vec2{0, 0};
    // The hero's own input counts as well, so movement that does not come from a key also holds
    // off the idle zoom.
    if (engine::Input::AnyKey() || heroInput) timeCounting = 0;
}

void CameraFollow::LateUpdate() {
    if (!manualControl) DoFollowPlayer();
}

void CameraFollow::DoFollowPlayer() {
    // Checked here rather than in LateUpdate, so that direct calls also leave the camera alone
    // during a reveal.
    if (!isFollowing) return;
    Player* hero = Hero();
    engine::Bounds2D bounds;
    if (!hero || !BoundsOf(*hero, bounds)) return;

    // The area has to move first, because the look-ahead reads the velocity this update leaves
    // behind.
    focusArea.Update(bounds);
    const engine::Vec2 focusPosition = focusArea.centre + engine::Vec2{0, verticalOffset};
    UpdateLookAhead(*hero);
    UpdateZoom();

    const float dt = engine::Time::DeltaTime();
    currentLookAheadX =
        engine::Mathf::SmoothDamp(currentLookAheadX, targetLookAheadX, smoothLookVelocityX_, lookSmoothTimeX, dt);
    const engine::Vec3 here = GetTransform().Position();
    // Only y is smoothed against the camera's own position. The x follows the focus area directly
    // and gets its smoothness from the look-ahead above.
    float y = engine::Mathf::SmoothDamp(here.y, focusPosition.y, smoothVelocityY_, verticalSmoothTime, dt);
    float x = focusPosition.x + currentLookAheadX;

    engine::Camera* view = ViewCamera();
    const float halfWidth = CameraHalfWidth();
    const float size = view ? view->orthographicSize : 0;
    // The limits bound the visible edges, so the centre stays half a view inside them: a left
    // limit of -6 with a half width of 8 stops it at 2. The size was read after UpdateZoom, so the
    // clamp uses this frame's zoom when the main camera is the one being zoomed.
    x = ClampView(x, _min.x + halfWidth, _max.x - halfWidth);
    y = ClampView(y, _min.y + size, _max.y - size);
    GetTransform().SetPosition({x, y, kCameraDepth});
}

void CameraFollow::UpdateLookAhead(const Player& hero) {
    bool ease = false;
    if (focusArea.velocity.x != 0) {
        lookAheadDirX = engine::Mathf::Sign(focusArea.velocity.x);
        const float inputX = hero.controller->playerInput.x;
        // Input along the movement asks for the full look-ahead at once. A hero who is carried, or
        // who steers the other way, gets only the eased target below.
        if (inputX != 0 && engine::Mathf::Sign(inputX) == lookAheadDirX)
            targetLookAheadX = lookAheadDirX * lookAheadDstX;
        else
            ease = true;
    } else {
        const bool right = hero.isFacingRight;
        // With the area at rest, the target moves on only if the look-ahead already lies on the
        // side the hero faces. After a turn inside the area it keeps its old value until the area
        // moves.
        ease = (right && currentLookAheadX >= 0) || (!right && currentLookAheadX < 0);
    }
    // The step starts from the smoothed value: from 0 toward a distance of 4 the target becomes 1.
    if (ease) targetLookAheadX = currentLookAheadX + (lookAheadDirX * lookAheadDstX - currentLookAheadX) * kLookAheadEase;
}

void CameraFollow::UpdateZoom() {
    engine::Camera* own = camera.Get();
    if (!own) return;
    const float dt = engine::Time::DeltaTime();
    // The way back to normal size runs at three times the rate of the idle zoom.
    float goal = maxSize, rate = speed * dt * 3;
    // A zoom-zone request comes before the idle zoom, whatever the idle time.
    if (isZooming) {
        goal = ZoomSize;
        rate = zoomSpeed * dt;
    } else if (timeCounting >= timeDelay && allowAutoZoomIn) {
        goal = minSize;
        rate = speed * dt;
    }
    own->orthographicSize = engine::Mathf::Lerp(own->orthographicSize, goal, rate);
}

void CameraFollow::ZoomIn(float value) {
    isZooming = true;
    ZoomSize = value;
}

void CameraFollow::ZoomOut() { isZooming = false; }

void CameraFollow::SetLimits(const engine::Bounds2D& area) {
    limitLeft = area.min.x;
    limitDown = area.min.y;
    limitRight = area.max.x;
    limitUp = area.max.y;
    _min = area.min;
    _max = area.max;
}

engine::Camera* CameraFollow::ViewCamera() const {
    // The limits are measured against the camera that draws, while UpdateZoom changes only the
    // camera on this object.
    engine::Camera* main = engine::Camera::Main();
    return main ? main : camera.Get();
}

float CameraFollow::CameraHalfWidth() const {
    engine::Camera* view = ViewCamera();
    return view ? view->HalfWidth() : 0;
}

ENGINE_CLASS(CameraFollow, engine::Behaviour) {
    FIELD(limitLeft);
    FIELD(limitRight);
    FIELD(limitDown);
    FIELD(limitUp);
    FIELD(verticalOffset);
    FIELD(lookAheadDstX);
    FIELD(lookSmoothTimeX);
    FIELD(verticalSmoothTime);
    FIELD(focusAreaSize);
    FIELD(_min);
    FIELD(_max);
    FIELD(allowAutoZoomIn);
    FIELD(timeDelay);
    FIELD(speed);
    FIELD(minPercent);
    FIELD(zoomSpeed);
    FIELD(manualControl);
    METHOD(DoFollowPlayer);
    METHOD(ZoomIn);
    METHOD(ZoomOut);
}
