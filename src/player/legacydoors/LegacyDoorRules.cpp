/*
 * Registers content rules that check the references of the door components, because many of these
 * scripts skip an unset reference without a word at run time. `AddLegacyDoorRules` gives each
 * component type a label and a small check, and `AddDoorScriptRule` wraps that check so that it
 * can be called through the base component type. The checks report into the list of findings they
 * are given and leave the component unchanged.
 */
#include "player/legacydoors/LegacyDoorRules.h"

#include "game_core/triggers/LevelTriggerSupport.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Validate.h"
#include "platform/physics/Collider.h"
#include "player/doors/DoorManual.h"
#include "player/legacy/CardState.h"
#include "player/legacydoors/DoorController.h"
#include "player/legacydoors/DoorLiver.h"
#include "player/legacydoors/DoorOpenByCrowBar.h"
#include "player/legacydoors/DoorState.h"
#include "player/legacydoors/JamWindow.h"
#include "player/legacydoors/KeyBeneathDoorMat.h"
#include "player/legacydoors/DoorKnock.h"
#include "player/legacydoors/DoorLocks.h"
#include "player/legacydoors/OpenBasementDoor.h"
#include "player/legacydoors/OpenDoor.h"
#include "player/legacydoors/door_op.h"

namespace {

using platform::RuleFinding;
using level_triggers::RequireEntries;
using level_triggers::RequireSet;

// Adapts a check written for `T` to the general signature of `AddContentRule`. The cast is
// unchecked, so it relies on the rule being run only on components that are a `T`. Callers name
// `T` explicitly, which lets a generic lambda convert to the function pointer; a lambda with
// captures would not convert.
template <typename T>
void AddDoorScriptRule(const char* name, void (*rule)(const T&, std::vector<RuleFinding>&)) {
    platform::AddContentRule(name, T::StaticType(), [rule](const platform::Component& c, std::vector<RuleFinding>& f) {
        rule(static_cast<const T&>(c), f);
    });
}

/// A leaf the teacher's door switches the collider of.
void RequireLeaf(const Component& c, const char* field, const Ref<GameObject>& leaf, std::vector<RuleFinding>& f) {
    RequireSet(c, field, static_cast<bool>(leaf), f);
    // Tested only on a set leaf, so an unset one isn't reported twice. `SetLeafColliders` passes
    // over a leaf without a collider and gives no message.
    if (leaf && !leaf->GetComponent<platform::Collider>())
        f.push_back({c.GetType().name + "." + field, leaf->name() + " has no collider to switch off while she passes"});
}

}  // namespace

void AddLegacyDoorRules() {
    AddDoorScriptRule<DoorController>("teacher's two-leaf door", [](const auto& c, auto& f) {
        RequireLeaf(c, "LeftDoor", c.LeftDoor, f);
        RequireLeaf(c, "RightDoor", c.RightDoor, f);
    });
    // No collider test here, since `OpenDoor` only turns its leaves.
    AddDoorScriptRule<OpenDoor>("toggle door", [](const auto& c, auto& f) {
        RequireSet(c, "leftDoor", static_cast<bool>(c.leftDoor), f);
        RequireSet(c, "RightDoor", static_cast<bool>(c.RightDoor), f);
    });
    AddDoorScriptRule<DoorKnock>("door knock", [](const auto& c, auto& f) {
        RequireSet(c, "NextPoint", static_cast<bool>(c.NextPoint), f);
        // `DoorKnock` fills `audio` from its own object when enabled, so the object is examined
        // here and not the field.
        if (!c.gameObject().template GetComponent<AudioSource>())
            f.push_back({"DoorKnock.audio", "its object has no audio source to play"});
    });
    AddDoorScriptRule<DoorLocks>("random padlocks", [](const auto& c, auto& f) {
        RequireEntries(c, "doorLocks", c.doorLocks, f);
    });
    // With the reference unset, `OpenBasementDoor` would still rotate its object in level 7 but
    // mark no door as open.
    AddDoorScriptRule<OpenBasementDoor>("open basement door", [](const auto& c, auto& f) {
        RequireSet(c, "basementDoor", static_cast<bool>(c.basementDoor), f);
    });
    AddDoorScriptRule<door_op>("bound door swing", [](const auto& c, auto& f) {
        RequireSet(c, "door", static_cast<bool>(c.door), f);
    });
    AddDoorScriptRule<DoorLiver>("door lever", [](const auto& c, auto& f) {
        RequireSet(c, "secretDoor", static_cast<bool>(c.secretDoor), f);
        RequireSet(c, "panel", static_cast<bool>(c.panel), f);
        RequireSet(c, "interactionBtn", static_cast<bool>(c.interactionBtn), f);
    });
    // Covers the button alone; the key id is a plain number and isn't checked.
    AddDoorScriptRule<DoorOpenByCrowBar>("crowbar door", [](const auto& c, auto& f) {
        RequireSet(c, "interactionBtn", static_cast<bool>(c.interactionBtn), f);
    });
    AddDoorScriptRule<DoorState>("card door", [](const auto& c, auto& f) {
        RequireSet(c, "doorCard", static_cast<bool>(c.doorCard), f);
        // Without a `CardState` the door's coroutine would go on polling and never enable the
        // collider.
        if (c.doorCard && !c.doorCard->template GetComponent<CardState>())
            f.push_back({"DoorState.doorCard", c.doorCard->name() + " has no CardState"});
    });
    // `tempObj` is left out because the window opens without it.
    AddDoorScriptRule<JamWindow>("jammed window", [](const auto& c, auto& f) {
        RequireSet(c, "interactionBtn", static_cast<bool>(c.interactionBtn), f);
        RequireSet(c, "doorleft", static_cast<bool>(c.doorleft), f);
        RequireSet(c, "doorRigh", static_cast<bool>(c.doorRigh), f);
        RequireSet(c, "hiddenObject", static_cast<bool>(c.hiddenObject), f);
        RequireSet(c, "openWindowSound", static_cast<bool>(c.openWindowSound), f);
    });
    // `interactionBtn` and `mObject` are inherited. With `mObject` unset the key would still
    // appear, but no mat would slide.
    AddDoorScriptRule<KeyBeneathDoorMat>("key beneath the mat", [](const auto& c, auto& f) {
        RequireSet(c, "interactionBtn", static_cast<bool>(c.interactionBtn), f);
        RequireSet(c, "mObject", static_cast<bool>(c.mObject), f);
        RequireSet(c, "key", static_cast<bool>(c.key), f);
    });
}
