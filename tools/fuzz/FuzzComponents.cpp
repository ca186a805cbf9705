// Components with every field kind, so fuzzed files reach each codec.
#include "engine/Component.h"
#include "engine/KeyCode.h"
#include "engine/data/Asset.h"

namespace fuzz {

// Declares a record and a behaviour and lists their fields through the engine's macros, so one
// class covers plain values, vectors, references, an asset and, through its steps, a list within a
// list.
struct Step {
    int count = 0;
    std::vector<engine::Vec2> points;
    engine::Ref<engine::Object> target;
};

class Everything : public engine::Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    engine::KeyCode key = engine::KeyCode::None;
    engine::Vec2 offset;
    engine::Vec3 spot;
    engine::Color tint;
    engine::LayerMask mask;
    // The same record appears here as list elements and below as a single value.
    std::vector<Step> steps;
    Step step;
    engine::Ref<engine::Transform> place;
    engine::Ref<Everything> peer;
    engine::Asset<std::string> text;
};

ENGINE_RECORD(Step) {
    FIELD(count);
    FIELD(points);
    FIELD(target);
}

ENGINE_CLASS(Everything, engine::Behaviour) {
    FIELD(flag);
    FIELD(count);
    FIELD(speed);
    FIELD(label);
    FIELD(key);
    FIELD(offset);
    FIELD(spot);
    FIELD(tint);
    FIELD(mask);
    FIELD(steps);
    FIELD(step);
    FIELD(place);
    FIELD(peer);
    FIELD(text);
}

}  // namespace fuzz
