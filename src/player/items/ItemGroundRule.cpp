#include "player/items/ItemGroundRule.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game_core/level/LevelSpawner.h"
#include "platform/Engine.h"
#include "platform/core/Validate.h"
#include "platform/physics/BoxCollider.h"
#include "player/doors/AddKeyForDoorOpen.h"
#include "player/items/InteractableItem.h"
#include "player/legacy/Collectable.h"
#include "player/legacy/Interactable.h"
#include "player/legacydoors/DoorOpenByCrowBar.h"
#include "player/legacydoors/JamWindow.h"

namespace {

using platform::Bounds;
using platform::GameObject;
using platform::LoadError;

// An item's origin may sit this far into the floor under it (a key laid flush with the grass).
constexpr float kSunkIntoFloor = 0.1f;

std::string ObjectPath(const GameObject& go) {
    std::string path = go.name();
    for (const platform::Transform* p = go.transform().parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

bool ActiveAsAuthored(const GameObject& go) {
    for (const platform::Transform* t = &go.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

/// The item the pupil would use on the object: the crosshair's kind, or an older one with its
/// own button or key.
const platform::Component* ItemOn(const GameObject& go) {
    if (const auto* item = go.GetComponent<Pranklore_5::InteractableItem>()) return item;
    if (const auto* legacy = go.GetComponent<Interactable>()) return legacy;
    return go.GetComponent<Collectable>();
}

/// The tops the pupil can stand on: the solid boxes on the navigation layers that stand still
/// and belong to no item (an item is not the floor under itself).
void AddGround(const platform::Project& project, const std::vector<const GameObject*>& objects,
               std::vector<Bounds>& ground) {
    std::uint32_t layers = project.navigationLayers.empty() ? 1u : 0u;
    for (const std::string& name : project.navigationLayers)
        if (const int l = project.LayerIndex(name); l >= 0) layers |= 1u << l;
    for (const GameObject* go : objects) {
        if (!(layers & (1u << static_cast<unsigned>(go->layer()))) || !ActiveAsAuthored(*go) || ItemOn(*go)) continue;
        for (const platform::BoxCollider* box : go->GetComponents<platform::BoxCollider>())
            if (box->enabled() && !box->isTrigger() && !box->attachedRigidbody()) ground.push_back(box->bounds());
    }
}

bool OverGround(const platform::Vector3& p, const std::vector<Bounds>& ground) {
    for (const Bounds& b : ground)
        if (p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z && b.max.y <= p.y + kSunkIntoFloor)
            return true;
    return false;
}

void CheckItems(const std::vector<const GameObject*>& objects, const std::vector<Bounds>& ground,
                const std::string& scene, const std::string& file, std::vector<LoadError>& errors) {
    for (const GameObject* go : objects) {
        const platform::Component* item = ItemOn(*go);
        if (!item) continue;
        const platform::Vector3 p = go->transform().position();
        if (OverGround(p, ground)) continue;
        char at[96];
        std::snprintf(at, sizeof at, "(%g, %g, %g)", static_cast<double>(p.x), static_cast<double>(p.y),
                      static_cast<double>(p.z));
        errors.push_back(LoadError{file, ObjectPath(*go), "transform.position",
                                   "its " + item->GetType().name + " stands at " + at + ", over no walkable ground of " +
                                       scene + ", where the pupil cannot reach it"});
    }
}

/// The door keys that something among `objects` gives.
void AddKeysGiven(const std::vector<const GameObject*>& objects, std::set<int>& keys) {
    for (const GameObject* go : objects) {
        for (const Collectable* c : go->GetComponents<Collectable>()) keys.insert(c->ObjectID);
        for (const AddKeyForDoorOpen* k : go->GetComponents<AddKeyForDoorOpen>()) keys.insert(k->keyId);
    }
}

/// An older door or window that opens only with a key of the level's key set needs something of
/// the same level (or of the scene around it) that gives that key.
void CheckKeysGiven(const std::vector<const GameObject*>& objects, const std::set<int>& keys, const std::string& file,
                    std::vector<LoadError>& errors) {
    const auto check = [&](const GameObject& go, const std::string& type, int key) {
        if (keys.count(key)) return;
        errors.push_back(LoadError{file, ObjectPath(go), type + ".DependencyObjectId",
                                   "it opens with key " + std::to_string(key) +
                                       ", which nothing of its level gives (a Collectable's ObjectID)"});
    };
    for (const GameObject* go : objects) {
        if (const auto* window = go->GetComponent<JamWindow>()) check(*go, "JamWindow", window->DependencyObjectId);
        if (const auto* door = go->GetComponent<DoorOpenByCrowBar>())
            check(*go, "DoorOpenByCrowBar", door->DependencyObjectId);
    }
}

/// The scene's own items, then those of every level variant its spawner builds, over the scene's
/// ground and the level's own floors.
void CheckSceneItemsOverGround(platform::World& world, const std::string& name,
                               const std::vector<const GameObject*>& objects, const std::string& file,
                               std::vector<LoadError>& errors) {
    const platform::Project& project = world.content().project();
    std::vector<Bounds> ground;
    AddGround(project, objects, ground);
    const std::string scene = "the scene '" + name + "'";
    CheckItems(objects, ground, scene, file, errors);
    std::set<int> sceneKeys;
    AddKeysGiven(objects, sceneKeys);
    CheckKeysGiven(objects, sceneKeys, file, errors);
    for (const GameObject* go : objects) {
        const auto* spawner = go->GetComponent<LevelSpawner>();
        if (!spawner) continue;
        for (const auto* episode : {&spawner->levelEp0, &spawner->levelEp1, &spawner->levelEp2, &spawner->levelEp3})
            for (const LevelsList& level : *episode)
                for (const std::string& name : level.levelNames)
                    platform::InspectTemplate(world, "Levels/" + name,
                                              [&](const std::vector<const GameObject*>& built, const std::string& at) {
                                                  std::vector<Bounds> floors = ground;
                                                  AddGround(project, built, floors);
                                                  CheckItems(built, floors, scene, at, errors);
                                                  std::set<int> keys = sceneKeys;
                                                  AddKeysGiven(built, keys);
                                                  CheckKeysGiven(built, keys, at, errors);
                                              });
    }
}

}  // namespace

void AddItemsOverGroundRule() { platform::AddSceneLayoutRule("items over the ground", &CheckSceneItemsOverGround); }
