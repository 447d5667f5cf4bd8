// Every input script under content/scripts played from a fresh store, the way it is meant to be
// run, so a script that leans on a store prepared by hand, or waits for a screen that never
// shows, is caught. Scripts that another script plays in place are played by it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Runner;
using testsupport::RunResult;

const fs::path kScripts = fs::path(PRANKLORE_CONTENT_DIR) / "scripts";

/// How the scripts whose file name matches `pattern` are run: the first row that matches
/// counts. `arguments` may name the pattern's groups as $1, $2; without a --seed of their own
/// the run takes seed 7.
struct HowToRun {
    const char* pattern;
    const char* arguments;
};

const HowToRun kHowToRun[] = {
    // The demo plays its own script from its own temporary store.
    {R"(demo\.json)", "--demo"},
    // A variant's own script, ep<E>_level<N><V>_<prank>: that variant of that level.
    {R"(ep(\d+)_level(\d+)([a-z])_[a-z0-9_]+\.json)", "--scene GamePlay --episode $1 --level $2 --variant $3 --seconds 150"},
    // A script in which she finds the prank done the wrong way plays the variant it was made in.
    {R"(ep(\d+)_detected_in_level(\d+)\.json)", "--scene GamePlay --episode $1 --level $2 --variant B --seconds 150"},
    // A level's script played on a device profile of the content, ep<E>_<what>_in_level<N>_on_<profile>.
    {R"(ep(\d+)_[a-z0-9_]+_in_level(\d+)_on_([a-z0-9_]+)\.json)",
     "--scene GamePlay --episode $1 --level $2 --seconds 150 --device $content/devices/$3.json"},
    // A losing script made in one variant names its letter after the level: that variant.
    {R"(ep(\d+)_[a-z_]+_in_level(\d+)([a-z])\.json)", "--scene GamePlay --episode $1 --level $2 --variant $3 --seconds 150"},
    // A level's script starts in that level, as the loading screen hands it over.
    {R"(ep(\d+)_(?:[a-z0-9_]+_)?level(\d+)(?:_[a-z0-9_]+)?\.json)",
     "--scene GamePlay --episode $1 --level $2 --seconds 150"},
    // The two sides of an online match play against each other through a room server
    // (scripts/play-online, tests/e2e/OnlineTest.cpp), never alone.
    {R"(online_[a-z0-9_]+_(?:thief|teacher|host|guest)\.json)", "in pairs"},
    // Its level 2 is the variant its script wins only with some seeds.
    {R"(online_match_bot_rematch(?:_[a-z_]+)?\.json)", "--seconds 400 --seed 12"},
    // Any other script starts where a player starts the game.
    {R"(.+\.json)", "--seconds 400"},
};

/// The runner's arguments for the script `file`.
std::string ArgumentsFor(const std::string& file) {
    for (const HowToRun& row : kHowToRun) {
        std::smatch m;
        if (!std::regex_match(file, m, std::regex(row.pattern))) continue;
        std::string args = row.arguments;
        for (std::size_t g = 1; g < m.size(); ++g)
            for (std::size_t at; (at = args.find("$" + std::to_string(g))) != std::string::npos;)
                args.replace(at, 2, m[g].str());
        for (std::size_t at; (at = args.find("$content")) != std::string::npos;)
            args.replace(at, 8, PRANKLORE_CONTENT_DIR);
        return args;
    }
    return "";
}

/// The names that the script `file` plays in place ({"script": NAME}).
std::set<std::string> PlayedBy(const fs::path& file) {
    std::set<std::string> names;
    std::ifstream in(file);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_array()) return names;
    for (const auto& action : json)
        if (action.is_object() && action.contains("script") && action["script"].is_string())
            names.insert(action["script"].get<std::string>() + ".json");
    return names;
}

/// The scripts run on their own: every script but those another one plays.
std::vector<std::string> ScriptsRunAlone() {
    std::set<std::string> all, nested;
    for (const auto& entry : fs::directory_iterator(kScripts)) {
        if (entry.path().extension() != ".json") continue;
        all.insert(entry.path().filename().string());
        for (const std::string& name : PlayedBy(entry.path())) nested.insert(name);
    }
    std::vector<std::string> alone;
    for (const std::string& name : all)
        if (!nested.count(name) && ArgumentsFor(name) != "in pairs") alone.push_back(name);
    return alone;
}

TEST(ShippedScripts, TheFileNamesPickHowEachIsRun) {
    const std::pair<const char*, const char*> cases[] = {
        {"demo.json", "--demo"},
        {"ep1_level4_ruin_costume.json", "--scene GamePlay --episode 1 --level 4 --seconds 150"},
        {"ep1_caught_in_level2.json", "--scene GamePlay --episode 1 --level 2 --seconds 150"},
        {"ep3_detected_in_level3.json", "--scene GamePlay --episode 3 --level 3 --variant B --seconds 150"},
        {"ep2_level4a_charity_donation.json", "--scene GamePlay --episode 2 --level 4 --variant a --seconds 150"},
        {"ep3_level1a_hint_buys_hammer.json", "--scene GamePlay --episode 3 --level 1 --variant a --seconds 150"},
        {"ep1_level1b_chair_pin.json", "--scene GamePlay --episode 1 --level 1 --variant b --seconds 150"},
        {"ep1_bitten_in_level2b.json", "--scene GamePlay --episode 1 --level 2 --variant b --seconds 150"},
        {"ep2_laptop_reopened_in_level4a.json", "--scene GamePlay --episode 2 --level 4 --variant a --seconds 150"},
        {"ep1_shocked_by_the_fuse_box_in_level3.json", "--scene GamePlay --episode 1 --level 3 --seconds 150"},
        {"ep2_level12_water_balloon.json", "--scene GamePlay --episode 2 --level 12 --seconds 150"},
        {"ep2_stun_video_in_level2.json", "--scene GamePlay --episode 2 --level 2 --seconds 150"},
        {"ep2_stun_video_in_level2_on_no_fill.json",
         "--scene GamePlay --episode 2 --level 2 --seconds 150 --device " PRANKLORE_CONTENT_DIR "/devices/no_fill.json"},
        {"online_match_bot.json", "--seconds 400"},
        {"online_match_bot_rematch.json", "--seconds 400 --seed 12"},
        {"online_match_bot_rematch_paused_in_catch.json", "--seconds 400 --seed 12"},
        {"online_match_thief.json", "in pairs"},
        {"online_rematch_teacher.json", "in pairs"},
        {"online_escape_thief.json", "in pairs"},
        {"online_private_guest.json", "in pairs"},
        {"online_late_teacher.json", "in pairs"},
        {"online_refused_host.json", "in pairs"},
    };
    for (const auto& [file, args] : cases) EXPECT_EQ(ArgumentsFor(file), args) << file;
}

struct ShippedScript : ::testing::TestWithParam<std::string> {
    testsupport::TempDir temp;
};

TEST_P(ShippedScript, PlaysToItsEndFromAFreshStore) {
    const std::string file = GetParam();
    const std::string args = ArgumentsFor(file);
    const std::string store = args == "--demo" ? "" : " --save " + (temp.path() / "prefs.db").string();
    const std::string script = args == "--demo" ? "" : " --script " + (kScripts / file).string();
    const std::string seed = args.find("--seed ") == std::string::npos ? " --seed 7" : "";
    const RunResult r = Runner("play " + args + seed + script + store);
    ASSERT_EQ(r.code, 0) << r.out;
    // Its last action was applied (a script that stalls never gets there), and its last wait ran out.
    std::vector<platform::LoadError> errors;
    const auto loaded = platform::InputScript::Load(kScripts / file, errors);
    ASSERT_TRUE(loaded) << (errors.empty() ? "" : errors.front().ToString());
    std::string last;
    for (const platform::InputAction& a : loaded->actions())
        if (a.kind != platform::InputAction::Kind::Wait) last = "input     " + a.Describe() + "\n";
    EXPECT_NE(r.out.find(last), std::string::npos) << "it never got to '" << last << "':\n" << r.out;
    EXPECT_EQ(r.out.find("script    not ended"), std::string::npos) << r.out;
    EXPECT_EQ(testsupport::ErrorLines(r.out), "") << r.out;
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedScript, ::testing::ValuesIn(ScriptsRunAlone()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.size() - 5);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
