// The enemy sensor.
#include "enemies/CheckTargetHelper.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"

namespace {
engine::Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }
}  // namespace

engine::Object* CheckTargetHelper::CheckTarget(int direction) {
    // The fallback is stored in the field, so later calls reuse it.
    if (!checkPoint) checkPoint = &GetTransform();
    const engine::Transform& point = *checkPoint;
    const engine::Vec3 origin = point.Position();
    dir = direction;
    const float side = direction == 1 ? 1.0f : -1.0f;
    auto& physics = GetWorld().GetSystem<engine::Physics2D>();
    const engine::QueryFilter filter(targetLayer);
    switch (checkTargetType) {
        case CheckTargetType::LookAHead: {
            const engine::Vec3 up = point.Up();
            // The fan's top end. With the defaults, an unrotated point at the origin looking right
            // gives (5, 2.5), and the ray ends then step down by 1 to (5, -2.5).
            limitUp = origin + engine::Vec3{side, 0, 0} * detectDistance + up * (width / 2);
            engine::Object* found = nullptr;
            for (int i = 0; i <= numberLineCheck; ++i) {
                // With numberLineCheck 0 the guard avoids a division by zero and the single ray
                // goes to the top end.
                const float step = numberLineCheck > 0 ? static_cast<float>(i) / static_cast<float>(numberLineCheck) : 0.0f;
                const engine::Vec3 end = limitUp - up * (width * step);
                // The loop doesn't stop at a hit: a later ray replaces an earlier result, so the
                // last one that hits decides.
                if (const engine::RaycastHit2D hit = physics.Linecast(Flat(origin), Flat(end), filter)) found = hit.object;
            }
            return found;
        }
        case CheckTargetType::Circle: {
            // The mirrored offset is written back to the field, so the absolute value is taken
            // first: 0.5 becomes -0.5 for direction -1 and 0.5 again for 1.
            circleOffset.x = std::fabs(circleOffset.x) * static_cast<float>(direction);
            const engine::RaycastHit2D hit = physics.OverlapCircle(Flat(origin) + circleOffset, radius, filter);
            return hit ? hit.object : nullptr;
        }
        case CheckTargetType::Box: {
            boxOffset.x = std::fabs(boxOffset.x) * static_cast<float>(direction);
            const engine::RaycastHit2D hit = physics.OverlapBox(Flat(origin) + boxOffset, size, 0, filter);
            return hit ? hit.object : nullptr;
        }
    }
    return nullptr;
}

ENGINE_ENUM(CheckTargetHelper::CheckTargetType, LookAHead, Circle, Box);

ENGINE_CLASS(CheckTargetHelper, engine::Behaviour) {
    FIELD(checkTargetType);
    FIELD(targetLayer);
    FIELD(checkPoint);
    FIELD(detectDistance);
    FIELD(width);
    FIELD(numberLineCheck);
    FIELD(radius);
    FIELD(circleOffset);
    FIELD(size);
    FIELD(boxOffset);
    VALUE(dir);
    VALUE(limitUp);
}
