#pragma once

// Field and method reflection: each component and record lists its fields and callable
// methods once, next to the class. The lists drive data loading, copying by fields,
// calls by name and the inspect dump.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/core/ForEach.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

using Json = nlohmann::json;

class Component;
class GameObject;
class Content;
class Routine;

/// One problem found in a data file.
struct LoadError {
    std::string file;
    std::string object;   // path of the object in the file, "Root/Child"
    std::string field;    // "Component.field[2].sub", empty for object-level problems
    std::string message;
    std::string ToString() const;
};

/// A JSON number as a float. False, with `problem` set, when it is no number or lies beyond
/// what a float holds: the conversion would give infinity, and every sum it enters NaN.
bool JsonToFloat(const Json& j, float& out, std::string* problem = nullptr);

/// State shared by the codecs while one data file is read.
class ReadContext {
public:
    ReadContext(std::string file, std::vector<LoadError>& errors) : file_(std::move(file)), errors_(&errors) {}
    /// Another file read as part of `parent` (a template placed in a scene): its own ids and
    /// roots, the parent's error list, and its failures fail the parent too.
    ReadContext(std::string file, ReadContext& parent)
        : content(parent.content), file_(std::move(file)), errors_(parent.errors_), parent_(&parent) {}

    void Fail(std::string message);
    bool failed() const { return failures_ > 0; }

    void SetObject(std::string path) { object_ = std::move(path); }
    const std::string& object() const { return object_; }
    const std::string& file() const { return file_; }

    /// Scoped field path, "GameManager.mhud" or "list[3].name".
    struct FieldScope {
        FieldScope(ReadContext& c, std::string_view part, bool index = false);
        ~FieldScope();
        ReadContext& ctx;
        std::size_t previousSize;
    };

    /// Local ids of the file's objects and components.
    std::unordered_map<long long, Object*>& ids() { return ids_; }
    Object* Resolve(long long id) const;

    /// A root object of the file under the name the file gives it, for paths.
    void AddRoot(std::string name, GameObject* root) { roots_.emplace_back(std::move(name), root); }
    /// The object at a path of names from the file's roots ("HUD/HUDItems/InteractButton"). Null, with
    /// an error, when the path reaches no object or more than one.
    GameObject* ResolvePath(std::string_view path);

    /// The content the file belongs to; null when read outside any (then asset names are not checked).
    const Content* content = nullptr;

private:
    std::string file_;
    std::string object_;
    std::string field_;
    std::vector<LoadError>* errors_;
    ReadContext* parent_ = nullptr;
    std::unordered_map<long long, Object*> ids_;
    std::vector<std::pair<std::string, GameObject*>> roots_;
    int failures_ = 0;
};

/// Converts between a field's value and its JSON form. Specialised per field type.
template <typename T, typename = void>
struct Codec;

template <typename T>
concept Serialisable = requires(const Json& j, T& v, ReadContext& c) {
    { Codec<T>::Read(j, v, c) } -> std::same_as<bool>;
    { Codec<T>::Write(v) } -> std::same_as<Json>;
};

/// One reflected field: read from JSON, write to JSON, copy between two instances. Plain
/// function pointers, shared by every field of one value type, keep registration code small.
struct FieldInfo {
    std::string name;
    /// The field's address inside an instance of its owner.
    void* (*address)(void* self) = nullptr;
    bool (*readValue)(const Json& j, void* value, ReadContext& c) = nullptr;
    Json (*writeValue)(const void* value) = nullptr;
    void (*copyValue)(const void* from, void* to) = nullptr;

    bool read(const Json& j, void* self, ReadContext& c) const;
    Json write(const void* self) const;
    void copy(const void* from, void* to) const;
};

namespace detail {
// The codec of one value type behind plain function pointers; defined in Codecs.h, which the
// sources that register types include.
template <typename V>
bool ReadValue(const Json& j, void* value, ReadContext& c);
template <typename V>
Json WriteValue(const void* value);
template <typename V>
void CopyValue(const void* from, void* to);
}  // namespace detail

template <typename T>
class FieldList {
public:
    explicit FieldList(std::vector<FieldInfo>& out) : out_(&out) {}
    template <auto Member>
    FieldList& Add(const char* name) {
        using V = std::remove_cvref_t<decltype(std::declval<T&>().*Member)>;
        static_assert(Serialisable<V>, "field type has no codec");
        out_->push_back(FieldInfo{name, &Address<Member>, &detail::ReadValue<V>, &detail::WriteValue<V>,
                                  &detail::CopyValue<V>});
        return *this;
    }

private:
    template <auto Member>
    static void* Address(void* self) {
        return &(static_cast<T*>(self)->*Member);
    }
    std::vector<FieldInfo>* out_;
};

/// The argument of a call by name: none, int, float, string, bool or an object.
using MethodArg = std::variant<std::monostate, int, float, std::string, bool, Object*>;

enum class ArgKind { None, Int, Float, String, Bool, Object };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Object*, const MethodArg&)> call;
};

namespace detail {
void StartRoutineOn(Object* owner, Routine&& routine);
void ReportArgMismatch(const std::string& method, ArgKind expected);

template <typename A>
constexpr ArgKind KindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>)
        return ArgKind::Object;
    else static_assert(sizeof(A) == 0, "methods called by name take no argument or one int, float, string, bool or object");
}

/// Converts a call's argument to the method's parameter; a missing argument reads as the type's default.
template <typename A>
bool ConvertArg(const MethodArg& arg, std::remove_cvref_t<A>& out) {
    using D = std::remove_cvref_t<A>;
    if (std::holds_alternative<std::monostate>(arg)) {
        out = D{};
        return true;
    }
    if constexpr (std::is_same_v<D, float>) {
        if (auto* i = std::get_if<int>(&arg)) {
            out = static_cast<float>(*i);
            return true;
        }
    }
    if constexpr (std::is_pointer_v<D>) {
        if (auto* o = std::get_if<Object*>(&arg)) {
            out = *o ? dynamic_cast<D>(*o) : nullptr;
            return *o == nullptr || out != nullptr;
        }
        return false;
    } else {
        if (auto* v = std::get_if<D>(&arg)) {
            out = *v;
            return true;
        }
        return false;
    }
}
}  // namespace detail

template <typename T>
class MethodList {
public:
    explicit MethodList(std::vector<MethodInfo>& out) : out_(&out) {}

    template <typename R>
    MethodList& Add(const char* name, R (T::*method)()) {
        out_->push_back(MethodInfo{name, ArgKind::None, [method](Object* self, const MethodArg&) {
                                       Finish<R>(self, [&] { return (static_cast<T*>(self)->*method)(); });
                                   }});
        return *this;
    }

    /// A class-wide operation bound by name like a member: the object it is called on is ignored.
    template <typename R>
    MethodList& Add(const char* name, R (*function)()) {
        out_->push_back(MethodInfo{name, ArgKind::None, [function](Object* self, const MethodArg&) {
                                       Finish<R>(self, [&] { return function(); });
                                   }});
        return *this;
    }

    template <typename R, typename A>
    MethodList& Add(const char* name, R (T::*method)(A)) {
        const std::string n = name;
        out_->push_back(MethodInfo{name, detail::KindOf<A>(), [method, n](Object* self, const MethodArg& arg) {
                                       std::remove_cvref_t<A> value{};
                                       if (!detail::ConvertArg<A>(arg, value)) {
                                           detail::ReportArgMismatch(n, detail::KindOf<A>());
                                           return;
                                       }
                                       Finish<R>(self, [&] { return (static_cast<T*>(self)->*method)(value); });
                                   }});
        return *this;
    }

private:
    template <typename R, typename F>
    static void Finish(Object* self, F&& f) {
        if constexpr (std::is_void_v<R>) {
            f();
        } else {
            detail::StartRoutineOn(self, f());
        }
    }
    std::vector<MethodInfo>* out_;
};

/// Everything the engine knows about one component type.
struct TypeInfo {
    std::string name;
    std::string file;  // the source that registers it, "src/player/ItemCollection.cpp"
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    void* (*toSelf)(Object*) = nullptr;                     // Object* -> this type's address, as void*
    bool (*isInstance)(const Object*) = nullptr;
    std::vector<FieldInfo> fields;    // declared by this type only
    std::vector<MethodInfo> methods;  // declared by this type only
    int executionOrder = 0;
    bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;
    bool hasTriggerStay = false, hasCollisionStay = false;  // physics skips stays no one hears
    /// Dense number given when the type joins the registry: the world's index of live
    /// components by type is a list per number.
    int id = -1;

    /// Looks the name up here and then in the base types.
    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    bool IsA(const TypeInfo& other) const;
    /// The field's owning type in the chain, for `toSelf`.
    const TypeInfo* FieldOwner(std::string_view field) const;
};

/// All registered component types by name.
class TypeRegistry {
public:
    static TypeRegistry& Get();
    const TypeInfo* Find(std::string_view name) const;
    void Add(TypeInfo* info);
    std::vector<const TypeInfo*> All() const;

private:
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::vector<TypeInfo*> ordered_;
};

/// Registers every listed type (and its bases); registering a type twice does nothing.
template <typename... Ts>
void RegisterTypes() {
    (static_cast<void>(Ts::StaticType()), ...);
}

/// Within one batch of Awakes and Starts, types of lower order run first; the default is 0.
template <typename T>
void SetExecutionOrder(int order) {
    const_cast<TypeInfo&>(T::StaticType()).executionOrder = order;
}

/// Copies every reflected field of `from` into `to`; both must be of the same type.
void CopyFields(const Component& from, Component& to);
/// Writes every reflected field of a component as a JSON object.
Json WriteFields(const Component& component);
/// Reads one field of a component by name. False (with an error in `ctx`) on failure.
bool ReadField(Component& component, std::string_view field, const Json& value, ReadContext& ctx);

template <typename T>
concept Record = requires { typename T::RecordFieldsOwner; } &&
                 std::is_same_v<typename T::RecordFieldsOwner, T>;

}  // namespace platform

// --- declaring reflected classes ------------------------------------------------------

#define PL_DETAIL_FIELD(T, f) b.template Add<&T::f>(#f);
#define PL_DETAIL_METHOD(T, m) b.Add(#m, &T::m);

/// Inside a component class: its type and base. Registered in its .cpp with PL_REGISTER.
#define PL_COMPONENT(T, BaseT)                                                     \
public:                                                                            \
    using Self = T;                                                                \
    using Super = BaseT;                                                           \
    static const ::platform::TypeInfo& StaticType();                               \
    const ::platform::TypeInfo& GetType() const override { return StaticType(); }

/// Inside a component or record class: the fields that data files set, by member name.
#define PL_FIELDS(...)                                                             \
public:                                                                            \
    using FieldsOwner = Self;                                                      \
    template <typename B>                                                          \
    static void ReflectFields(B& b) {                                              \
        PL_FOR_EACH(PL_DETAIL_FIELD, Self, __VA_ARGS__)                            \
    }

/// Inside a component class: the methods that may be called by name.
#define PL_METHODS(...)                                                            \
public:                                                                            \
    using MethodsOwner = Self;                                                     \
    template <typename B>                                                          \
    static void ReflectMethods(B& b) {                                             \
        PL_FOR_EACH(PL_DETAIL_METHOD, Self, __VA_ARGS__)                           \
    }

/// Inside a plain serialisable record: its fields.
#define PL_RECORD(T, ...)                                                          \
public:                                                                            \
    using Self = T;                                                                \
    using RecordFieldsOwner = T;                                                   \
    PL_FIELDS(__VA_ARGS__)
