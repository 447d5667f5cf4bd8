// A distraction that takes the teacher over during her walk to the pupil, or in the three seconds
// after it ends while she stands angry before setting off again for her task. In the charity
// level the pupil waits at the store room's desk, where her walk to him comes, and donates late:
// the donation's success point draws her 14 s after the press (8 s to show it, 6 s to start).
// She must walk to that point and its reaction must win the level: the walk's pending set-off for
// her task must not send her away from it, which left her at her task, the point never reached
// and the level never won.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace distraction_over_her_walk {
namespace {

namespace fs = std::filesystem;
using testsupport::Runner;
using testsupport::RunResult;

const fs::path kScripts = fs::path(PRANKLORE_CONTENT_DIR) / "scripts";

/// The time of the first timeline line at or after `from` that holds `text`, or -1.
double TimeOf(const std::string& out, const std::string& text, std::size_t from = 0) {
    const std::size_t at = out.find(text, from);
    if (at == std::string::npos) return -1;
    return std::stod(out.substr(out.rfind('\n', at) + 1));
}

struct LateDonation {
    const char* name;
    double waitAtTheDesk;  // from facing the desk to dropping the card on it
    double startsFrom, startsBy;  // when the success point takes her over, as the play has it
};
void PrintTo(const LateDonation& d, std::ostream* os) { *os << d.name; }

// With seed 7 her countdown sends her to him at 86.45 s; her walk ends at 102.45 s and she would
// set off for her task at 105.45 s.
const LateDonation kDonations[] = {
    {"WhileSheWalksToHim", 48.2, 86.45, 102.45},
    {"AsSheStandsWhereHerWalkEnded", 58.2, 102.45, 105.45},
};

/// The level's own winning script, with the pupil waiting `wait` seconds at the desk before he
/// drops the card there and donates; then he stays.
std::string ScriptWithWait(double wait) {
    std::ifstream in(kScripts / "ep2_level4a_charity_donation.json");
    const nlohmann::json script = nlohmann::json::parse(in);
    const nlohmann::json desk = {8.6, 0.6, -3.0};
    nlohmann::json late = nlohmann::json::array();
    for (std::size_t i = 0; i < script.size(); ++i) {
        const nlohmann::json& step = script[i];
        late.push_back(step);
        if (step.contains("lookAt") && step["lookAt"] == desk) {
            late.push_back({{"wait", wait}});
            if (i + 1 < script.size() && script[i + 1].contains("wait")) ++i;  // in place of the script's own
        }
        if (step.contains("click") && step["click"].get<std::string>().find("DonateButton") != std::string::npos) break;
    }
    late.push_back({{"wait", 60}});
    return late.dump();
}

struct DistractionOverHerWalk : ::testing::TestWithParam<LateDonation> {
    testsupport::TempDir temp;
};

TEST_P(DistractionOverHerWalk, SheAnswersTheDonationAndTheLevelIsWon) {
    const LateDonation d = GetParam();
    testsupport::WriteBytes(temp / "late.json", ScriptWithWait(d.waitAtTheDesk));
    const RunResult r = Runner("play --scene GamePlay --episode 2 --level 4 --variant A --seed 7 --seconds 150 --script " +
                               (temp / "late.json").string() + " --save " + (temp / "prefs.db").string());
    ASSERT_EQ(r.code, 0) << r.out;

    // Her countdown sent her to him before the donation drew her: the play is the one the case
    // names.
    const double walked = TimeOf(r.out, "teacher   pose Walk", r.out.find("teacher   pose LightFireSimple"));
    ASSERT_NEAR(walked, 86.45, 0.1) << r.out;
    const double donated = TimeOf(r.out, "input     click Ep2Level4(Clone)/Screens/Laptop/ShoppingScreen/DonateButton");
    ASSERT_GT(donated, 0) << r.out;
    const double drawn = donated + 14;
    ASSERT_GT(drawn, d.startsFrom) << r.out;
    ASSERT_LT(drawn, d.startsBy) << r.out;

    EXPECT_GT(TimeOf(r.out, "teacher   pose ReactionForCreditCardPrank"), drawn)
        << "she never reached the donation's point\n" << r.out;
    EXPECT_NE(r.out.find("\n  result     won\n"), std::string::npos) << r.out;
    EXPECT_EQ(testsupport::ErrorLines(r.out), "") << r.out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, DistractionOverHerWalk, ::testing::ValuesIn(kDonations),
                         [](const ::testing::TestParamInfo<LateDonation>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace distraction_over_her_walk
