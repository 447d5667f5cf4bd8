// Items thrown from the pupil's hands at the teacher in the built shipped levels, played by input
// scripts through the HUD: the crosshair on her, the interact button throws, and she answers as
// the item's weight class has it. And the egg, the one perishable item, spoiling once thrown.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game_core/level/GameManager.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/input/InputScript.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemKinds.h"
#include "support/FixtureData.h"
#include "support/LevelScene.h"
#include "teacher/animation/AnimationEvents.h"
#include "teacher/animation/EnemyAnimationController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

using Pranklore_5::ItemCollection;

constexpr const char* kInteract = "HUD/HUDItems/InteractButton";
constexpr const char* kResume = "StartMovementAfterChaseEnd";

/// A shipped level built as the runner builds it for a script named after its variant, played by
/// that script; `item` is the collectable it carries.
class ScriptedLevel : public LevelScene {
public:
    ScriptedLevel() { shippedHouse = true; }

    void Play(const std::string& scriptPath, int level, const std::string& variant, const std::string& itemPath,
              bool afterSplash = false) {
        std::vector<platform::LoadError> errors;
        loaded = platform::InputScript::Load(scriptPath, errors);
        ASSERT_TRUE(loaded) << (errors.empty() ? "" : errors.front().message);
        if (afterSplash) BuildRequestedVariantAfterSplash(1, level, variant);
        else BuildRequestedVariant(1, level, variant);
        if (HasFatalFailure()) return;
        GameObject* object = Object(itemPath);
        ASSERT_NE(object, nullptr) << itemPath;
        item = object->GetComponent<ItemCollection>();
        ASSERT_NE(item, nullptr);
        teacher = hub->neighbourController.get();
        ASSERT_NE(teacher, nullptr);
        ASSERT_NE(teacher->animationController, nullptr);
        animator = teacher->animationController->animator.get();
        ASSERT_NE(animator, nullptr);
        navigator = hub->wayPointMovement.get();
        ASSERT_NE(navigator, nullptr);
    }

    /// Runs the script until `action`, one of its own, has been applied.
    void PlayUntilAction(const platform::InputAction& action) {
        const auto done = [&] { return !loaded->current() || loaded->current() > &action; };
        for (const double end = world().unscaledTime() + 150; world().unscaledTime() < end && !done();) Frame();
        ASSERT_TRUE(done()) << "the script never got to " << action.Describe();
    }
    /// The script's last press of the interact button.
    const platform::InputAction& LastInteract() const {
        const auto& actions = loaded->actions();
        auto it = std::find_if(actions.rbegin(), actions.rend(), [](const platform::InputAction& a) {
            return a.kind == platform::InputAction::Kind::Click && a.path == kInteract;
        });
        return *it;
    }
    /// The script played on, frame by frame, until `reached`, at most `seconds` of play; whether
    /// it was reached.
    template <typename Reached>
    bool RunUntil(Reached reached, double seconds) {
        for (const double end = world().time() + seconds; world().time() < end && !reached();) Frame();
        return reached();
    }
    void RunFor(double seconds) {
        for (const double end = world().time() + seconds; world().time() < end;) Frame();
    }
    void Frame() {
        loaded->ApplyDue(world(), nullptr);
        world().RunFrame();
    }
    /// The item has left the hands into the world.
    bool Released() const {
        return item && item->gameObject().activeSelf() && !item->transform().parent() &&
               hub->inventoryManager->currentItem.get() != item.get();
    }

    std::optional<platform::InputScript> loaded;
    Ref<ItemCollection> item;
    NeighbourController* teacher = nullptr;
    platform::Animator* animator = nullptr;
    WayPointMovement* navigator = nullptr;
};

// --- her answers ------------------------------------------------------------------------------

enum class Answer {
    Stopped,   // a big item: a pose of the zone's list, her line, and her routine resumed later
    FaceOnly,  // a small item on her face: her face line and the low-hit face; she goes on
    Nothing,   // a small item on her body: no answer, the item stays where it fell
};

struct Throw {
    const char* name;
    const char* script;
    int level;
    const char* variant;
    const char* item;
    Enemy_States task;  // her pose at the task she is at
    Answer answer;
    float resumeAfter;                   // Stopped: seconds until her routine resumes
    std::vector<Enemy_States> poses;     // Stopped: the zone's poses
    std::vector<std::string> lines;      // Stopped, FaceOnly: the zone's lines
};
void PrintTo(const Throw& t, std::ostream* os) { *os << t.name; }

const Throw kThrows[] = {
    {"FlowerPotOnHerFace", "ep1_flower_pot_on_her_face_in_level9b", 9, "Ep1Level9B", "Ep1Level9B(Clone)/FlowerPot",
     Enemy_States::BrushHair, Answer::Stopped, 8, {Enemy_States::ItemHitInBelly, Enemy_States::LookAround},
     {"TeacherStompScream", "TeacherExplosion"}},
    {"FlowerPotOnHerBody", "ep1_flower_pot_on_her_body_in_level9b", 9, "Ep1Level9B", "Ep1Level9B(Clone)/FlowerPot",
     Enemy_States::BrushHair, Answer::Stopped, 7, {Enemy_States::ItemHitInBelly}, {"TeacherStompScream"}},
    {"EggOnHerFace", "ep1_egg_on_her_face_in_level10b", 10, "Ep1Level10B", "Ep1Level10B(Clone)/Egg",
     Enemy_States::RelaxOnPoolChair, Answer::FaceOnly, 0, {}, {"TeacherSigh", "TeacherStompScream"}},
    {"EggOnHerBody", "ep1_egg_on_her_body_in_level10b", 10, "Ep1Level10B", "Ep1Level10B(Clone)/Egg",
     Enemy_States::RelaxOnPoolChair, Answer::Nothing, 0, {}, {}},
};

class ThrownAtHer : public ScriptedLevel, public ::testing::WithParamInterface<Throw> {};

// She sits or stands at a task, awake; the pupil, behind her with the item in his hands, aims at
// her face or her body and presses the interact button.
TEST_P(ThrownAtHer, SheAnswersAsTheItemsWeightHasIt) {
    const Throw& t = GetParam();
    Play(std::string(PRANKLORE_CONTENT_DIR) + "/scripts/" + t.script + ".json", t.level, t.variant, t.item);
    if (HasFatalFailure()) return;
    PlayUntilAction(LastInteract());
    if (HasFatalFailure()) return;
    ASSERT_FALSE(teacher->isAlert) << "she saw him before the throw";
    ASSERT_EQ(animator->GetInteger("State"), static_cast<int>(t.task)) << "she is not at her task";
    ASSERT_FALSE(teacher->enemyAnimationEvents && teacher->enemyAnimationEvents->isSleeping);
    ASSERT_TRUE(RunUntil([&] { return Released(); }, 0.5)) << "the interact button did not throw the item";

    const int pose = animator->GetInteger("State");
    const int face = animator->GetInteger("FaceState");
    const float speed = teacher->NavAgent ? teacher->NavAgent->speed : -1.0f;
    // Thrown at 3 units or closer, it is at her within a fraction of a second.
    const bool gone = RunUntil([&] { return !item; }, 1.0);
    platform::LipSync* lips = teacher->lipSyncReference.get();
    ASSERT_NE(lips, nullptr);
    const std::string line = lips->isPlaying() ? lips->currentClip().name : "";

    switch (t.answer) {
        case Answer::Stopped: {
            ASSERT_TRUE(gone) << "the item never struck her";
            EXPECT_NE(std::find(t.lines.begin(), t.lines.end(), line), t.lines.end()) << "her line: " << line;
            const auto state = static_cast<Enemy_States>(animator->GetInteger("State"));
            EXPECT_NE(std::find(t.poses.begin(), t.poses.end(), state), t.poses.end())
                << "her pose: " << platform::EnumName(state);
            ASSERT_NE(teacher->NavAgent, nullptr);
            EXPECT_EQ(teacher->NavAgent->speed, 0.0f) << "she is not stopped";
            ASSERT_TRUE(navigator->IsInvoking(kResume)) << "nothing resumes her";
            // The zone's pause: face 8 s, body 7 s.
            const double hit = world().time();
            RunUntil([&] { return !navigator->IsInvoking(kResume); }, t.resumeAfter + 1);
            EXPECT_NEAR(world().time() - hit, t.resumeAfter, 0.1) << "her routine resumes after the wrong pause";
            break;
        }
        case Answer::FaceOnly:
            ASSERT_TRUE(gone) << "the egg never struck her face";
            EXPECT_NE(std::find(t.lines.begin(), t.lines.end(), line), t.lines.end()) << "her line: " << line;
            EXPECT_EQ(animator->GetInteger("FaceState"), static_cast<int>(Enemy_Face_States::LowHitOnFace));
            EXPECT_EQ(animator->GetInteger("State"), pose) << "a small item changed her pose";
            EXPECT_FALSE(navigator->IsInvoking(kResume)) << "a small item stopped her";
            EXPECT_EQ(teacher->NavAgent ? teacher->NavAgent->speed : -1.0f, speed) << "a small item stopped her";
            break;
        case Answer::Nothing:
            EXPECT_FALSE(gone) << "the egg on her body was used up";
            EXPECT_EQ(animator->GetInteger("FaceState"), face);
            EXPECT_EQ(animator->GetInteger("State"), pose);
            EXPECT_FALSE(navigator->IsInvoking(kResume)) << "a small item stopped her";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ThrownAtHer, ::testing::ValuesIn(kThrows),
                         [](const ::testing::TestParamInfo<Throw>& info) { return std::string(info.param.name); });

// --- the egg spoils --------------------------------------------------------------------------

class EggInLevel10 : public ScriptedLevel {
public:
    /// Its spoiled look is shown, and its own look hidden.
    bool LooksSpoiled() const {
        const Transform* spoiled = item->transform().Find("SpoiledEgg");
        const auto* own = item->GetComponent<platform::MeshRenderer>();
        return spoiled && spoiled->gameObject().activeSelf() && own && !own->enabled();
    }
    /// Its own look is shown, and its spoiled look hidden.
    bool LooksFresh() const {
        const Transform* spoiled = item->transform().Find("SpoiledEgg");
        const auto* own = item->GetComponent<platform::MeshRenderer>();
        return spoiled && !spoiled->gameObject().activeSelf() && own && own->enabled();
    }
};

// Thrown at her body, the egg falls at her feet: 1 s after it left his hands it looks spoiled,
// 3 s after, it is gone. It cannot be picked up again meanwhile.
TEST_F(EggInLevel10, AThrownEggSpoilsAfterASecondAndIsGoneAfterThree) {
    Play(std::string(PRANKLORE_CONTENT_DIR) + "/scripts/ep1_egg_on_her_body_in_level10b.json", 10, "Ep1Level10B",
         "Ep1Level10B(Clone)/Egg");
    if (HasFatalFailure()) return;
    PlayUntilAction(LastInteract());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] { return Released(); }, 0.5)) << "the egg was not thrown";
    const double released = world().time();
    EXPECT_FALSE(item->isInteractable);

    RunFor(0.9);
    ASSERT_TRUE(item);
    EXPECT_TRUE(LooksFresh()) << "spoiled too early";
    RunUntil([&] { return world().time() >= released + 1.1; }, 1);
    ASSERT_TRUE(item);
    EXPECT_TRUE(LooksSpoiled()) << "not spoiled 1.1 s after the throw";
    RunUntil([&] { return world().time() >= released + 2.9; }, 2);
    EXPECT_TRUE(item) << "gone before 3 s";
    RunUntil([&] { return world().time() >= released + 3.1; }, 1);
    EXPECT_FALSE(item) << "still there 3.1 s after the throw";
}

// An egg that leaves the hands without a throw, swapped out when a fifth item is taken into the
// full four slots, lies where it fell, fresh, and can be taken again.
TEST_F(EggInLevel10, AnEggSwappedOutOfTheHandsDoesNotSpoil) {
    // Three stock items for the tray, so the egg and they fill the four slots.
    for (ItemName kind : {ItemName::MOUSETRAP, ItemName::HAMMER, ItemName::LOCKPICK})
        PreferenceManager::SetItemCountInStock(kind, 1);
    // From the splash, whose item catalog lets the tray hand out stock items.
    Play(testsupport::TestDataPath("scripts/ep1_level10b_egg_swapped_out.json").string(), 10, "Ep1Level10B",
         "Ep1Level10B(Clone)/Egg", true);
    if (HasFatalFailure()) return;
    PlayUntilAction(LastInteract());  // the saw, with the egg in his hands
    if (HasFatalFailure()) return;
    // The saw flies to him for 1 s before it takes a slot and pushes the egg out.
    ASSERT_TRUE(RunUntil([&] { return Released(); }, 1.5)) << "the egg never left his hands";
    RunFor(3.5);
    ASSERT_TRUE(item) << "the egg was destroyed";
    EXPECT_TRUE(LooksFresh());
    EXPECT_TRUE(item->isInteractable);
}

}  // namespace
