/*
 * Turns the text of an enumeration's declaration into a table of names and values, then answers
 * lookups both ways by scanning it in declaration order. When two names share a value, NameOf
 * gives the one declared first.
 */
#include "platform/core/Enum.h"

#include <cctype>
#include <cstdlib>

namespace platform {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

EnumTable::EnumTable(const char* typeName, const char* declaration) : typeName_(typeName) {
    std::string_view rest(declaration);
    int next = 0;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        std::string_view item = Trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        if (item.empty()) continue;
        const std::size_t eq = item.find('=');
        std::string_view name = Trim(item.substr(0, eq));
        // Without an initialiser an item takes the previous value plus one, as in C++: "NONE = -1,
        // CROWBAR = 1, CAKE" gives -1, 1 and 2.
        int value = next;
        if (eq != std::string_view::npos) {
            std::string number(Trim(item.substr(eq + 1)));
            // Base 0 lets the prefix choose the base, so 0x10 reads as 16.
            value = static_cast<int>(std::strtol(number.c_str(), nullptr, 0));
        }
        entries_.push_back({std::string(name), value});
        next = value + 1;
    }
}

const std::string* EnumTable::NameOf(int value) const {
    for (const Entry& e : entries_)
        if (e.value == value) return &e.name;
    return nullptr;
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return e.value;
    return std::nullopt;
}

}  // namespace platform
