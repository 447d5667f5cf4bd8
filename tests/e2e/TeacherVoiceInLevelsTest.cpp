// The teacher's voice in shipped levels played by their own input scripts: her catch line is heard
// whole, and the house's two looping sounds give way to her lines and come back after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game_core/state/Constant.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputScript.h"
#include "support/LevelScene.h"
#include "support/RunnerProcess.h"
#include "support/TempDir.h"

namespace {

/// A level of episode 1 as a fresh store builds it, played frame by frame by one of the shipped
/// scripts, with every sound the teacher's own source plays kept in order.
class TeacherVoiceInLevels : public LevelScene {
public:
    TeacherVoiceInLevels() { shippedHouse = true; }

    struct Heard {
        double time;
        std::string clip;
    };

    void Play(int level, const std::string& scriptName) {
        std::vector<platform::LoadError> errors;
        script = platform::InputScript::Load(std::string(PRANKLORE_CONTENT_DIR) + "/scripts/" + scriptName, errors);
        ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
        Build(1, level);
        if (HasFatalFailure()) return;
        GameObject* teacher = world().FindWithTag(Constant::TAG::ENEMY);
        ASSERT_NE(teacher, nullptr);
        const std::string voice = teacher->transform().Path();
        world().GetOrAddSystem<platform::AudioSystem>().log().AddListener([this, voice](const platform::AudioRecord& r) {
            if (r.source == voice && r.operation == platform::AudioOperation::Play) heard.push_back({r.time, r.clip});
        });
    }
    /// Plays the script on until `done` holds or `limit` seconds have passed since the world began.
    template <typename Done>
    void PlayUntil(double limit, Done done) {
        while (world().unscaledTime() < limit && !done()) {
            script->ApplyDue(world(), nullptr);
            world().RunFrame();
        }
    }
    void PlayFor(double seconds) {
        const double until = world().unscaledTime() + seconds;
        PlayUntil(until, [] { return false; });
    }
    const Heard* FirstHeard(const std::string& clip, std::size_t from = 0) const {
        for (std::size_t i = from; i < heard.size(); ++i)
            if (heard[i].clip == clip) return &heard[i];
        return nullptr;
    }
    platform::AudioSource* HouseLoop(const std::string& name) {
        GameObject* object = world().Find(name);
        return object ? object->GetComponent<platform::AudioSource>() : nullptr;
    }

    std::optional<platform::InputScript> script;
    std::vector<Heard> heard;
};

TEST_F(TeacherVoiceInLevels, HerCatchLineIsHeardWholeAndHerAngerLineAfterIt) {
    Play(2, "ep1_caught_in_level2.json");
    ASSERT_FALSE(HasFatalFailure());
    PlayUntil(90, [&] { return FirstHeard("TeacherCaughtYou") != nullptr; });
    const Heard* caught = FirstHeard("TeacherCaughtYou");
    ASSERT_NE(caught, nullptr) << "the script is caught in level 2";
    const double caughtAt = caught->time;
    const std::size_t next = static_cast<std::size_t>(caught - heard.data()) + 1;
    PlayFor(4);

    const float length = world().GetOrAddSystem<platform::AudioSystem>().clips().Length("TeacherCaughtYou");
    ASSERT_GT(length, 0.0f);
    for (std::size_t i = next; i < heard.size(); ++i)
        EXPECT_GE(heard[i].time - caughtAt, length - 1e-3)
            << heard[i].clip << " cuts the catch line " << heard[i].time - caughtAt << " s in";
    const Heard* anger = FirstHeard("TeacherSpotsPupil", next);
    ASSERT_NE(anger, nullptr) << "her anger line follows the catch line";
    EXPECT_LT(anger->time - caughtAt, length + 1.0) << "and follows it closely";
}

// Her first line in level 3 is the hum at her hair brushing, half a second in; the loops are lowered a step of 0.1
// each 0.1 s to 0.1 (the exterior from its 0.15 to 0.05), and raised again once the line is over,
// the ambience to 0.8 and the exterior to 0.15.
TEST_F(TeacherVoiceInLevels, TheHouseLoopsDuckUnderHerLineAndComeBackAfterIt) {
    Play(3, "ep1_level3_mess_up_television.json");
    ASSERT_FALSE(HasFatalFailure());
    platform::AudioSource* ambience = HouseLoop("Ambience Sound");
    platform::AudioSource* exterior = HouseLoop("exterior");
    ASSERT_NE(ambience, nullptr) << "the gameplay scene holds the house's ambience";
    ASSERT_NE(exterior, nullptr) << "and its exterior loop";
    ASSERT_TRUE(heard.empty()) << "she has not spoken yet";
    for (platform::AudioSource* loop : {ambience, exterior}) {
        EXPECT_TRUE(loop->isPlaying());
        EXPECT_TRUE(loop->loop);
    }
    EXPECT_FLOAT_EQ(ambience->volume, 0.8f);
    EXPECT_FLOAT_EQ(exterior->volume, 0.15f);

    PlayUntil(90, [&] { return FirstHeard("TeacherHum") != nullptr; });
    const Heard* hum = FirstHeard("TeacherHum");
    ASSERT_NE(hum, nullptr) << "she hums at her hair brushing";
    const float length = world().GetOrAddSystem<platform::AudioSystem>().clips().Length("TeacherHum");
    float lowestAmbience = ambience->volume;
    float lowestExterior = exterior->volume;
    const double lineEnd = hum->time + length;
    PlayUntil(lineEnd, [&] {
        lowestAmbience = std::min(lowestAmbience, ambience->volume);
        lowestExterior = std::min(lowestExterior, exterior->volume);
        return false;
    });
    EXPECT_NEAR(lowestAmbience, 0.1f, 0.02f);
    EXPECT_NEAR(lowestExterior, 0.05f, 0.02f);
    EXPECT_LT(ambience->volume, 0.2f) << "still lowered as the line ends";

    PlayFor(1.5);
    EXPECT_NEAR(ambience->volume, 0.8f, 0.02f);
    EXPECT_NEAR(exterior->volume, 0.15f, 0.02f);
    EXPECT_TRUE(ambience->isPlaying()) << "the loops keep playing through the line";
    EXPECT_TRUE(exterior->isPlaying());
}

// The same in the runner's timeline, as a player's run prints it: the loops start with the level,
// give way to her hum and come back once it is over.
TEST(HouseSoundTimeline, ARunOfLevelThreeShowsTheHouseGivingWayToHerLine) {
    testsupport::TempDir temp;
    const testsupport::RunResult run = testsupport::Runner(
        "play --scene GamePlay --episode 1 --level 3 --seed 7 --seconds 6 --script " +
        std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep1_level3_mess_up_television.json --save " +
        (temp.path() / "prefs.db").string());
    ASSERT_EQ(run.code, 0) << run.out;
    const std::regex line(R"(^\s*([0-9.]+)s\s+(.*)$)");
    double hum = -1, lowered = -1, back = -1;
    bool ambience = false, exterior = false;
    std::istringstream in(run.out);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (!std::regex_match(text, m, line)) continue;
        const double t = std::stod(m[1]);
        const std::string event = m[2];
        if (event.find("Play Environment/Ambience Sound HouseAmbience") != std::string::npos) ambience = true;
        if (event.find("Play Environment/exterior GardenExterior") != std::string::npos) exterior = true;
        if (hum < 0 && event.find("Play Neighbour TeacherHum") != std::string::npos) hum = t;
        if (hum >= 0 && lowered < 0 && event.find("background sound is lowered") != std::string::npos) lowered = t;
        if (lowered >= 0 && back < 0 && event.find("background sound is back") != std::string::npos) back = t;
    }
    EXPECT_TRUE(ambience && exterior) << run.out;
    ASSERT_GE(hum, 0.0) << run.out;
    ASSERT_GE(lowered, 0.0) << run.out;
    ASSERT_GE(back, 0.0) << run.out;
    // Eight steps of 0.1 s down; the line's 2.5 s; eight steps up.
    EXPECT_NEAR(lowered - hum, 0.9, 0.1) << run.out;
    EXPECT_NEAR(back - hum, 2.5 + 0.8, 0.15) << run.out;
}

}  // namespace
