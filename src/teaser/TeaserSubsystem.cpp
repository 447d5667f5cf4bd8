/*
 * Connects the teaser scene to the platform: it registers the component types, attaches content
 * rules to some of them and resets their static state. Each rule takes a component, casts it to
 * the type it was registered for and appends findings for data that the scene's code couldn't use
 * properly, such as short lists or removal times that are too early. A check doesn't stop at its
 * first finding, so one pass can report several faults in the content.
 */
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
#include "teaser/PaintTexturesOnFace.h"
#include "teaser/TeaserAnimationEvents.h"
#include "teaser/TeaserModeTutorial.h"
#include "teaser/TeaserModeUIController.h"
#include "teaser/TeaserStoreManager.h"
#include "teaser/props/BombAction.h"
#include "teaser/props/BoomBoxAction.h"
#include "teaser/props/CakeAction.h"
#include "teaser/props/ChalkAction.h"
#include "teaser/props/CockroachAction.h"
#include "teaser/props/DefibrillatorAction.h"
#include "teaser/props/EggAction.h"
#include "teaser/props/FacePaintAction.h"
#include "teaser/props/HoneyBeeAction.h"
#include "teaser/props/IceBucketAction.h"
#include "teaser/props/PaperAction.h"
#include "teaser/props/PaperBallAction.h"
#include "teaser/props/PropGenericReaction.h"
#include "teaser/props/PunchBoxAction.h"
#include "teaser/props/RatsAction.h"
#include "teaser/props/RevolvingChairAction.h"
#include "teaser/props/SlingShotAction.h"
#include "teaser/props/ThrowItemFromSling.h"

namespace {

// Adds a finding when the list has the wrong size. With `exactly` set, `atLeast` is the required
// size and extra entries are refused too: 3 entries against an exact 4 give "holds 3 entries; it
// needs exactly 4".
template <typename List>
void RequireTeaserEntries(const List& list, const std::string& field, std::size_t atLeast,
                          std::vector<platform::RuleFinding>& findings, bool exactly = false) {
    if (exactly ? list.size() == atLeast : list.size() >= atLeast) return;
    findings.push_back({field, "holds " + std::to_string(list.size()) + " entries; " +
                                   (exactly ? "it needs exactly " : "it needs at least ") + std::to_string(atLeast)});
}

// Each use draws one entry at random, and props ask for their reaction by position.
void CheckTeaserReactions(const platform::Component& c, std::vector<platform::RuleFinding>& findings) {
    // The cast relies on this rule being registered for TeaserAnimationController alone, as
    // RegisterTeaserTypes does.
    const auto& r = static_cast<const TeaserAnimationController&>(c);
    const std::string at = "TeaserAnimationController.";
    RequireTeaserEntries(r.faceAnimations, at + "faceAnimations", 1, findings);
    RequireTeaserEntries(r.bodyAnimations, at + "bodyAnimations", 1, findings);
    RequireTeaserEntries(r.leftLegAnimations, at + "leftLegAnimations", 1, findings);
    RequireTeaserEntries(r.rightLegAnimations, at + "rightLegAnimations", 1, findings);
    // The two prop lists need an exact size because props address them by fixed numbers: the bomb
    // asks for body reaction 4 and the boom box for 8 to 10. The other lists need just one entry
    // to draw from.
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
    // The 2 stands for chalk and paper ahead of the stock props; it has to stay equal to
    // kTeaserTrayOffset in the controller.
    const std::size_t tray = TeaserInventoryManager::kStockCount + 2;
    RequireTeaserEntries(ui.ObjectsToTease, "TeaserModeUIController.ObjectsToTease", tray, findings, true);
    RequireTeaserEntries(ui.selectedImages, "TeaserModeUIController.selectedImages", tray, findings, true);
    // Exactly 4, because the controller draws yawns from all but the last entry: a fifth would put
    // the knock among the yawns, and with only three there would be no knock line.
    RequireTeaserEntries(ui.yawnDialogues, "TeaserModeUIController.yawnDialogues", 4, findings, true);
}

// A prop removed before its delayed steps never plays them: the honey bees open their box at
// 2.5 s and its parts a second later; the face paint reacts at 4 s and ends after its body and
// face times.
void CheckTeaserPropTimes(const platform::Component& c, std::vector<platform::RuleFinding>& findings) {
    // One function serves both props and finds out which it was given; a component of another type
    // passes without findings.
    if (const auto* bees = dynamic_cast<const HoneyBeeAction*>(&c)) {
        const float needed = HoneyBeeAction::kOpenDelay + HoneyBeeAction::kPartsDelay;
        // Equality is refused too: with delays of 2.5 s and 1 s, a time of 3.5 s fails and 3.6 s
        // passes.
        if (bees->destroyTimeForFaceHit <= needed)
            findings.push_back({"HoneyBeeAction.destroyTimeForFaceHit",
                                "must be above " + std::to_string(needed) + " s, or the box is gone before it opens"});
    } else if (const auto* paint = dynamic_cast<const FacePaintAction*>(&c)) {
        // Only the sum counts, so either time may be short: 1 s and 3.5 s pass against a delay of
        // 4 s, while 2 s and 2 s fail.
        if (paint->destroyTimeForBodyHit + paint->destroyTimeForFaceHit <= FacePaintAction::kReactionDelay)
            findings.push_back({"FacePaintAction.destroyTimeForBodyHit",
                                "with destroyTimeForFaceHit must add up to more than " +
                                    std::to_string(FacePaintAction::kReactionDelay) +
                                    " s, or the paint is gone before she reacts"});
    }
}

// The events show a berry by ammo kind, one child per kind on each spot.
void CheckTeaserBerrySpots(const platform::Component& c, std::vector<platform::RuleFinding>& findings) {
    const auto& events = static_cast<const TeaserAnimationEvents&>(c);
    // Walks pointers to the two lists, so comparing the pointer tells which field a finding
    // belongs to. Unset spots are skipped, and more than 3 children are accepted.
    for (const auto* spots : {&events.berrysOnFace, &events.berrysOnBody})
        for (const Ref<GameObject>& spot : *spots)
            if (spot && spot->transform().childCount() < 3)
                findings.push_back({spots == &events.berrysOnFace ? "TeaserAnimationEvents.berrysOnFace"
                                                                  : "TeaserAnimationEvents.berrysOnBody",
                                    spot->name() + " holds " + std::to_string(spot->transform().childCount()) +
                                        " ammo kinds; it needs 3"});
}

}  // namespace

void RegisterTeaserTypes() {
    // The list holds the shared base PropGenericReaction as well as the props derived from it.
    platform::RegisterTypes<
        DragAndTouch,
        TeaserAnimationController,
        TeaserDialoguePlayer,
        TeaserInventoryManager,
        TeaserModeConfirmationExit,
        TeaserModeHealth,
        TeaserModeUIController,
        TeaserStoreManager,
        TeaserAnimationEvents,
        PaintTexturesOnFace,
        TeaserModeTutorial,
        PropGenericReaction,
        ChalkAction,
        PaperAction,
        PaperBallAction,
        EggAction,
        CakeAction,
        SlingShotAction,
        ThrowItemFromSling,
        BombAction,
        DefibrillatorAction,
        CockroachAction,
        IceBucketAction,
        BoomBoxAction,
        RatsAction,
        FacePaintAction,
        PunchBoxAction,
        HoneyBeeAction,
        RevolvingChairAction>();
    platform::AddContentRule("teaser reactions", TeaserAnimationController::StaticType(), &CheckTeaserReactions);
    platform::AddContentRule("teaser tray", TeaserModeUIController::StaticType(), &CheckTeaserTray);
    // The field is named by a string here, so renaming ObjectsToTease in the controller means
    // changing this line too.
    platform::RequireTemplateComponent(TeaserModeUIController::StaticType(), "ObjectsToTease",
                                       PropGenericReaction::StaticType());
    // The bee and paint rules share one check function but are registered apart, once for each
    // type it can recognise.
    platform::AddContentRule("teaser bee times", HoneyBeeAction::StaticType(), &CheckTeaserPropTimes);
    platform::AddContentRule("teaser paint times", FacePaintAction::StaticType(), &CheckTeaserPropTimes);
    platform::AddContentRule("teaser berry spots", TeaserAnimationEvents::StaticType(), &CheckTeaserBerrySpots);
}

void ResetTeaserState() {
    // Each class clears its own statics; the controller's are the input lock and the idle counter.
    // A teaser class that gains static state needs its reset called here as well.
    TeaserModeHealth::ResetStatics();
    TeaserModeUIController::ResetStatics();
    TeaserInventoryManager::ResetStatics();
}
