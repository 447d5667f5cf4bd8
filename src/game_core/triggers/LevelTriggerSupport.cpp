/*
 * Serves the trigger components with a HUD lookup, delayed object switches and helpers for content
 * rules. ScheduleSwitches starts one SwitchAfter coroutine per entry on the owner and logs entries
 * that lack a delay. The Require helpers touch no object and only append to the caller's findings.
 */
#include "game_core/triggers/LevelTriggerSupport.h"

#include <algorithm>

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Validate.h"

namespace level_triggers {

HUD* TaggedHud(const Component& who) {
    GameObject* tagged = who.world().FindWithTag(Constant::TAG::HUD);
    HUD* hud = tagged ? tagged->GetComponent<HUD>() : nullptr;
    // A missing tagged object and one without the component both end here with a null result, so
    // callers must test it.
    if (!hud) platform::Log::Error(who.GetType().name + " on " + who.name() + ": no HUD on an object tagged \"HUD\"");
    return hud;
}

// The parameters are taken by value because the coroutine still needs them after its caller has
// returned.
Routine SwitchAfter(Ref<GameObject> target, float seconds, bool on) {
    co_await WaitForSeconds{seconds};
    if (target) target->SetActive(on);
}

void ScheduleSwitches(Behaviour& owner, const std::vector<Ref<GameObject>>& objects,
                      const std::vector<float>& delays, bool on, const char* delaysName) {
    for (const Ref<GameObject>& obj : objects) {
        // With objects A, B, A and delays 1, 2, 3, the second A finds position 0 and also waits 1
        // s; the 3 goes unused.
        const auto first = static_cast<std::size_t>(std::find(objects.begin(), objects.end(), obj) - objects.begin());
        float delay = 0;
        if (first < delays.size()) delay = delays[first];
        else
            platform::Log::Error(owner.GetType().name + " on " + owner.name() + ": no delay for entry " +
                                 std::to_string(first) + " in " + delaysName + "; it switches at once");
        owner.StartCoroutine(SwitchAfter(obj, delay, on));
    }
}

void RequireSet(const Component& c, const char* field, bool set, std::vector<platform::RuleFinding>& findings) {
    if (!set) findings.push_back({c.GetType().name + "." + field, "is not set; the component uses it without a test"});
}

void RequireEntries(const Component& c, const char* field, const std::vector<Ref<GameObject>>& list,
                    std::vector<platform::RuleFinding>& findings) {
    // Each unset entry gets its own finding with its zero-based index.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i])
            findings.push_back({c.GetType().name + "." + field, "entry " + std::to_string(i) + " names no object"});
}

void RequireDelays(const Component& c, const char* listName, std::size_t entries, const char* delaysName,
                   std::size_t delays, std::vector<platform::RuleFinding>& findings) {
    // Four entries with two delays give a single finding, not one per missing delay.
    if (delays >= entries) return;
    findings.push_back({c.GetType().name + "." + delaysName,
                        std::to_string(delays) + " delays for the " + std::to_string(entries) + " entries of " +
                            listName + "; the entries without one switch at once"});
}

}  // namespace level_triggers
