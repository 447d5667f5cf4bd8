/*
 * Checks which addresses Browser::OpenURL accepts, judged by its return value, the list from
 * Browser::Opened and the log lines. The list and the log are static and outlive a test, so the
 * table test clears both before each address. A refused address must leave the list empty, yet its
 * log line must still be fit to print.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/Browser.h"

namespace {

using platform::sdk::Browser;

TEST(Browser, OpensWebAndStorePagesAndRefusesEverythingElse) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The explicit length 13 keeps the NUL in its string: twelve characters of address, then the
    // NUL. Built from the bare literal, the string would end before it and be an acceptable
    // address.
    const std::vector<Case> cases = {
        {"https://www.pranklore.com/privacy", true},
        {"http://example.invalid/a?b=c&d=e", true},
        {"market://details?id=com.pranklore.game", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"HTTPS://upper.case", false},
        {"https://a.b/x y", false},
        {"https://a.b/\"; rm -rf ~", false},
        {"https://a.b/$(reboot)'", false},
        {std::string("https://a.b/\n") + "next", false},
        {std::string("https://a.b/\0c", 13), false},
        {"https://a.b/caf\xc3\xa9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Browser::Reset();
        platform::Log::Clear();
        EXPECT_EQ(Browser::OpenURL(c.url), c.opens);
        if (c.opens) {
            EXPECT_EQ(Browser::Opened(), std::vector<std::string>{c.url});
            EXPECT_TRUE(platform::Log::Contains("Open link '" + c.url + "'"));
        } else {
            EXPECT_TRUE(Browser::Opened().empty());
            EXPECT_FALSE(platform::Log::Contains("Open link"));
        }
    }
    Browser::Reset();
}

TEST(Browser, ARefusedAddressIsLoggedWithoutItsControlCharacters) {
    platform::Log::Clear();
    EXPECT_FALSE(Browser::OpenURL("ftp://x\ny\x1b[2J"));
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(platform::Log::Lines().empty());
    const std::string& line = platform::Log::Lines().back().text;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    // The newline and the escape each become one '?', while the printable "[2J" stays.
    EXPECT_NE(line.find("ftp://x?y?[2J"), std::string::npos) << line;
}

TEST(Browser, TheStorePageNamesTheApplication) {
    EXPECT_EQ(Browser::StorePage("com.pranklore.game"), "market://details?id=com.pranklore.game");
}

}  // namespace
