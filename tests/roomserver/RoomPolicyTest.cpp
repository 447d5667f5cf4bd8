/*
 * Tests the two halves of a room policy: parsing its JSON, and checking calls against what was
 * parsed. A text that contradicts itself must be refused as a whole with a stated problem, so a
 * server does not start on half a policy. The second test parses a good policy and passes single
 * arguments through CheckCall.
 */
#include <gtest/gtest.h>

#include "platform/net/wire/RoomPolicy.h"

namespace wire = platform::net::wire;

namespace {

// Wraps the call in a policy that is otherwise complete, so a refusal can come only from the call.
// More than one call fits if the text has a comma between them, as the "a method twice" row does.
std::string WithCall(const std::string& call) {
    return R"({"templates": [{"name": "A", "avatar": true}], "calls": [)" + call + "]}";
}

TEST(RoomPolicyTest, RefusesAPolicyThatCannotBeMeant) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Rows that don't use WithCall test the policy's outer keys. In "a tuple of the wrong size"
    // the method has one argument while its oneOf entry lists two values, so no call could ever
    // match it.
    const Case cases[] = {
        {"not JSON", "{"},
        {"an unknown key", R"({"templates": [], "calls": [], "extra": 1})"},
        {"no templates", R"({"calls": []})"},
        {"an argument type nobody sends", WithCall(R"({"method": "M", "args": [{"type": "list"}], "targets": ["Others"]})")},
        {"a buffered target", WithCall(R"({"method": "M", "args": [], "targets": ["AllBuffered"]})")},
        {"a master-only target", WithCall(R"({"method": "M", "args": [], "targets": ["MasterClient"]})")},
        {"no targets", WithCall(R"({"method": "M", "args": [], "targets": []})")},
        {"a method twice", WithCall(R"({"method": "M", "args": [], "targets": ["All"]}, {"method": "M", "args": [], "targets": ["All"]})")},
        {"a range upside down", WithCall(R"({"method": "M", "args": [{"type": "int", "min": 3, "max": 1}], "targets": ["All"]})")},
        {"a length on an int", WithCall(R"({"method": "M", "args": [{"type": "int", "maxLength": 3}], "targets": ["All"]})")},
        {"a tuple of the wrong size", WithCall(R"({"method": "M", "args": [{"type": "int"}], "targets": ["All"], "oneOf": [[1, 2]]})")},
        {"an unknown sender rule", WithCall(R"({"method": "M", "args": [], "targets": ["All"], "sender": "Teacher"})")},
        {"bounds upside down", R"({"templates": [], "calls": [], "worldBounds": {"min": [1, 1, 1], "max": [0, 0, 0]}})"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(wire::RoomPolicy::Parse(c.text, problem)) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
    }
}

TEST(RoomPolicyTest, FloatRangesAndIndexLists) {
    std::string problem;
    auto policy = wire::RoomPolicy::Parse(
        WithCall(R"({"method": "F", "args": [{"type": "float", "min": 0, "max": 1}], "targets": ["Others"]},
                    {"method": "L", "args": [{"type": "string", "indexList": true, "min": 0, "max": 9}], "targets": ["Others"]})"),
        problem);
    ASSERT_TRUE(policy) << problem;
    struct Case {
        const char* method;
        platform::net::NetValue value;
        bool passes;
    };
    // For an index list, min and max bound each index and not the length: "1,9" passes and "10"
    // does not. The empty string is a list of no indices and passes, but an empty place between or
    // before commas does not.
    const Case cases[] = {{"F", 0.5f, true},           {"F", 1.5f, false},       {"L", std::string(""), true},
                          {"L", std::string("0"), true}, {"L", std::string("1,9"), true}, {"L", std::string(",1"), false},
                          {"L", std::string("1,,2"), false}, {"L", std::string("-1"), false}, {"L", std::string("10"), false}};
    // CheckCall returns a rejection or nothing, so an empty result means that the call passes.
    for (const Case& c : cases)
        EXPECT_EQ(!policy->CheckCall(c.method, 1, {c.value}, false).has_value(), c.passes)
            << c.method << " " << platform::net::NetValueText(c.value);
}

}  // namespace
