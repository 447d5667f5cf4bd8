/*
 * Gives materials their property values, which are held in shared sets. A material made by Named
 * fetches its set from the current world's MaterialLibrary on first access, so those of one name
 * in one world read and write the same values. The library reads content/materials.json once, when
 * it is built, and makes each set on first request. Saved data carries only a material's name.
 */
#include "platform/render/Material.h"

#include <fstream>
#include <sstream>

#include "platform/core/Codecs.h"
#include "platform/core/World.h"

namespace platform {

/// The named materials of one world, first set from content/materials.json.
class MaterialLibrary final : public WorldSystem {
public:
    explicit MaterialLibrary(World& world);
    /// The values behind the name, created on first use.
    const std::shared_ptr<MaterialProperties>& Get(const std::string& name);

private:
    // Stays as read from the file; the sets in materials_ start as copies of it and then change
    // with use.
    std::map<std::string, MaterialProperties, std::less<>> authored_;
    std::map<std::string, std::shared_ptr<MaterialProperties>, std::less<>> materials_;
};

namespace {

template <typename V>
void ReadProperties(const Json& j, std::map<std::string, V, std::less<>>& out, ReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail("expected an object of property name to value");
    for (const auto& [key, value] : j.items()) {
        ReadContext::FieldScope scope(ctx, key);
        V v{};
        // A value that cannot be read is left out, and the other properties are still taken.
        if (Codec<V>::Read(value, v, ctx)) out[key] = v;
    }
}

/// content/materials.json: a list whose entries are a material's name, or an object with its
/// name and starting values: {"name": "Tears", "floats": {"_Opacity": -1}, "colors": {...},
/// "offsets": {...}}. Without the file there are no materials.
std::map<std::string, MaterialProperties, std::less<>> ReadMaterialsFile(const Content& content,
                                                                        std::vector<LoadError>& errors) {
    std::map<std::string, MaterialProperties, std::less<>> out;
    // No content root, or no file below it, gives an empty result without an error.
    if (content.root().empty()) return out;
    const std::string file = (content.root() / "materials.json").string();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return out;
    std::string problem;
    if (!content.FileInside("materials.json", problem)) {
        errors.push_back(LoadError{file, "", "", problem});
        return out;
    }
    // A failed read becomes a null Json, so it ends in the same branch as a file that is not a
    // list; problem decides which message is reported.
    const Json json = ReadContentJson(file, problem).value_or(Json());
    if (!json.is_array()) {
        errors.push_back(LoadError{file, "", "", problem.empty() ? "expected a list of materials" : problem});
        return out;
    }
    ReadContext ctx(file, errors);
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& entry = json[i];
        ReadContext::FieldScope scope(ctx, std::to_string(i), true);
        if (entry.is_string() && !entry.get<std::string>().empty()) {
            // The lookup alone creates the entry with default values, and a name listed before
            // keeps what it has.
            out[entry.get<std::string>()];
            continue;
        }
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            ctx.Fail("expected a material name, or an object with a \"name\"");
            continue;
        }
        MaterialProperties p;
        for (const auto& [key, value] : entry.items()) {
            ReadContext::FieldScope field(ctx, key);
            if (key == "name") continue;
            if (key == "floats") ReadProperties(value, p.floats, ctx);
            else if (key == "colors") ReadProperties(value, p.colors, ctx);
            else if (key == "offsets") ReadProperties(value, p.offsets, ctx);
            else ctx.Fail("unknown field");
        }
        // Stored even if some of its fields failed. A repeated name replaces the earlier values
        // whole; they are not merged.
        out[entry["name"].get<std::string>()] = std::move(p);
    }
    return out;
}

std::vector<std::string> ListMaterials(const Content& content, std::vector<LoadError>& errors) {
    std::vector<std::string> names;
    for (const auto& [name, values] : ReadMaterialsFile(content, errors)) names.push_back(name);
    return names;
}

template <typename V>
V Lookup(const std::map<std::string, V, std::less<>>& map, std::string_view key, V fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

void RegisterMaterialAssets() { Content::RegisterAssetKind(MaterialAsset::kind, ListMaterials); }

// Makes its own set at once, so this material does not go to the library although it has a name.
// Named leaves state_ empty for values() to fill.
Material::Material(std::string name) : name_(std::move(name)), state_(std::make_shared<MaterialProperties>()) {}

Material Material::Named(std::string name) {
    Material m;
    m.name_ = std::move(name);
    return m;
}

// Getters and setters all come through here, and the first call settles which set is used. A named
// material first read while no world is current gets a private set and does not look in the
// library afterwards.
MaterialProperties& Material::values() const {
    if (!state_) {
        if (World* world = World::CurrentOrNull(); world && !name_.empty())
            state_ = world->GetOrAddSystem<MaterialLibrary>().Get(name_);
        else state_ = std::make_shared<MaterialProperties>();
    }
    return *state_;
}

float Material::GetFloat(std::string_view property) const { return Lookup(values().floats, property, 0.0f); }
void Material::SetFloat(std::string_view property, float value) { values().floats[std::string(property)] = value; }
Color Material::GetColor(std::string_view property) const { return Lookup(values().colors, property, Color{}); }
void Material::SetColor(std::string_view property, const Color& value) {
    values().colors[std::string(property)] = value;
}
Vector2 Material::GetTextureOffset(std::string_view property) const {
    return Lookup(values().offsets, property, Vector2{0.0f});
}
void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
    values().offsets[std::string(property)] = offset;
}

bool Material::operator==(const Material& other) const {
    if (!*this || !other) return !*this && !other;
    // Equal means sharing one set, not holding equal values: two materials constructed separately
    // with the same name differ. Comparing can itself fetch the sets.
    return &values() == &other.values();
}

MaterialLibrary::MaterialLibrary(World& world) {
    std::vector<LoadError> errors;  // listed and reported by validation
    authored_ = ReadMaterialsFile(world.content(), errors);
}

const std::shared_ptr<MaterialProperties>& MaterialLibrary::Get(const std::string& name) {
    // A new name gets a null slot, filled just below. Map entries stay put as others are added, so
    // the returned reference outlasts later calls.
    auto& slot = materials_[name];
    if (!slot) {
        auto it = authored_.find(name);
        slot = std::make_shared<MaterialProperties>(it == authored_.end() ? MaterialProperties{} : it->second);
    }
    return slot;
}

// Values changed at run time are not written, and a material without a name becomes null.
Json Codec<Material>::Write(const Material& v) { return v.name().empty() ? Json(nullptr) : Json(v.name()); }

// Null and an empty name both give an empty material, and a failed read leaves v as it was. The
// values are not fetched here but on first use.
bool Codec<Material>::Read(const Json& j, Material& v, ReadContext& c) {
    if (j.is_null()) {
        v = Material();
        return true;
    }
    AssetRef<MaterialAsset> name;
    if (!Codec<AssetRef<MaterialAsset>>::Read(j, name, c)) return false;
    v = name.empty() ? Material() : Material::Named(name.name);
    return true;
}

}  // namespace platform
