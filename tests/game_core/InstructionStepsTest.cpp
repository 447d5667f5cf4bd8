/*
 * Drives the HUD's instruction manager directly and checks what each step change leaves behind:
 * the typed label, the counters in Constant, and the design events collected by the scene. The
 * counters are static and shared with the rest of the game, so setup pins the level to 3 and gives
 * the manager three known steps.
 */
#include "game_core/hud/InstructionsManager.h"
#include "game_core/state/Constant.h"
#include "support/GamePlayScene.h"

namespace {

class InstructionSteps : public GamePlayScene {
protected:
    void SetUp() override {
        GamePlayScene::SetUp();
        manager = hud->instructionManager.get();
        ASSERT_NE(manager, nullptr);
        manager->SetInstructions({"Step zero", "Step one", "Step two"});
        Constant::CurrLevel = 3;
    }
    std::vector<std::string> DesignEvents() {
        std::vector<std::string> out;
        for (const auto& e : events())
            if (e.kind == platform::sdk::AnalyticsEventKind::Design) out.push_back(e.eventId);
        return out;
    }
    std::string Label() { return manager->instructionsText->text; }
    Pranklore_5::InstructionsManager* manager = nullptr;
};

TEST_F(InstructionSteps, AStepIsReportedWithItsLevelAndNumberOnceAndTyped) {
    manager->ShowNextInstruction(2);
    // Repeating the current step adds no second event, so one "Step2_Done" for level 3 is all that
    // is expected.
    manager->ShowNextInstruction(2);
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"GamePlay:Level3:Step2_Done"}));
    EXPECT_EQ(Constant::InstructionsCount, 2);
    EXPECT_EQ(Constant::previousInstructionIndex, 0);
    // The label is typed over time, so the world has to run before the full text can be read.
    world().Step(1.2);
    EXPECT_EQ(Label(), "Step two");

    manager->ShowNextInstruction(0);
    manager->ShowNextInstruction(0);
    EXPECT_EQ(DesignEvents().size(), 1u) << "step 0 sends nothing";
    EXPECT_EQ(Constant::previousInstructionIndex, 0);
    world().Step(1.2);
    EXPECT_EQ(Label(), "Step zero");
}

TEST_F(InstructionSteps, NoStepChangesWhileTheContextIsFrozen) {
    hub->canUpdateContext = false;
    manager->ShowNextInstruction(1);
    EXPECT_EQ(Constant::InstructionsCount, 0);
    EXPECT_TRUE(DesignEvents().empty());
}

TEST_F(InstructionSteps, AnIndexOutsideTheListIsRefusedAndEmptiesTheLabel) {
    manager->ShowNextInstruction(1);
    // Lets "Step one" finish typing first, so the empty label below can only come from the
    // refusals.
    world().Step(1.2);
    for (int index : {3, -1, 40}) {
        SCOPED_TRACE(index);
        manager->ShowNextInstruction(index);
        EXPECT_EQ(Constant::InstructionsCount, 1) << "the count stays a valid step";
        EXPECT_EQ(Label(), "");
    }
    // One log line per refused index; the single design event belongs to step 1, shown before the
    // loop.
    EXPECT_EQ(platform::Log::Count("Exception at instructions"), 3u);
    EXPECT_EQ(DesignEvents().size(), 1u);
}

TEST_F(InstructionSteps, AStaleStepFromAnotherLevelRedrawsAsAnEmptyLabel) {
    Constant::InstructionsCount = 7;  // left by a longer level
    manager->ShowCurrentInstruction();
    EXPECT_EQ(Label(), "");
    Constant::InstructionsCount = 1;
    manager->ShowCurrentInstruction();
    EXPECT_EQ(Label(), "Step one");
}

}  // namespace
