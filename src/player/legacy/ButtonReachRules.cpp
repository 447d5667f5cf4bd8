/*
 * Looks through authored content for on-screen buttons whose press reaches nothing and for parts
 * that no button works. AddButtonReachRules hands the platform one check per component type, and
 * each check reads the component it is given, follows the calls bound to buttons and appends what
 * it finds to the caller's list, changing nothing else. Where the calling button may sit
 * elsewhere, the search starts at the root of the component's tree. Just a button's persistent
 * calls are read, so a listener added in code does not count as a binding here.
 */
#include "player/legacy/ButtonReachRules.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "game_core/hud/HUD.h"
#include "platform/Engine.h"
#include "platform/core/Validate.h"
#include "platform/ui/Button.h"
#include "player/legacy/Apply_Interactable.h"
#include "player/legacy/Collectable.h"
#include "player/legacy/Interactable.h"
#include "player/legacy/LightInteraction.h"
#include "player/legacy/LightOnOFF.h"
#include "player/variants/ToolPlacer.h"

// Named, so the unity build's batches keep its helpers apart from those of other files.
namespace button_reach_rules {

using platform::Component;
using platform::GameObject;
using platform::RuleFinding;

// Climbs the parent links until a transform has none, so an object without a parent is its own
// root. The checks search from there because a button and the part it works may hang on different
// branches.
const GameObject& Root(const GameObject& go) {
    const platform::Transform* t = &go.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

/// Whether a button of `root`'s tree has a bound call of one of `methods` on `c` (or on its
/// object, which hands a call by name to its components).
bool AButtonCalls(const GameObject& root, const Component& c, std::initializer_list<const char*> methods) {
    for (const platform::Button* button : root.GetComponentsInChildren<platform::Button>(true))
        for (const platform::PersistentCall& call : button->onClick.persistentCalls()) {
            const platform::Object* target = call.target.get();
            // A call bound to another component of the same object matches neither address and is
            // passed over, even when its method name fits.
            if (target != &c && target != &c.gameObject()) continue;
            // Names must match exactly, case included: a call to lightOnOff does not satisfy a
            // check for LightOnOff.
            for (const char* m : methods)
                if (call.method == m) return true;
        }
    return false;
}

// A null object, an object without a Button and a Button with an empty call list all give false,
// so callers need not tell them apart first.
bool HasBoundCall(const GameObject* buttonObject) {
    const auto* button = buttonObject ? buttonObject->GetComponent<platform::Button>() : nullptr;
    return button && !button->onClick.persistentCalls().empty();
}

/// Whether another legacy interactable of `root`'s tree shows `button` in its own volume.
bool AnotherShows(const GameObject& root, const Component& self, const GameObject* button) {
    // A ToolPlacer is left out because its volume does not show its button; two stands sharing one
    // button therefore do not vouch for each other.
    for (const Interactable* other : root.GetComponentsInChildren<Interactable>(true))
        if (other != &self && !dynamic_cast<const ToolPlacer*>(other) && other->interactionBtn.get() == button)
            return true;
    return false;
}

// Any bound call is enough here, whatever it targets. A switch without an interactionBtn gives no
// finding.
void CheckLightSwitch(const Component& c, std::vector<RuleFinding>& findings) {
    const auto& light = static_cast<const LightInteraction&>(c);
    if (light.interactionBtn && !HasBoundCall(light.interactionBtn.get()))
        findings.push_back({"LightInteraction.interactionBtn",
                            "its button shows in the volume and has no bound call: the press does nothing"});
}

// The component holds no reference to a button, so the whole tree is searched for one that calls
// it.
void CheckShedLights(const Component& c, std::vector<RuleFinding>& findings) {
    if (!AButtonCalls(Root(c.gameObject()), c, {"LightOnOff"}))
        findings.push_back({"LightOnOFF", "no button calls its LightOnOff: the lights are never switched"});
}

// LightInteraction derives from Collectable but its onCollection grants no key, so it must leave
// before the search or a working switch could be told as a key that is never taken.
void CheckKey(const Component& c, std::vector<RuleFinding>& findings) {
    if (dynamic_cast<const LightInteraction*>(&c)) return;  // a switch, checked as one
    if (!AButtonCalls(Root(c.gameObject()), c, {"onCollection"}))
        findings.push_back({"Collectable.ObjectID", "no button calls its onCollection: the key is never taken"});
}

void CheckPhone(const Component& c, std::vector<RuleFinding>& findings) {
    if (!static_cast<const Apply_Interactable&>(c).interactionBtn) return;  // told as a missing button
    if (!AButtonCalls(Root(c.gameObject()), c, {"CallEnemy"}))
        findings.push_back({"Apply_Interactable", "no button calls its CallEnemy: its button shows and does nothing"});
}

// The two tests are independent: a stand whose button has no call and is shown by no other volume
// gets two findings.
void CheckToolStand(const Component& c, std::vector<RuleFinding>& findings) {
    const auto& stand = static_cast<const ToolPlacer&>(c);
    if (!stand.interactionBtn) return;
    // Its own volume shows nothing and binds nothing: the button needs its own call and another
    // volume to show it.
    if (!HasBoundCall(stand.interactionBtn.get()))
        findings.push_back({"ToolPlacer.interactionBtn", "its button has no bound call: the press places nothing"});
    if (!AnotherShows(Root(c.gameObject()), c, stand.interactionBtn.get()))
        findings.push_back({"ToolPlacer.interactionBtn", "nothing shows its button: the tool is never placed"});
}

void CheckTrayToggles(const Component& c, std::vector<RuleFinding>& findings) {
    const auto& hud = static_cast<const HUD&>(c);
    // Pairs each toggle with the one HUD method it must call. An Up button bound just to
    // DisableInventoryTray is still reported, under HUD.InventoryTrayToggleButtonUp, as not
    // calling HUD.EnableInventoryTray.
    const struct {
        const char* field;
        const GameObject* toggle;
        const char* method;
    } toggles[] = {{"InventoryTrayToggleButtonUp", hud.InventoryTrayToggleButtonUp.get(), "EnableInventoryTray"},
                   {"InventoryTrayToggleButtonDown", hud.InventoryTrayToggleButtonDown.get(), "DisableInventoryTray"}};
    for (const auto& t : toggles) {
        if (!t.toggle) continue;
        const auto* button = t.toggle->GetComponent<platform::Button>();
        // One matching call among several is enough, and an object without a Button keeps this
        // false, which the message below words differently.
        bool calls = false;
        if (button)
            for (const platform::PersistentCall& call : button->onClick.persistentCalls())
                calls = calls ||
                        ((call.target.get() == &hud || call.target.get() == &hud.gameObject()) && call.method == t.method);
        if (!calls)
            findings.push_back({std::string("HUD.") + t.field,
                                std::string(button ? "its button does not call " : "no button that calls ") + "HUD." +
                                    t.method + ": the tray is never slid"});
    }
}

}  // namespace button_reach_rules

// Several checks cast their component with static_cast and no test, so the type registered beside
// a check must be the one it casts to or a type derived from it.
void AddButtonReachRules() {
    using namespace button_reach_rules;
    platform::AddContentRule("light switch buttons", LightInteraction::StaticType(), &CheckLightSwitch);
    platform::AddContentRule("shed light buttons", LightOnOFF::StaticType(), &CheckShedLights);
    platform::AddContentRule("older key buttons", Collectable::StaticType(), &CheckKey);
    platform::AddContentRule("phone buttons", Apply_Interactable::StaticType(), &CheckPhone);
    platform::AddContentRule("tool stand buttons", ToolPlacer::StaticType(), &CheckToolStand);
    platform::AddContentRule("tray toggle buttons", HUD::StaticType(), &CheckTrayToggles);
}
