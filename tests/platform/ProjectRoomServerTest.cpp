/*
 * Loads a one-field project per value: an empty string or a host with a port is accepted, while a
 * number or a missing half is reported under the field's name.
 */
#include <gtest/gtest.h>

#include "platform/core/Content.h"

namespace {

TEST(ProjectRoomServerTest, TheRoomServerSettingIsAnAddressOrNothing) {
    struct Case {
        platform::Json value;
        bool ok;
    };
    const Case cases[] = {{"", true},      {"127.0.0.1:4000", true}, {"localhost:7777", true}, {5, false},
                          {"nohost", false}, {":4000", false},        {"host:", false}};
    for (const Case& c : cases) {
        std::vector<platform::LoadError> errors;
        const auto project = platform::Project::FromJson(platform::Json{{"roomServer", c.value}}, "project.json", errors);
        EXPECT_EQ(project.has_value(), c.ok) << c.value.dump();
        // Reached only for accepted values, so the number 5 is never read as a string, which would
        // throw.
        if (project) EXPECT_EQ(project->roomServer, c.value.get<std::string>());
        else EXPECT_EQ(errors.at(0).field, "roomServer");
    }
}

}  // namespace
