/*
 * Registers content checks for four trigger components, so that unset references and mismatched
 * lists are reported as findings. Each rule is a lambda without captures that reads one component
 * and appends to the findings; the shared helpers cover the common cases, and the radio and lab
 * rules add their own messages.
 */
#include "level_content/triggers/PlayerTriggerRules.h"

#include "game_core/triggers/LevelTriggerSupport.h"
#include "level_content/triggers/ActionsOnPlayerInteraction.h"
#include "level_content/triggers/LabObjects.h"
#include "level_content/triggers/TriggerForTrapReaction.h"
#include "level_content/triggers/TurnRadioOn.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Validate.h"

namespace {

using platform::RuleFinding;

// T must be named by the caller: a generic lambda converts to this plain function pointer only
// once T fixes its parameter types.
template <typename T>
void AddPlayerTriggerRule(const char* name, void (*rule)(const T&, std::vector<RuleFinding>&)) {
    // The rule is registered for T's own type, which is what makes the static_cast in the lambda
    // valid.
    platform::AddContentRule(name, T::StaticType(), [rule](const platform::Component& c, std::vector<RuleFinding>& f) {
        rule(static_cast<const T&>(c), f);
    });
}

}  // namespace

void AddPlayerTriggerRules() {
    using level_triggers::RequireDelays;
    using level_triggers::RequireEntries;
    using level_triggers::RequireSet;
    AddPlayerTriggerRule<ActionsOnPlayerInteraction>("player trigger switches", [](const auto& c, auto& f) {
        RequireEntries(c, "objectsToEnable", c.objectsToEnable, f);
        RequireEntries(c, "objectsToDisable", c.objectsToDisable, f);
        // Objects and delays are matched by position, so the two lists need equal lengths.
        RequireDelays(c, "objectsToEnable", c.objectsToEnable.size(), "timeForEnableObjects",
                      c.timeForEnableObjects.size(), f);
        RequireDelays(c, "objectsToDisable", c.objectsToDisable.size(), "timeForDisableObjects",
                      c.timeForDisableObjects.size(), f);
    });
    AddPlayerTriggerRule<TriggerForTrapReaction>("trap reaction trigger", [](const auto& c, auto& f) {
        RequireSet(c, "RedirectPoint", static_cast<bool>(c.RedirectPoint), f);
    });
    // Checks the audio source as well as the reference, because TurnRadioOn::OnEnable needs both
    // to play.
    AddPlayerTriggerRule<TurnRadioOn>("radio", [](const auto& c, auto& f) {
        if (!c.Radio || !c.Radio->template GetComponent<platform::AudioSource>())
            f.push_back({"TurnRadioOn.Radio", "names no object with an audio source; the radio would stay silent"});
    });
    AddPlayerTriggerRule<LabObjects>("lab card slots", [](const auto& c, auto& f) {
        // Extra slots pass, but four would be reported, since a draw of 5 would find no slot and
        // leave its card where it was.
        if (c.cardPos.size() < LabObjects::kSlots)
            f.push_back({"LabObjects.cardPos", std::to_string(c.cardPos.size()) + " slots; the cards are drawn over " +
                                                   std::to_string(LabObjects::kSlots)});
        RequireEntries(c, "cardPos", c.cardPos, f);
        RequireSet(c, "card1", static_cast<bool>(c.card1), f);
        RequireSet(c, "card2", static_cast<bool>(c.card2), f);
        RequireSet(c, "card3", static_cast<bool>(c.card3), f);
    });
}
