#pragma once

// Codecs of the field types that data files may set.

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Content.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace platform {

// The plain types' codecs are compiled once, in Codecs.cpp: written inline they put the JSON
// library's conversions into every source that registers a component.
template <>
struct Codec<bool> {
    static bool Read(const Json& j, bool& v, ReadContext& c);
    static Json Write(const bool& v);
};

template <>
struct Codec<int> {
    static bool Read(const Json& j, int& v, ReadContext& c);
    static Json Write(const int& v);
};

template <>
struct Codec<float> {
    static bool Read(const Json& j, float& v, ReadContext& c);
    static Json Write(const float& v);
};

template <>
struct Codec<double> {
    static bool Read(const Json& j, double& v, ReadContext& c);
    static Json Write(const double& v);
};

template <>
struct Codec<std::string> {
    static bool Read(const Json& j, std::string& v, ReadContext& c);
    static Json Write(const std::string& v);
};

template <typename E>
struct Codec<E, std::enable_if_t<NamedEnum<E>>> {
    static bool Read(const Json& j, E& v, ReadContext& c) {
        if (!j.is_string()) return c.Fail("expected a " + TableOf<E>().typeName() + " value name"), false;
        auto parsed = EnumParse<E>(j.get<std::string>());
        if (!parsed) return c.Fail("'" + j.get<std::string>() + "' is not a " + TableOf<E>().typeName() + " value"), false;
        v = *parsed;
        return true;
    }
    static Json Write(const E& v) { return EnumName(v); }
};

template <>
struct Codec<Vector2> {
    static bool Read(const Json& j, Vector2& v, ReadContext& c);
    static Json Write(const Vector2& v);
};

template <>
struct Codec<Vector3> {
    static bool Read(const Json& j, Vector3& v, ReadContext& c);
    static Json Write(const Vector3& v);
};

/// Rotations are written as Euler angles in degrees.
template <>
struct Codec<Quaternion> {
    static bool Read(const Json& j, Quaternion& v, ReadContext& c);
    static Json Write(const Quaternion& v);
};

template <>
struct Codec<Color> {
    static bool Read(const Json& j, Color& v, ReadContext& c);
    static Json Write(const Color& v);
};

/// Rectangles are written as [x, y, width, height].
template <>
struct Codec<Rect> {
    static bool Read(const Json& j, Rect& v, ReadContext& c);
    static Json Write(const Rect& v);
};

template <typename T>
struct Codec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& v, ReadContext& c) {
        if (!j.is_array()) return c.Fail("expected a list"), false;
        std::vector<T> out(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadContext::FieldScope scope(c, std::to_string(i), true);
            // vector<bool> hands out proxies, so every element is read into a value first.
            T item{};
            ok = Codec<T>::Read(j[i], item, c) && ok;
            out[i] = std::move(item);
        }
        if (ok) v = std::move(out);
        return ok;
    }
    static Json Write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const T& item : v) out.push_back(Codec<T>::Write(item));
        return out;
    }
};

/// Plain records: a JSON object of their reflected fields.
template <typename T>
struct Codec<T, std::enable_if_t<Record<T>>> {
    static const std::vector<FieldInfo>& Fields() {
        static const std::vector<FieldInfo> fields = [] {
            std::vector<FieldInfo> out;
            FieldList<T> b(out);
            T::ReflectFields(b);
            return out;
        }();
        return fields;
    }
    static bool Read(const Json& j, T& v, ReadContext& c) {
        if (!j.is_object()) return c.Fail("expected an object"), false;
        bool ok = true;
        for (const auto& [key, value] : j.items()) {
            ReadContext::FieldScope scope(c, key);
            const FieldInfo* field = nullptr;
            for (const FieldInfo& f : Fields())
                if (f.name == key) field = &f;
            if (!field) {
                c.Fail("unknown field");
                ok = false;
                continue;
            }
            ok = field->read(value, &v, c) && ok;
        }
        return ok;
    }
    static Json Write(const T& v) {
        Json out = Json::object();
        for (const FieldInfo& f : Fields()) out[f.name] = f.write(&v);
        return out;
    }
};

namespace detail {
std::string DescribeObject(const Object* o);

template <typename V>
bool ReadValue(const Json& j, void* value, ReadContext& c) {
    return Codec<V>::Read(j, *static_cast<V*>(value), c);
}
template <typename V>
Json WriteValue(const void* value) {
    return Codec<V>::Write(*static_cast<const V*>(value));
}
template <typename V>
void CopyValue(const void* from, void* to) {
    *static_cast<V*>(to) = *static_cast<const V*>(from);
}

/// Follows `path` ("Panel/Button") down from the objects in `at`, child by child by name, and
/// leaves in `at` every object it reaches. False when it reaches none; `problem` then says
/// where it stopped, naming the start `reached`.
bool WalkPath(std::vector<GameObject*>& at, std::string_view path, std::string reached, std::string& problem);

// The type-blind parts of a reference's codec, compiled once in Codecs.cpp.
/// The object or component a reference {"ref": ...} names; null once `c` holds why not.
Object* ReadRefTarget(const Json& j, ReadContext& c);
/// Fails `c`: the reference `j` reached `target`, which is not of the field's type.
bool FailRefType(const Json& j, const Object* target, ReadContext& c);
/// {"ref": id, "name": ...} for `o`, or null.
Json WriteRef(const Object* o);
}  // namespace detail

/// References to objects and components inside the same file, or null: {"ref": "HUD/Panel"},
/// a path of object names from a root object of the file, or {"ref": id}, a local id.
/// Both are resolved once the whole file is created. An object also serves a component field:
/// the object's first component of that type.
template <typename T>
struct Codec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& v, ReadContext& c) {
        if (j.is_null()) {
            v.Reset();
            return true;
        }
        Object* target = detail::ReadRefTarget(j, c);
        if (!target) return false;
        T* resolved = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (auto* go = dynamic_cast<GameObject*>(target)) resolved = go;
            else if (auto* comp = dynamic_cast<Component*>(target)) resolved = &comp->gameObject();
        } else if constexpr (std::is_base_of_v<Component, T>) {
            if (auto* go = dynamic_cast<GameObject*>(target)) {
                if constexpr (std::is_same_v<T, Transform>) resolved = &go->transform();
                else resolved = go->GetComponent<T>();
            } else {
                resolved = dynamic_cast<T*>(target);
            }
        } else {
            resolved = dynamic_cast<T*>(target);
        }
        if (!resolved) return detail::FailRefType(j, target, c);
        v = Ref<T>(resolved);
        return true;
    }
    static Json Write(const Ref<T>& v) { return detail::WriteRef(v.get()); }
};

template <>
struct Codec<TemplateRef> {
    static bool Read(const Json& j, TemplateRef& v, ReadContext& c);
    static Json Write(const TemplateRef& v) { return v.path.empty() ? Json(nullptr) : Json(v.path); }
};

template <typename Kind>
struct Codec<AssetRef<Kind>> {
    static bool Read(const Json& j, AssetRef<Kind>& v, ReadContext& c) {
        if (j.is_null()) {
            v.name.clear();
            return true;
        }
        if (!j.is_string()) return c.Fail(std::string("expected the name of a ") + Kind::kind), false;
        const std::string name = j.get<std::string>();
        if (!name.empty() && c.content && !c.content->HasAsset(Kind::kind, name))
            return c.Fail(std::string("no ") + Kind::kind + " named '" + name + "'"), false;
        v.name = name;
        return true;
    }
    static Json Write(const AssetRef<Kind>& v) { return v.name.empty() ? Json(nullptr) : Json(v.name); }
};

template <>
struct Codec<LayerMaskValue> {
    static bool Read(const Json& j, LayerMaskValue& v, ReadContext& c);
    static Json Write(const LayerMaskValue& v) { return v.value; }
};

}  // namespace platform
