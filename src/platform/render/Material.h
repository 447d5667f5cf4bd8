#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace platform {

/// The asset kind of materials, listed in content/materials.json.
struct MaterialAsset {
    static constexpr const char* kind = "material";
};

/// The values of one material: floats, colours and texture offsets by property name.
struct MaterialProperties {
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, Vector2, std::less<>> offsets;
};

/// A material, shared by reference: every copy of a handle, and within one world every
/// reference to the same name in data, reads and changes the same values. A property never
/// set reads 0, white or (0, 0).
class Material {
public:
    /// No material.
    Material() = default;
    /// A new material of its own, shared with nothing yet.
    explicit Material(std::string name);
    /// The material of that name as data refers to it: it shares its values with every other
    /// reference to the name in the world that is current when it is first used.
    static Material Named(std::string name);

    explicit operator bool() const { return !name_.empty() || state_; }
    const std::string& name() const { return name_; }

    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const Vector2& offset);

    /// The main colour, "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    /// The main texture's offset, "_MainTex".
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }

    /// The same material: both handles reach the same values.
    bool operator==(const Material& other) const;

private:
    MaterialProperties& values() const;

    std::string name_;
    // Found on first use, so data can name a material before any world is running.
    mutable std::shared_ptr<MaterialProperties> state_;
};

/// Data names a material; the name must be listed when the content lists materials.
template <>
struct Codec<Material> {
    static bool Read(const Json& j, Material& v, ReadContext& c);
    static Json Write(const Material& v);
};

/// Lets content checks list the materials by name.
void RegisterMaterialAssets();

}  // namespace platform
