#pragma once

// Value types of fields that data files set by name: templates, named assets, layer sets.
// Their codecs are in Codecs.h, which only the sources that register types need.

#include <string>

namespace platform {

/// A reference to an object template by resource path ("Levels/Level1_0").
struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

/// A named asset of one kind: `Kind` has `static constexpr const char* kind`.
/// Data names it by text; an unknown name is an error when the kind lists its assets.
template <typename Kind>
struct AssetRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const AssetRef&) const = default;
};

/// A set of layers, one bit per layer index.
struct LayerMaskValue {
    int value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1; }
    bool operator==(const LayerMaskValue&) const = default;
};

}  // namespace platform
