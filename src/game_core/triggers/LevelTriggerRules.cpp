/*
 * Registers authoring checks for the trigger components through one call, AddLevelTriggerRules.
 * Each check is tied to a component type and gets a component plus a list, to which it appends its
 * findings without changing the component. AddTriggerRule gives each check its typed view, while
 * the shared Require helpers and two local ones write the common findings.
 */
#include "game_core/triggers/LevelTriggerRules.h"

#include "game_core/triggers/DisableCamera.h"
#include "game_core/triggers/DisableMessage.h"
#include "game_core/triggers/EnableLevelObject.h"
#include "game_core/triggers/EnableObjectAfterDelay.h"
#include "game_core/triggers/EnableObjectOnTrigger.h"
#include "game_core/triggers/EnableRandomObject.h"
#include "game_core/triggers/EnableRandomObjects.h"
#include "game_core/triggers/LevelBoundedArea.h"
#include "game_core/triggers/LevelTriggerSupport.h"
#include "game_core/triggers/SetPlayerPosition.h"
#include "game_core/triggers/SpawnRandomObjects.h"
#include "platform/Engine.h"
#include "platform/core/Validate.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "player/doors/DoorManual.h"

namespace {

using platform::RuleFinding;
using level_triggers::RequireDelays;
using level_triggers::RequireEntries;
using level_triggers::RequireSet;

// Lets a rule take its own component type: the registered lambda keeps the function pointer and
// casts the base reference. The cast is unchecked, so it relies on the rule being run only for
// components of T::StaticType(). Rules must be plain functions or lambdas without captures,
// because nothing else converts to the pointer; naming T at the call is what lets a generic lambda
// convert.
template <typename T>
void AddTriggerRule(const char* name, void (*rule)(const T&, std::vector<RuleFinding>&)) {
    platform::AddContentRule(name, T::StaticType(), [rule](const platform::Component& c, std::vector<RuleFinding>& f) {
        rule(static_cast<const T&>(c), f);
    });
}

// An empty list gives one finding; a list with two unset entries gives two, both from
// RequireEntries.
void RequireObjectList(const Component& c, const char* field, const std::vector<Ref<GameObject>>& list,
                       std::vector<RuleFinding>& f) {
    if (list.empty()) f.push_back({c.GetType().name + "." + field, "is empty; the component picks from it"});
    RequireEntries(c, field, list, f);
}

void RequireDoors(const LevelBoundedArea& c, const char* field, const std::vector<Ref<GameObject>>& list,
                  std::vector<RuleFinding>& f) {
    RequireEntries(c, field, list, f);
    // Unset entries were already reported by RequireEntries and are skipped here, so an entry gets
    // at most one finding. An empty list gets none.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && !list[i]->GetComponent<DoorManual>())
            f.push_back({c.GetType().name + "." + field,
                         "entry " + std::to_string(i) + " (" + list[i]->name() + ") has no DoorManual"});
}

}  // namespace

// Gives each component type below one rule; the quoted text is the name it is registered under.
void AddLevelTriggerRules() {
    AddTriggerRule<EnableObjectAfterDelay>("timed object switches", [](const auto& c, auto& f) {
        RequireEntries(c, "ObjectsToEnable", c.ObjectsToEnable, f);
        RequireEntries(c, "ObjectsToDisable", c.ObjectsToDisable, f);
        // Three objects with two delays give one finding, while spare delays give none.
        RequireDelays(c, "ObjectsToEnable", c.ObjectsToEnable.size(), "timeToEnable", c.timeToEnable.size(), f);
        RequireDelays(c, "ObjectsToDisable", c.ObjectsToDisable.size(), "timeToDisable", c.timeToDisable.size(), f);
    });
    AddTriggerRule<EnableObjectOnTrigger>("triggered object switch", [](const auto& c, auto& f) {
        // A repetitive trigger leaves its detector alone, so an unset one matters only when it is
        // not repetitive. ObjectToEnable is optional and goes unchecked.
        if (!c.IsRepititive) RequireSet(c, "ColliderToDetect", static_cast<bool>(c.ColliderToDetect), f);
    });
    AddTriggerRule<EnableLevelObject>("level object switch", [](const auto& c, auto& f) {
        // Only an empty name is caught here; a name that matches no object shows up at run time in
        // the component's error line.
        if (c.LevelObjectName.empty())
            f.push_back({"EnableLevelObject.LevelObjectName", "is empty; no object would be found"});
    });
    AddTriggerRule<DisableMessage>("message switch", [](const auto& c, auto& f) {
        RequireSet(c, "ToastMessage", static_cast<bool>(c.ToastMessage), f);
    });
    AddTriggerRule<DisableCamera>("camera switch", [](const auto& c, auto& f) {
        RequireSet(c, "CameraReference", static_cast<bool>(c.CameraReference), f);
    });
    AddTriggerRule<EnableRandomObject>("random object picks", [](const auto& c, auto& f) {
        RequireObjectList(c, "AllObjects", c.AllObjects, f);
    });
    AddTriggerRule<EnableRandomObjects>("random object pick", [](const auto& c, auto& f) {
        RequireObjectList(c, "AllObjects", c.AllObjects, f);
    });
    AddTriggerRule<SetPlayerPosition>("player position marker", [](const auto& c, auto& f) {
        RequireSet(c, "Point", static_cast<bool>(c.Point), f);
    });
    AddTriggerRule<SpawnRandomObjects>("item spawner", [](const auto& c, auto& f) {
        // The path is normalised for the lookup, but the finding quotes it as authored.
        if (!c.world().content().HasTemplate(platform::Content::NormalisePath(c.objectToSpawnItem)))
            f.push_back({"SpawnRandomObjects.objectToSpawnItem",
                         "no template \"" + c.objectToSpawnItem + "\"; every copy would fail"});
        // A negative count becomes 0 before the cast; -1 cast directly would turn into a huge size
        // and report missing points.
        const std::size_t wanted = c.numberOfObjectsToSpwn > 0 ? static_cast<std::size_t>(c.numberOfObjectsToSpwn) : 0;
        // Five points for three copies pass; two points for three copies give one finding.
        if (c.pointsToSpawnOn.size() < wanted)
            f.push_back({"SpawnRandomObjects.pointsToSpawnOn", std::to_string(c.pointsToSpawnOn.size()) +
                                                                   " points for the " + std::to_string(wanted) +
                                                                   " copies of numberOfObjectsToSpwn"});
        // Spare points beyond the wanted number are checked too.
        for (std::size_t i = 0; i < c.pointsToSpawnOn.size(); ++i)
            if (!c.pointsToSpawnOn[i])
                f.push_back({"SpawnRandomObjects.pointsToSpawnOn", "entry " + std::to_string(i) + " names no object"});
    });
    // The four lists are checked separately, whichever level is stored, so a bad entry for level 4
    // shows up while level 1 is stored.
    AddTriggerRule<LevelBoundedArea>("closed doors of the first levels", [](const auto& c, auto& f) {
        RequireDoors(c, "doorsGameObjects", c.doorsGameObjects, f);
        RequireDoors(c, "doorsGameObjects2", c.doorsGameObjects2, f);
        RequireDoors(c, "doorsGameObjects3", c.doorsGameObjects3, f);
        RequireDoors(c, "doorsGameObjects4", c.doorsGameObjects4, f);
    });
}
