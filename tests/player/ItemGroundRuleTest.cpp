#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Validate.h"
#include "support/TestWorld.h"

namespace {

// A 10 x 10 m ground centred on the origin, a table in its corner and a level spawner that
// builds "Levels/Yard"; the scene's own items stand on the ground, on the table, off the edge,
// and on a trigger volume or a hidden floor, which hold no one up.
const char* kFencedGarden = R"({"objects": [
  {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
  {"name": "Table", "layer": "interactable", "transform": {"position": [4, 0.4, 4]},
   "components": [{"type": "BoxCollider", "size": [1, 0.8, 1]}]},
  {"name": "Pond", "transform": {"position": [20, -0.5, 0]},
   "components": [{"type": "BoxCollider", "size": [4, 1, 4], "isTrigger": true}]},
  {"name": "Raft", "active": false, "transform": {"position": [0, -0.5, 20]},
   "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]},
  {"name": "Cake", "transform": {"position": [1, 0.1, 1]}, "components": [{"type": "ItemCollection"}]},
  {"name": "Plate", "transform": {"position": [4, 0.85, 4]}, "components": [{"type": "ItemPlacer"}]},
  {"name": "Stone", "transform": {"position": [12, 0, 0]}, "components": [{"type": "ItemCollection"}]},
  {"name": "Duck", "transform": {"position": [20, 0, 0]}, "components": [{"type": "Collectable"}]},
  {"name": "Oar", "transform": {"position": [0, 0, 20]}, "components": [{"type": "Interactable"}]},
  {"name": "LevelSpawner", "components": [{"type": "LevelSpawner", "levelEp1": [{"levelNames": ["Yard"]}]}]}
]})";

// The level stands where the spawner copies it, at its own place: its shed's floor holds up the
// key beyond the scene's ground; the tray lies past every floor. The key opens the shed's door;
// nothing gives the window's.
const char* kOffGroundYard = R"({"object": {"name": "Yard", "components": [{"type": "LevelData"}], "children": [
  {"name": "ShedFloor", "transform": {"position": [-8, -0.05, 0]},
   "components": [{"type": "BoxCollider", "size": [6, 0.1, 4]}]},
  {"name": "Key", "transform": {"position": [-9, 0.05, 1]}, "components": [{"type": "Collectable", "ObjectID": 5}]},
  {"name": "ShedDoor", "transform": {"position": [-8, 1, 1]},
   "components": [{"type": "DoorOpenByCrowBar", "DependencyObjectId": 5}]},
  {"name": "ShedWindow", "transform": {"position": [-6, 1, 1]},
   "components": [{"type": "JamWindow", "DependencyObjectId": 6}]},
  {"name": "Tray", "transform": {"position": [0, 0.4, -14]}, "components": [{"type": "ItemPlacer"}]}
]}})";

/// Validates the fenced garden with the off-ground yard as one of its levels.
platform::ValidationReport ValidateGardenAndYard() {
    testing_support::TestWorld w;
    w.content->project().navigationLayers = {"Default", "interactable"};
    w.content->AddScene("Garden", kFencedGarden);
    w.content->AddTemplate("Levels/Yard", kOffGroundYard);
    return platform::ValidateContent(w.content);
}

TEST(ItemsOverGround, ValidateReportsEveryItemOfTheSceneAndItsLevelsThatStandsOverNoFloor) {
    const platform::ValidationReport report = ValidateGardenAndYard();
    std::set<std::string> reported;
    for (const platform::LoadError& e : report.errors)
        if (e.field == "transform.position") {
            reported.insert(e.object);
            EXPECT_NE(e.message.find("the scene 'Garden'"), std::string::npos) << e.ToString();
        }
    const std::set<std::string> expected = {"Stone", "Duck", "Oar", "Yard/Tray"};
    EXPECT_EQ(reported, expected);
    for (const platform::LoadError& e : report.errors)
        if (e.object == "Yard/Tray") {
            EXPECT_NE(e.file.find("Yard"), std::string::npos) << "told in the level's own file: " << e.file;
            EXPECT_NE(e.message.find("(0, 0.4, -14)"), std::string::npos) << e.message;
        }
}

TEST(ItemsOverGround, ValidateReportsAnOlderDoorOrWindowWhoseKeyNothingOfItsLevelGives) {
    const platform::ValidationReport report = ValidateGardenAndYard();
    std::set<std::string> reported;
    for (const platform::LoadError& e : report.errors)
        if (e.field.ends_with(".DependencyObjectId")) reported.insert(e.object + " " + e.field);
    const std::set<std::string> expected = {"Yard/ShedWindow JamWindow.DependencyObjectId"};
    EXPECT_EQ(reported, expected);
}

}  // namespace
