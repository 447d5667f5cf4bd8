#include "teaser/TeaserSubsystem.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "teaser/DragAndTouch.h"
#include "teaser/TeaserAnimationController.h"
#include "teaser/TeaserDialoguePlayer.h"
#include "teaser/TeaserInventoryManager.h"
#include "teaser/TeaserModeConfirmationExit.h"
#include "teaser/TeaserModeHealth.h"
#include "teaser/TeaserModeUIController.h"
#include "teaser/TeaserStoreManager.h"

namespace {

template <typename List>
void RequireTeaserEntries(const List& list, const std::string& field, std::size_t atLeast,
                          std::vector<platform::RuleFinding>& findings, bool exactly = false) {
    if (exactly ? list.size() == atLeast : list.size() >= atLeast) return;
    findings.push_back({field, "holds " + std::to_string(list.size()) + " entries; " +
                                   (exactly ? "it needs exactly " : "it needs at least ") + std::to_string(atLeast)});
}

// Each use draws one entry at random, and props ask for their reaction by position.
void CheckTeaserReactions(const platform::Component& c, std::vector<platform::RuleFinding>& findings) {
    const auto& r = static_cast<const TeaserAnimationController&>(c);
    const std::string at = "TeaserAnimationController.";
    RequireTeaserEntries(r.faceAnimations, at + "faceAnimations", 1, findings);
    RequireTeaserEntries(r.bodyAnimations, at + "bodyAnimations", 1, findings);
    RequireTeaserEntries(r.leftLegAnimations, at + "leftLegAnimations", 1, findings);
    RequireTeaserEntries(r.rightLegAnimations, at + "rightLegAnimations", 1, findings);
    const std::size_t props = TeaserAnimationController::kPropReactionCount;
    RequireTeaserEntries(r.propOnFaceAnimations, at + "propOnFaceAnimations", props, findings, true);
    RequireTeaserEntries(r.propOnBodyAnimations, at + "propOnBodyAnimations", props, findings, true);
    RequireTeaserEntries(r.faceHitDialogues, at + "faceHitDialogues", 1, findings);
    RequireTeaserEntries(r.slapDialogues, at + "slapDialogues", 1, findings);
    RequireTeaserEntries(r.bodyHitDialogues, at + "bodyHitDialogues", 1, findings);
    RequireTeaserEntries(r.FootSmallHitDialogues, at + "FootSmallHitDialogues", 1, findings);
    RequireTeaserEntries(r.FootHighHitDialogues, at + "FootHighHitDialogues", 1, findings);
    RequireTeaserEntries(r.fallDialogues, at + "fallDialogues", 1, findings);
    RequireTeaserEntries(r.standUpDialogues, at + "standUpDialogues", 1, findings);
}

// The tray buttons address the props by tray index; the idle check reads the knock as entry 3.
void CheckTeaserTray(const platform::Component& c, std::vector<platform::RuleFinding>& findings) {
    const auto& ui = static_cast<const TeaserModeUIController&>(c);
    const std::size_t tray = TeaserInventoryManager::kStockCount + 2;
    RequireTeaserEntries(ui.ObjectsToTease, "TeaserModeUIController.ObjectsToTease", tray, findings, true);
    RequireTeaserEntries(ui.selectedImages, "TeaserModeUIController.selectedImages", tray, findings, true);
    RequireTeaserEntries(ui.yawnDialogues, "TeaserModeUIController.yawnDialogues", 4, findings, true);
}

}  // namespace

void RegisterTeaserTypes() {
    platform::RegisterTypes<
        DragAndTouch,
        TeaserAnimationController,
        TeaserDialoguePlayer,
        TeaserInventoryManager,
        TeaserModeConfirmationExit,
        TeaserModeHealth,
        TeaserModeUIController,
        TeaserStoreManager>();
    platform::AddContentRule("teaser reactions", TeaserAnimationController::StaticType(), &CheckTeaserReactions);
    platform::AddContentRule("teaser tray", TeaserModeUIController::StaticType(), &CheckTeaserTray);
}

void ResetTeaserState() {
    TeaserModeHealth::ResetStatics();
    TeaserModeUIController::ResetStatics();
    TeaserInventoryManager::ResetStatics();
}
