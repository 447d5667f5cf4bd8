#pragma once

// Registration of component types. Each component's .cpp says PL_REGISTER(Type) once, and its
// subsystem lists it in one Register...Types() call.

#include <type_traits>

#include "platform/core/Codecs.h"
#include "platform/core/Component.h"

namespace platform {

namespace detail {
template <typename T>
concept OwnsFields = requires { typename T::FieldsOwner; } && std::is_same_v<typename T::FieldsOwner, T>;
template <typename T>
concept OwnsMethods = requires { typename T::MethodsOwner; } && std::is_same_v<typename T::MethodsOwner, T>;

std::string RegistryName(const char* spelled);
/// `file` from the source tree's "src/" on, as the type list prints it.
std::string SourcePath(const char* file);
}  // namespace detail

template <typename T>
const TypeInfo& BuildType(const char* spelledName, const char* file) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    static_assert(std::is_same_v<typename T::Self, T>, "the class lacks PL_COMPONENT");
    auto* info = new TypeInfo();  // lives for the whole run, like the registry
    info->name = detail::RegistryName(spelledName);
    info->file = detail::SourcePath(file);
    if constexpr (!std::is_same_v<T, Component>) info->base = &T::Super::StaticType();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->toSelf = [](Object* o) -> void* { return static_cast<T*>(o); };
    info->isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    if constexpr (!std::is_same_v<T, Component>) {
        info->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        info->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        info->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        info->hasTriggerStay = !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>;
        info->hasCollisionStay =
            !std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)>;
    }
    if constexpr (detail::OwnsFields<T>) {
        FieldList<T> b(info->fields);
        T::ReflectFields(b);
    }
    if constexpr (detail::OwnsMethods<T>) {
        MethodList<T> b(info->methods);
        T::ReflectMethods(b);
    }
    TypeRegistry::Get().Add(info);
    return *info;
}

}  // namespace platform

/// Defines the type's StaticType(). The type joins the registry when its subsystem's
/// Register...Types() call (or anything else) first asks for it; nothing registers before main().
#define PL_REGISTER(T)                                                                   \
    const ::platform::TypeInfo& T::StaticType() {                                        \
        static const ::platform::TypeInfo* info = &::platform::BuildType<T>(#T, __FILE__); \
        return *info;                                                                    \
    }
