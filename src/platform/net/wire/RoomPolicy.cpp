/*
 * Turns policy text into a RoomPolicy and then judges calls and poses against it. Parse runs once
 * per text and stops at the first fault, so a policy it returns has passed each check made there,
 * and the later methods rely on that. CheckCall finds the rule for a method and tests target,
 * argument count and types, sender, values and tuples in that order; the first failure decides the
 * Rejection. The Policy helpers at the top serve either Parse, by reading JSON, or CheckCall, by
 * testing argument values. CheckCall and CheckPose are const and keep no state between calls.
 */
#include "platform/net/wire/RoomPolicy.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Content.h"
#include "platform/core/Reflection.h"
#include "platform/net/wire/FrameCodec.h"

namespace platform::net::wire {
namespace {

// Leaves `out` untouched for an unknown name. The spellings must agree with those ArgTypeName
// returns.
bool PolicyArgType(const std::string& name, ArgType& out) {
    static const std::map<std::string, ArgType> names = {
        {"int", ArgType::Int}, {"bool", ArgType::Bool}, {"float", ArgType::Float}, {"string", ArgType::String}};
    const auto it = names.find(name);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

// Writes `out` only after all three numbers have been read and found finite, so a failure leaves
// the old vector in place.
bool PolicyVector(const Json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    float v[3];
    for (int i = 0; i < 3; ++i)
        if (!JsonToFloat(j[i], v[i]) || !std::isfinite(v[i])) return false;
    out = Vector3(v[0], v[1], v[2]);
    return true;
}

// Walks the list one comma at a time. With a range of 0 to 12, "0,3,12" passes, while "1,,2",
// ",1", "-1" and "1, 2" fail, because each piece must be non-empty and hold digits alone.
bool PolicyIndexList(const std::string& s, int min, int max) {
    if (s.empty()) return true;
    std::size_t i = 0;
    while (i <= s.size()) {
        const std::size_t comma = s.find(',', i);
        const std::size_t end = comma == std::string::npos ? s.size() : comma;
        // Nine digits at most keep the sum below 1,000,000,000, so `value` cannot overflow an int.
        // Leading zeros count as digits too: "0000000001" has ten and is refused.
        if (end == i || end - i > 9) return false;
        int value = 0;
        for (std::size_t k = i; k < end; ++k) {
            // The cast matters: isdigit is undefined for a negative char, which a byte above 127
            // can be.
            if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
            value = value * 10 + (s[k] - '0');
        }
        if (value < min || value > max) return false;
        if (comma == std::string::npos) return true;
        i = comma + 1;
        if (i == s.size()) return false;  // a trailing comma
    }
    return true;
}

// Tests one value against its rule, with both ends of a range included. A value of another type
// fails here as well, since get_if then gives null.
bool PolicyArgMatches(const ArgRule& rule, const NetValue& value) {
    switch (rule.type) {
        case ArgType::Int: {
            const int* v = std::get_if<int>(&value);
            return v && (!rule.min || *v >= *rule.min) && (!rule.max || *v <= *rule.max);
        }
        case ArgType::Bool: return std::holds_alternative<bool>(value);
        case ArgType::Float: {
            const float* v = std::get_if<float>(&value);
            // Without the finite test, a NaN or infinity would pass a rule that sets no range. The
            // integer bounds are converted to float for the comparison.
            return v && std::isfinite(*v) && (!rule.min || *v >= static_cast<float>(*rule.min)) &&
                   (!rule.max || *v <= static_cast<float>(*rule.max));
        }
        case ArgType::String: {
            const std::string* v = std::get_if<std::string>(&value);
            if (!v) return false;
            // The length is counted in bytes, not characters.
            if (rule.maxLength && static_cast<int>(v->size()) > *rule.maxLength) return false;
            // For a string, min and max limit the indexes in the list, not the length. Without
            // them an index may be anything from 0 up to what nine digits can hold.
            if (rule.indexList && !PolicyIndexList(*v, rule.min.value_or(0), rule.max.value_or(0x7fffffff)))
                return false;
            return true;
        }
    }
    return false;
}

// Looks at the type alone, so that CheckCall can report a wrong type as BadArguments and a wrong
// value as ValueOutOfRange.
bool PolicyTypeMatches(ArgType type, const NetValue& value) {
    switch (type) {
        case ArgType::Int: return std::holds_alternative<int>(value);
        case ArgType::Bool: return std::holds_alternative<bool>(value);
        case ArgType::Float: return std::holds_alternative<float>(value);
        case ArgType::String: return std::holds_alternative<std::string>(value);
    }
    return false;
}

}  // namespace

// The reverse of PolicyArgType. The "?" is reached only by a number outside the enum.
std::string ArgTypeName(ArgType type) {
    switch (type) {
        case ArgType::Int: return "int";
        case ArgType::Bool: return "bool";
        case ArgType::Float: return "float";
        case ArgType::String: return "string";
    }
    return "?";
}

// Builds the policy in a local and returns it only at the end, so a caller never sees one that is
// half filled.
std::optional<RoomPolicy> RoomPolicy::Parse(std::string_view text, std::string& problem) {
    std::optional<Json> parsed = ParseContentJson(text, problem);
    if (!parsed) return std::nullopt;
    const Json& j = *parsed;
    auto fail = [&](std::string why) {
        problem = std::move(why);
        return std::optional<RoomPolicy>();
    };
    if (!j.is_object()) return fail("the policy is not an object");
    for (const auto& [key, value] : j.items()) {
        (void)value;
        // Refusing unknown keys means a misspelt "worldBounds" is reported instead of silently
        // leaving the default bounds in force.
        if (key != "calls" && key != "templates" && key != "worldBounds") return fail("unknown key \"" + key + "\"");
    }
    RoomPolicy policy;
    // This key is optional; without it the bounds keep their initial values from the class.
    if (j.contains("worldBounds")) {
        const Json& b = j["worldBounds"];
        if (!b.is_object() || !b.contains("min") || !b.contains("max") || !PolicyVector(b["min"], policy.min_) ||
            !PolicyVector(b["max"], policy.max_))
            return fail("worldBounds needs \"min\" and \"max\", three finite numbers each");
        // Equal values are accepted, which makes the world flat along that axis.
        if (policy.min_.x > policy.max_.x || policy.min_.y > policy.max_.y || policy.min_.z > policy.max_.z)
            return fail("worldBounds: min is above max");
    }
    if (!j.contains("templates") || !j["templates"].is_array()) return fail("\"templates\" must be a list");
    for (const Json& t : j["templates"]) {
        if (!t.is_object() || !t.contains("name") || !t["name"].is_string())
            return fail("a template needs a \"name\"");
        TemplateRule rule;
        rule.name = t["name"].get<std::string>();
        if (rule.name.empty() || rule.name.size() > kMaxNameBytes) return fail("template name length: " + rule.name);
        if (t.contains("avatar")) {
            if (!t["avatar"].is_boolean()) return fail("template " + rule.name + ": \"avatar\" must be true or false");
            rule.avatar = t["avatar"].get<bool>();
        }
        // FindTemplate returns the first match, so a second entry of the same name would never be
        // consulted.
        if (policy.FindTemplate(rule.name)) return fail("template listed twice: " + rule.name);
        policy.templates_.push_back(std::move(rule));
    }
    if (!j.contains("calls") || !j["calls"].is_array()) return fail("\"calls\" must be a list");
    for (const Json& c : j["calls"]) {
        if (!c.is_object() || !c.contains("method") || !c["method"].is_string())
            return fail("a call needs a \"method\"");
        CallRule rule;
        rule.method = c["method"].get<std::string>();
        // Must be built before `rule` is moved into calls_; it prefixes the messages about this
        // call.
        const std::string where = "call " + rule.method + ": ";
        for (const auto& [key, value] : c.items()) {
            (void)value;
            if (key != "method" && key != "args" && key != "targets" && key != "sender" && key != "oneOf")
                return fail(where + "unknown key \"" + key + "\"");
        }
        if (rule.method.empty() || rule.method.size() > kMaxNameBytes) return fail(where + "method name length");
        if (policy.FindCall(rule.method)) return fail(where + "listed twice");
        // A call without arguments still needs an empty list here; leaving "args" out is an error.
        if (!c.contains("args") || !c["args"].is_array() || c["args"].size() > kMaxArgs)
            return fail(where + "\"args\" must be a list of at most 16");
        for (const Json& a : c["args"]) {
            ArgRule arg;
            if (!a.is_object() || !a.contains("type") || !a["type"].is_string() ||
                !PolicyArgType(a["type"].get<std::string>(), arg.type))
                return fail(where + "each argument needs a \"type\": int, bool, float or string");
            for (const char* bound : {"min", "max", "maxLength"}) {
                if (!a.contains(bound)) continue;
                if (!a[bound].is_number_integer()) return fail(where + "\"" + bound + "\" must be an integer");
                const int v = a[bound].get<int>();
                if (std::string(bound) == "min") arg.min = v;
                else if (std::string(bound) == "max") arg.max = v;
                else arg.maxLength = v;
            }
            if (a.contains("indexList")) {
                if (!a["indexList"].is_boolean()) return fail(where + "\"indexList\" must be true or false");
                arg.indexList = a["indexList"].get<bool>();
            }
            // Such a range would refuse every value. Equal ends are fine and allow exactly one.
            if (arg.min && arg.max && *arg.min > *arg.max) return fail(where + "min is above max");
            if (arg.maxLength && (*arg.maxLength < 0 || *arg.maxLength > static_cast<int>(kMaxStringBytes)))
                return fail(where + "maxLength must be 0 to 1024");
            if ((arg.maxLength || arg.indexList) && arg.type != ArgType::String)
                return fail(where + "maxLength and indexList are for strings");
            if ((arg.min || arg.max) && arg.type == ArgType::Bool) return fail(where + "a bool takes no range");
            rule.args.push_back(arg);
        }
        // An empty list is refused because CheckCall would then turn down the call for every
        // target.
        if (!c.contains("targets") || !c["targets"].is_array() || c["targets"].empty())
            return fail(where + "\"targets\" must be a list");
        for (const Json& t : c["targets"]) {
            const auto target = t.is_string() ? EnumParse<RpcTarget>(t.get<std::string>()) : std::nullopt;
            // Only the targets the game sends with; the buffered and master-only ones are refused.
            if (!target || (*target != RpcTarget::Others && *target != RpcTarget::All &&
                            *target != RpcTarget::AllViaServer))
                return fail(where + "targets are Others, All or AllViaServer");
            rule.targets.push_back(*target);
        }
        // Without this key the rule stays at Any.
        if (c.contains("sender")) {
            const auto s = c["sender"].is_string() ? EnumParse<SenderRule>(c["sender"].get<std::string>()) : std::nullopt;
            if (!s) return fail(where + "\"sender\" is Any, Master or NotMaster");
            rule.sender = *s;
        }
        if (c.contains("oneOf")) {
            const std::size_t ints = static_cast<std::size_t>(
                std::count_if(rule.args.begin(), rule.args.end(), [](const ArgRule& a) { return a.type == ArgType::Int; }));
            // An empty list is an error because CheckCall reads an empty oneOf as no restriction
            // at all.
            if (!c["oneOf"].is_array() || c["oneOf"].empty() || ints == 0)
                return fail(where + "\"oneOf\" must list tuples of the integer arguments");
            for (const Json& tuple : c["oneOf"]) {
                // CheckCall compares whole tuples, so one of another length could never match. For
                // the arguments int, string, int each tuple holds two values, in argument order.
                if (!tuple.is_array() || tuple.size() != ints) return fail(where + "each oneOf tuple has one value per integer argument");
                std::vector<int> values;
                for (const Json& v : tuple) {
                    if (!v.is_number_integer()) return fail(where + "oneOf values are integers");
                    values.push_back(v.get<int>());
                }
                rule.oneOf.push_back(std::move(values));
            }
        }
        policy.calls_.push_back(std::move(rule));
    }
    return policy;
}

// Compares names exactly, byte by byte. The pointer leads into calls_, so it must not outlive the
// policy; Parse, which is still appending, uses it only as a yes or no.
const CallRule* RoomPolicy::FindCall(std::string_view method) const {
    for (const CallRule& c : calls_)
        if (c.method == method) return &c;
    return nullptr;
}

const TemplateRule* RoomPolicy::FindTemplate(std::string_view name) const {
    for (const TemplateRule& t : templates_)
        if (t.name == name) return &t;
    return nullptr;
}

// The order of the tests decides which reason is reported when several rules are broken.
std::optional<Rejection> RoomPolicy::CheckCall(std::string_view method, int target, const NetArgs& args,
                                               bool senderIsMaster) const {
    const CallRule* rule = FindCall(method);
    if (!rule) return Rejection::MethodNotAllowed;
    // The target is compared as a plain number, so one that names no RpcTarget simply matches
    // nothing.
    if (std::none_of(rule->targets.begin(), rule->targets.end(),
                     [&](RpcTarget t) { return static_cast<int>(t) == target; }))
        return Rejection::TargetNotAllowed;
    // This must come before the loops below, which index rule->args by the position in `args`.
    if (args.size() != rule->args.size()) return Rejection::BadArguments;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!PolicyTypeMatches(rule->args[i].type, args[i])) return Rejection::BadArguments;
    if (rule->sender == SenderRule::Master && !senderIsMaster) return Rejection::SenderNotAllowed;
    if (rule->sender == SenderRule::NotMaster && senderIsMaster) return Rejection::SenderNotAllowed;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!PolicyArgMatches(rule->args[i], args[i])) return Rejection::ValueOutOfRange;
    // Values that pass one by one may still be refused together. With oneOf holding (1, 2) and (3,
    // 4), the call (1, "x", 2) passes and (1, "x", 4) does not. The ranges above still apply, so a
    // tuple outside them never passes.
    if (!rule->oneOf.empty()) {
        std::vector<int> ints;
        for (const NetValue& v : args)
            if (const int* i = std::get_if<int>(&v)) ints.push_back(*i);
        if (std::find(rule->oneOf.begin(), rule->oneOf.end(), ints) == rule->oneOf.end())
            return Rejection::ValueOutOfRange;
    }
    return std::nullopt;
}

// Position is tested before rotation, so a pose that fails both reports OutOfBounds.
std::optional<Rejection> RoomPolicy::CheckPose(const Vector3& p, const Quaternion& q) const {
    // Needed before the bounds test: every comparison with NaN is false, so a NaN coordinate would
    // otherwise count as inside.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return Rejection::OutOfBounds;
    if (p.x < min_.x || p.y < min_.y || p.z < min_.z || p.x > max_.x || p.y > max_.y || p.z > max_.z)
        return Rejection::OutOfBounds;
    const float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // The tolerance is on the squared length, 0.99 to 1.01, so the length itself may run from
    // about 0.995 to 1.005. An all-zero quaternion gives 0 and is refused. A NaN would slip past
    // the comparison, hence the finite test.
    if (!std::isfinite(len2) || std::fabs(len2 - 1.0f) > 0.01f) return Rejection::BadRotation;
    return std::nullopt;
}

}  // namespace platform::net::wire
