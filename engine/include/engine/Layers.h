// The 32 named layers and masks over them.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of layers as a bit mask.
struct LayerMask {
    std::uint32_t bits = 0;
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    constexpr bool operator==(const LayerMask&) const = default;
    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
};

/// Layer names; numbers 0..31.
class LayerTable {
public:
    static constexpr int kCount = 32;
    static constexpr int kIgnoreQueries = 2;  ///< Colliders here are skipped by default-mask queries.

    LayerTable();
    /// The layer with that name, or -1.
    int NameToLayer(std::string_view name) const;
    /// The name of a layer, empty when unnamed or out of range.
    const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);
    /// Mask of the named layers; unknown names are ignored.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;
    /// Every layer but the one that ignores queries.
    static constexpr LayerMask DefaultQueryMask() { return {~(1u << kIgnoreQueries)}; }

private:
    std::array<std::string, kCount> names_;
};

}  // namespace engine
