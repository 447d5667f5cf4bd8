#pragma once

// Registration of component types. Each component's .cpp says PL_REGISTER(Type) once.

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
}  // namespace detail

template <typename T>
const TypeInfo& BuildType(const char* spelledName) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    static_assert(std::is_same_v<typename T::Self, T>, "the class lacks PL_COMPONENT");
    auto* info = new TypeInfo();  // lives for the whole run, like the registry
    info->name = detail::RegistryName(spelledName);
    if constexpr (!std::is_same_v<T, Component>) info->base = &T::Super::StaticType();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->toSelf = [](Object* o) -> void* { return static_cast<T*>(o); };
    info->isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    if constexpr (!std::is_same_v<T, Component>) {
        info->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        info->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        info->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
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

#define PL_DETAIL_CAT2(a, b) a##b
#define PL_DETAIL_CAT(a, b) PL_DETAIL_CAT2(a, b)

/// Defines the type's StaticType() and registers it by name before main().
#define PL_REGISTER(T)                                                                   \
    const ::platform::TypeInfo& T::StaticType() {                                        \
        static const ::platform::TypeInfo* info = &::platform::BuildType<T>(#T);         \
        return *info;                                                                    \
    }                                                                                    \
    namespace {                                                                          \
    [[maybe_unused]] const bool PL_DETAIL_CAT(pl_registered_, __LINE__) = (T::StaticType(), true); \
    }

/// Like PL_REGISTER, for a type whose Start and Awake run before (negative) or after
/// (positive) those of ordinary types in the same batch.
#define PL_REGISTER_ORDERED(T, order)                                                    \
    const ::platform::TypeInfo& T::StaticType() {                                        \
        static const ::platform::TypeInfo* info = [] {                                   \
            auto& i = const_cast<::platform::TypeInfo&>(::platform::BuildType<T>(#T));   \
            i.executionOrder = order;                                                    \
            return &i;                                                                   \
        }();                                                                             \
        return *info;                                                                    \
    }                                                                                    \
    namespace {                                                                          \
    [[maybe_unused]] const bool PL_DETAIL_CAT(pl_registered_, __LINE__) = (T::StaticType(), true); \
    }
