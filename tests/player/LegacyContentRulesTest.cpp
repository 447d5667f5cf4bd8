/*
 * Checks which mistakes in authored content the validator reports for the older item scripts. One
 * template with a child object per case goes into a test world's content, ValidateContent reads it
 * without the objects ever waking, and the errors are reduced to object path and field name. Both
 * sides are sorted before comparison, so the outcome does not depend on the order of the report.
 * Since whole lists are compared, a missing, extra or repeated error fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Validate.h"
#include "support/TestWorld.h"

namespace {

/// One case per object; validation sees them loaded, never woken. The well-authored ones
/// (Fine...) report nothing.
const char* kYard = R"({"object": {"name": "Yard", "children": [
  {"name": "Lamp"},
  {"name": "Button", "components": [
    {"type": "Button", "onClick": [{"target": {"ref": "Yard/FineApply"}, "method": "CallEnemy"}]}]},
  {"name": "ShortLegacy", "components": [
    {"type": "SwapPictures", "objectsToEnable": [{"ref": "Yard/Lamp"}, {"ref": "Yard/Lamp"}],
     "objectsEnableTime": [1], "objectsToDisable": [{"ref": "Yard/Lamp"}], "objectsDisableTime": []}]},
  {"name": "FineLegacy", "components": [
    {"type": "Interactable", "objectsToEnable": [{"ref": "Yard/Lamp"}], "objectsEnableTime": [1, 2]}]},
  {"name": "BareDoor", "components": [
    {"type": "InteractableAsDoor", "door": [{"ref": "Yard/Lamp"}], "doorOpenValue": []}]},
  {"name": "BareApply", "components": [{"type": "Apply_Interactable"}]},
  {"name": "FineApply", "components": [{"type": "Apply_Interactable", "interactionBtn": {"ref": "Yard/Button"}}]},
  {"name": "BareCupboard", "components": [{"type": "Chokey"}]},
  {"name": "BareTool", "components": [{"type": "ToolCollection"}]},
  {"name": "Necklace", "components": [{"type": "NecklaceCollection"}]},
  {"name": "Throw", "components": [
    {"type": "ActionOnObjectThrow", "objectsToEnableOnThrow": [{"ref": "Yard/Lamp"}, null],
     "objectsEnableTimeOnThrow": [1, 1], "UnparentEnableObjectOnThrow": [true],
     "objectsToDisableOnThrow": [{"ref": "Yard/Lamp"}], "objectsDisableTimeOnThrow": [],
     "UnparentDisableObjectOnThrow": [false]}]},
  {"name": "Drop", "components": [
    {"type": "DropRestrictionObjects", "objectsToDisableOnDrop": [{"ref": "Yard/Lamp"}]}]},
  {"name": "NoDependency", "components": [{"type": "DependancyBasedItemCollection"}]},
  {"name": "Extended", "components": [
    {"type": "DependencyBasedItemCollectionExtended", "objectsToEnableOnDependencyMet": [{"ref": "Yard/Lamp"}]}]},
  {"name": "NoTarget", "components": [{"type": "AutomaticTargetCollectors"}]},
  {"name": "NormalTarget", "components": [{"type": "AutomaticTargetCollectors", "isNormalObject": true}]}
]}})";

TEST(LegacyContentRules, MissingReferencesAndShortMatchedListsAreReportedByObjectAndField) {
    testing_support::TestWorld w;
    w.content->AddTemplate("Levels/Yard", kYard);
    const platform::ValidationReport report = platform::ValidateContent(w.content);

    std::vector<std::string> found;
    // The key is the object path, a space, then the component and field, as in "Yard/BareTool
    // ToolCollection.mObject". The wording of the message is left out, so it can change freely.
    for (const platform::LoadError& e : report.errors) found.push_back(e.object + " " + e.field);
    std::sort(found.begin(), found.end());
    // A matched list is at fault when it is shorter than its objects: ShortLegacy has two objects
    // and one time, while FineLegacy has one object and two times and passes. In Throw, the enable
    // times are complete, but one unparent flag for two objects is too short, and the null entry
    // is reported against the object list itself. Drop leaves its list of times out altogether,
    // which counts as short. Necklace and NormalTarget are absent here because they must report
    // nothing.
    std::vector<std::string> expected = {
        "Yard/ShortLegacy SwapPictures.objectsEnableTime",
        "Yard/ShortLegacy SwapPictures.objectsDisableTime",
        "Yard/BareDoor InteractableAsDoor.objCol",
        "Yard/BareDoor InteractableAsDoor.doorOpenValue",
        "Yard/BareApply Apply_Interactable.interactionBtn",
        "Yard/BareCupboard Chokey.door",
        "Yard/BareCupboard Chokey.chokeySound",
        "Yard/BareTool ToolCollection.mObject",
        "Yard/Throw ActionOnObjectThrow.UnparentEnableObjectOnThrow",
        "Yard/Throw ActionOnObjectThrow.objectsDisableTimeOnThrow",
        "Yard/Throw ActionOnObjectThrow.objectsToEnableOnThrow",
        "Yard/Drop DropRestrictionObjects.timeforObjectsToDisableOnDrop",
        "Yard/NoDependency DependancyBasedItemCollection.dependencyObject",
        "Yard/Extended DependencyBasedItemCollectionExtended.timeForObjectsToEnableOnDependencyMet",
        "Yard/NoTarget AutomaticTargetCollectors._targetItemPlacer",
    };
    // The list above is grouped by object for reading, so it needs the same sort as the found
    // errors.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    for (const platform::LoadError& e : report.errors) EXPECT_FALSE(e.file.empty()) << e.ToString();
}

}  // namespace
