#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Names and values of one enumeration, parsed once from its declaration text.
class EnumTable {
public:
    struct Entry {
        std::string name;
        int value;
    };

    EnumTable(const char* typeName, const char* declaration);

    const std::string& typeName() const { return typeName_; }
    const std::vector<Entry>& entries() const { return entries_; }
    /// The value's name, or nullptr when no value has that number.
    const std::string* NameOf(int value) const;
    std::optional<int> ValueOf(std::string_view name) const;

private:
    std::string typeName_;
    std::vector<Entry> entries_;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumTableOf(e) } -> std::same_as<const EnumTable&>;
};

template <NamedEnum E>
const EnumTable& TableOf() {
    return EnumTableOf(E{});
}

/// The value's identifier, or its decimal number when no value has that number.
template <NamedEnum E>
std::string EnumName(E value) {
    const int v = static_cast<int>(value);
    if (const std::string* name = TableOf<E>().NameOf(v)) return *name;
    return std::to_string(v);
}

template <NamedEnum E>
std::optional<E> EnumParse(std::string_view name) {
    if (auto v = TableOf<E>().ValueOf(name)) return static_cast<E>(*v);
    return std::nullopt;
}

template <NamedEnum E>
bool EnumDefined(int value) {
    return TableOf<E>().NameOf(value) != nullptr;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> out;
    for (const auto& entry : TableOf<E>().entries()) out.push_back(static_cast<E>(entry.value));
    return out;
}

}  // namespace platform

/// Declares `enum class Name : int { ... }` together with its name table.
/// Values may carry integer initialisers: PL_ENUM(ItemName, NONE = -1, CROWBAR = 1, CAKE).
#define PL_ENUM(Name, ...)                                                        \
    enum class Name : int { __VA_ARGS__ };                                        \
    inline const ::platform::EnumTable& EnumTableOf(Name) {                       \
        static const ::platform::EnumTable table(#Name, #__VA_ARGS__);            \
        return table;                                                             \
    }

/// The same, for an enumeration declared inside a class.
#define PL_NESTED_ENUM(Name, ...)                                                 \
    enum class Name : int { __VA_ARGS__ };                                        \
    friend const ::platform::EnumTable& EnumTableOf(Name) {                       \
        static const ::platform::EnumTable table(#Name, #__VA_ARGS__);            \
        return table;                                                             \
    }
