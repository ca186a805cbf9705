// Layer name table with the built-in and game layers.
#include "engine/Layers.h"

namespace engine {

// Maps layer numbers to names and back, starting from five built-in names that SetName can
// replace.
LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[kIgnoreQueries] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int LayerTable::NameToLayer(std::string_view name) const {
    // The lowest layer wins when names repeat, and unnamed layers never match, even for an empty
    // name.
    for (int i = 0; i < kCount; ++i)
        if (!names_[i].empty() && names_[i] == name) return i;
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return layer >= 0 && layer < kCount ? names_[layer] : none;
}

void LayerTable::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names_[layer] = std::move(name);
}

LayerMask LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask;
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask.bits |= 1u << layer;
    return mask;
}

}  // namespace engine
