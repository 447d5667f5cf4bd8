// What episode 2's pranks set going beside the win, which the level scripts cannot see: the
// mice that run about the living room and the date who is frightened by the worms.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "support/LevelScene.h"

namespace {

class EpisodeTwoPrank : public LevelScene {
public:
    EpisodeTwoPrank() { shippedHouse = true; }

protected:
    /// The level's object at `path` below its root.
    GameObject* LevelObject(const std::string& path) {
        Transform* found = level() ? level()->transform().Find(path) : nullptr;
        return found ? &found->gameObject() : nullptr;
    }
    /// The success point switched on, as the level's placer does once the item is in.
    void PrankDone(const std::string& point) {
        GameObject* success = LevelObject(point);
        ASSERT_NE(success, nullptr) << point;
        success->SetActive(true);
    }
};

TEST_F(EpisodeTwoPrank, TheMiceComeOutAsSheSetsOffAndRunAboutTheLivingRoom) {
    Build(2, 1);
    ASSERT_FALSE(HasFatalFailure());
    PastLevelStart();
    GameObject* rats = LevelObject("Rats");
    GameObject* rat = LevelObject("Rats/Rat0");
    ASSERT_NE(rats, nullptr);
    ASSERT_NE(rat, nullptr);
    EXPECT_FALSE(rats->activeInHierarchy()) << "no mice before the cage is opened";
    PrankDone("RatsSuccessPoint");
    world().Step(4.0);  // the point's wait, then she sets off
    ASSERT_TRUE(rats->activeInHierarchy());
    const Vector3 before = rat->transform().position();
    world().Step(2.0);
    const Vector3 after = rat->transform().position();
    EXPECT_GT(glm::length(after - before), 0.1f) << "a mouse runs";
    EXPECT_LT(after.x, -3.0f) << "and stays in the living room";
    EXPECT_GT(after.z, 1.0f);
}

TEST_F(EpisodeTwoPrank, HerDateIsFrightenedOnceSheFindsTheWormsInTheDish) {
    Build(2, 5);
    ASSERT_FALSE(HasFatalFailure());
    PastLevelStart();
    GameObject* date = LevelObject("Boyfriend");
    ASSERT_NE(date, nullptr);
    auto* animator = date->GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetInteger("BantaState"), 0) << "he sits and waits";
    PrankDone("WormsSuccessPoint");
    world().Step(40.0);
    EXPECT_EQ(animator->GetInteger("BantaState"), 2) << "scared of the worms";
}

}  // namespace

#include <fstream>
#include <vector>

#include "game_core/hud/HUD.h"
#include "platform/input/InputScript.h"

namespace {

// Level 4's card only opens the laptop on the desk: the donation is what wins. The level's own
// script plays up to the password pad; a wrong key, or the laptop left shut, must not win.
TEST_F(EpisodeTwoPrank, TheCardOnTheDeskWinsNothingWithoutTheDonationOnTheLaptop) {
    struct Case {
        const char* what;
        const char* key;  // the pad key pressed in place of the right one; null: the laptop is left alone
    };
    for (const Case& c : {Case{"a wrong password", "Key1"}, Case{"the laptop left alone", nullptr}}) {
        SCOPED_TRACE(c.what);
        std::ifstream file(std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep2_level4_charity_donation.json");
        platform::Json actions = platform::Json::parse(file);
        platform::Json played = platform::Json::array();
        for (const platform::Json& action : actions) {
            const std::string click = action.contains("click") ? action["click"].get<std::string>() : "";
            if (click.find("/Laptop/") != std::string::npos) {
                if (c.key && click.find("/Key7") != std::string::npos) {
                    played.push_back({{"click", click.substr(0, click.rfind('/') + 1) + c.key}});
                    played.push_back({{"wait", 2.5}});
                }
                continue;  // no donation
            }
            played.push_back(action);
        }
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Parse(played, "no_donation.json", errors);
        ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front().message);
        Build(2, 4, 7);
        ASSERT_EQ(BuiltName(), "Ep2Level4B(Clone)") << "the variant the level's script plays";
        GameObject* laptop = Object("Ep2Level4B(Clone)/Screens/Laptop");
        ASSERT_NE(laptop, nullptr);
        bool laptopShown = false;
        while (world().unscaledTime() < 90) {
            script->ApplyDue(world(), nullptr);
            world().RunFrame();
            laptopShown = laptopShown || laptop->activeSelf();
        }
        EXPECT_TRUE(laptopShown) << "the card on the desk opens the laptop";
        EXPECT_FALSE(hud->isLevelCompleted) << "won without the donation";
        EXPECT_FALSE(Shown("Ep2Level4B(Clone)/DonationSuccessPoint"));
    }
}

}  // namespace
