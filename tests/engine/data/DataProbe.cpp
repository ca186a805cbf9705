// Registration of the data-file test components and records.
#include "DataFixture.h"

namespace data_test {

// Registers the enum, record and components under the names the suites' JSON uses to pick a
// component type and set its fields.
ENGINE_ENUM(Mood, Calm, Angry, Sleepy);

ENGINE_RECORD(Order) {
    FIELD(count);
    FIELD(delay);
    FIELD(points);
    FIELD(target);
}

// countAtAwake and peerAtAwake stay unregistered: Awake fills them in, not a file.
ENGINE_CLASS(Probe, engine::Behaviour) {
    FIELD(flag);
    FIELD(count);
    FIELD(speed);
    FIELD(label);
    FIELD(mood);
    FIELD(offset);
    FIELD(spot);
    FIELD(tint);
    FIELD(mask);
    FIELD(key);
    FIELD(numbers);
    FIELD(orders);
    FIELD(order);
    FIELD(other);
    FIELD(place);
    FIELD(peer);
    FIELD(sprite);
}

ENGINE_CLASS(Marker, engine::Behaviour) { FIELD(value); }

}  // namespace data_test
