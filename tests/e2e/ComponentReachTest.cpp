// Every registered component type is reached from a shipped scene: placed in a scene, in a
// template one of them places, or in a template the code creates by resource path, followed
// transitively. A type nothing reaches never runs in play, whatever its own tests say.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Register.h"
#include "player/inventory/InventoryRecords.h"

/// A component only a test defines. A test's own type joins the registry when the test first
/// uses it, and in a process that runs many tests (a shard) it stands there beside the game's:
/// the reach is judged over the game's types only, whichever tests ran before.
class ReachTestOnlyComponent : public Behaviour {
    PL_COMPONENT(ReachTestOnlyComponent, Behaviour)
};
PL_REGISTER(ReachTestOnlyComponent)

namespace {

using platform::Json;

/// A type no shipped scene reaches, and why that is right.
struct Unplaced {
    const char* type;
    const char* reason;
};

// Types that rightly stand in no shipped scene.
const std::vector<Unplaced> kNeverPlaced = {
    // Engine types.
    {"Transform", "engine base type: every object has one without an entry naming it"},
    {"LineRenderer", "engine component that only code adds, at run time (DrawStringBetweenPoints)"},
    {"Toggle", "engine widget; no screen of the game has a switch"},
    // Classes used only through their static members.
    {"UtilityMethods", "static helpers, called without an instance"},
    {"PhotonEventHandler", "the match's event hub: only static members, raised and heard without an instance"},
    // One of two interchangeable choices; the content makes the other.
    {"TapdaqManager", "the second ad provider wrapper: the ad object carries one wrapper, AdmobAdsManager"},
    {"TapdaqCaller", "belongs with TapdaqManager, which it looks for when it starts; the shipped ad object has none"},
    {"ShowTapdaq", "belongs with TapdaqManager, which it looks for when it starts; the shipped ad object has none"},
    {"PaperBallAction", "the teaser tray's paper entry carries PaperAction, the other paper variant"},
    {"ObjectivePopUp", "the match scene uses one objective popup, GameModePopup, which the match flow opens"},
    {"ChapterExpansionHandlerSingle",
     "the chained chapter panel lays itself out; the chapter screen's panels are ChapterExpansionHandler, laid out "
     "by LevelScreenUIHandler"},
    // Nothing opens it, and its call would reach no handler through a view of its own.
    {"ReplayPopUp", "the older rematch popup: no flow of the match opens it; the rematch panel invites instead"},
    // Developer test components: they act only where a scene carries one, and none needs them.
    {"TestDial", "developer test component"},
    {"test", "developer test component"},
    {"ObjectInteraction", "developer test component"},
    {"MagicObjectScript", "developer test component"},
    {"LoadTestPanel", "developer test component"},
    {"EnvironmentTest", "developer test component"},
    {"MoveCube", "developer test component (networking)"},
    {"ObjectC", "developer test component"},
    {"EnvironmentSoundChange", "developer test component without effect"},
    {"OnOffLight", "developer test component without effect"},
    {"AnimalTrap", "developer test component without behaviour"},
    {"jghg", "developer test component without behaviour"},
    {"tes", "developer test component without behaviour"},
    {"testscript", "developer test component without behaviour"},
    {"MoveT", "developer test component without behaviour"},
    // Prototype leftovers: nothing calls into them and no level is built around them; they stand
    // in Samples/Prototype only.
    {"DetectionScript", "prototype leftover (tap collector and puppet)"},
    {"DetectionSound", "prototype leftover"},
    {"TestHud", "prototype leftover (the pin detector's HUD)"},
    {"DetectPinObject", "prototype leftover (pin detector)"},
    {"ScientistCinematic", "prototype leftover (particle cinematic)"},
    {"ShootTest", "prototype leftover"},
    {"SimpleGizmo", "prototype leftover (authoring-view marker)"},
    {"ShowSprinklesOnFace", "prototype leftover without behaviour"},
    {"DummyTeacher", "prototype leftover without behaviour"},
    {"SprayAtWall", "prototype leftover without behaviour"},
    {"StealWallet", "prototype leftover without behaviour"},
};

// Types whose families are being placed in the shipped content right now: each entry goes as soon
// as its family is placed, and the test says so once it is reached.
const std::vector<Unplaced> kWaitingForPlacement = {};

/// What the walk found: the types of every placed component, and the files it went through.
struct Reach {
    std::set<std::string> types;
    std::set<std::string> templates;
};

/// Follows the shipped scenes through the templates they place and the ones code creates.
class ReachWalk {
public:
    explicit ReachWalk(const platform::Content& content) : content_(content) {
        for (const std::string& path : content.TemplatePaths()) known_.insert(platform::Content::NormalisePath(path));
    }

    Reach FromScenes(const std::vector<std::string>& scenes) {
        for (const std::string& scene : scenes) {
            std::vector<platform::LoadError> errors;
            const std::optional<Json> data = content_.SceneData(scene, errors);
            if (!data || !data->contains("objects")) {
                ADD_FAILURE() << "scene " << scene << " does not load";
                continue;
            }
            for (const Json& entry : (*data)["objects"]) Entry(entry);
        }
        while (!queue_.empty()) {
            const std::string path = queue_.back();
            queue_.pop_back();
            const platform::Template* t = content_.LoadTemplate(path);
            if (!t) {
                ADD_FAILURE() << "template " << path << " does not load";
                continue;
            }
            Entry(t->object);
        }
        return reach_;
    }

private:
    void Follow(const std::string& path) {
        const std::string p = platform::Content::NormalisePath(path);
        if (known_.count(p) && reach_.templates.insert(p).second) queue_.push_back(p);
    }

    /// Any text in a component's values that names a template: template fields, lists of them and
    /// paths held in records or plain strings (the random spawner's `objectToSpawnItem`).
    void Strings(const Json& value) {
        if (value.is_string()) return Follow(value.get<std::string>());
        if (value.is_object() && value.contains("ref")) return;  // an object reference, not a path
        if (value.is_structured())
            for (const Json& inner : value) Strings(inner);
    }

    static std::string Text(const Json& component, const char* field) {
        const auto it = component.find(field);
        return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

    /// The templates the code makes from paths it puts together itself.
    void CodeCreated(const std::string& type, const Json& c) {
        if (type == "LevelSpawner") {  // "Levels/" + a level entry's variant name
            for (const char* episode : {"levelEp1", "levelEp2", "levelEp3", "levelEp0"})
                if (c.contains(episode))
                    for (const Json& entry : c[episode])
                        if (entry.contains("levelNames"))
                            for (const Json& name : entry["levelNames"])
                                if (name.is_string()) Follow("Levels/" + name.get<std::string>());
        } else if (type == "TaskMeta") {  // "Tasks/" + the task's name, for every task the routine may draw
            for (const char* field : {"taskName", "previousTask", "nextTask"})
                if (const std::string name = Text(c, field); !name.empty()) Follow("Tasks/" + name);
        } else if (type == "CharacterSelector") {  // "Player/Player" + the stored character, the boy or the girl
            Follow("Player/Player0");
            Follow("Player/Player1");
        } else if (type == "InventoryList" && c.contains("inventoryItems")) {  // a catalog item's template
            for (const Json& entry : c["inventoryItems"]) {
                InventoryItem item;
                if (entry.contains("itemAddressPrefix")) item.itemAddressPrefix = Text(entry, "itemAddressPrefix");
                item.itemNameInResources = Text(entry, "itemNameInResources");
                Follow(item.PathToPrefab());
            }
        }
    }

    void Component(const Json& c) {
        const std::string type = Text(c, "type");
        if (type.empty()) return;
        reach_.types.insert(type);
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "type") Strings(it.value());
        CodeCreated(type, c);
    }

    void Entry(const Json& entry) {
        if (!entry.is_object()) return;
        if (entry.contains("template") && entry["template"].is_string()) {
            Follow(entry["template"].get<std::string>());
            if (entry.contains("overrides"))
                for (const Json& o : entry["overrides"]) {
                    if (o.contains("fields")) Strings(o["fields"]);
                    // An override's values feed the code-made paths as the template's own would.
                    if (o.contains("component") && o["component"].is_string() && o.contains("fields"))
                        CodeCreated(o["component"].get<std::string>(), o["fields"]);
                }
            return;
        }
        if (entry.contains("components"))
            for (const Json& c : entry["components"]) Component(c);
        if (entry.contains("children"))
            for (const Json& child : entry["children"]) Entry(child);
    }

    const platform::Content& content_;
    std::set<std::string> known_;
    std::vector<std::string> queue_;
    Reach reach_;
};

/// A type of the game's own sources, not one a test program defines: its file is named from the
/// source tree's "src/" on and stands there.
bool GameType(const platform::TypeInfo& type) {
    const std::filesystem::path file = type.file;
    return file.is_relative() && *file.begin() == "src" &&
           std::filesystem::exists(std::filesystem::path(PRANKLORE_SOURCE_DIR) / file);
}

/// The game's registered types that no reached component is, or derives from, in registry order.
std::vector<const platform::TypeInfo*> Unreached(const Reach& reach) {
    std::vector<const platform::TypeInfo*> placed;
    for (const std::string& name : reach.types)
        if (const platform::TypeInfo* t = platform::TypeRegistry::Get().Find(name)) placed.push_back(t);
    std::vector<const platform::TypeInfo*> out;
    for (const platform::TypeInfo* type : platform::TypeRegistry::Get().All()) {
        if (!GameType(*type)) continue;
        bool reached = false;
        for (const platform::TypeInfo* p : placed) reached = reached || p->IsA(*type);
        if (!reached) out.push_back(type);
    }
    return out;
}

Reach ShippedReach() {
    std::vector<platform::LoadError> errors;
    const std::shared_ptr<platform::Content> content = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
    if (!content) {
        ADD_FAILURE() << "the shipped content does not open";
        return {};
    }
    return ReachWalk(*content).FromScenes(content->project().scenes);
}

TEST(ShippedComponentReach, EveryRegisteredComponentIsReachedFromAShippedScene) {
    // As a test run before this one in the same process leaves the registry.
    ASSERT_NE(platform::TypeRegistry::Get().Find(ReachTestOnlyComponent::StaticType().name), nullptr);
    const Reach reach = ShippedReach();
    ASSERT_GT(reach.types.size(), 100u);
    std::map<std::string, std::string> listed;
    for (const auto* list : {&kNeverPlaced, &kWaitingForPlacement})
        for (const Unplaced& u : *list) {
            EXPECT_TRUE(listed.emplace(u.type, u.reason).second) << u.type << " is listed twice";
            EXPECT_NE(platform::TypeRegistry::Get().Find(u.type), nullptr)
                << u.type << " is listed as unplaced but no such type is registered";
        }

    std::string unreached;
    std::set<std::string> unreachedNames;
    for (const platform::TypeInfo* type : Unreached(reach)) {
        unreachedNames.insert(type->name);
        if (!listed.count(type->name)) unreached += "\n  " + type->name + " (" + type->file + ")";
    }
    EXPECT_TRUE(unreached.empty()) << "component types no shipped scene reaches (place each in the content "
                                      "it belongs to, or list it with its reason):"
                                   << unreached;

    // A listed type that is reached now leaves the list, so the list stays the truth.
    for (const auto& [type, reason] : listed)
        EXPECT_TRUE(unreachedNames.count(type) || !platform::TypeRegistry::Get().Find(type))
            << type << " is reached from a shipped scene now: remove it from the list (" << reason << ")";
}

// The walk itself, over small content: what a scene places, a template field names, a level list,
// the task routine, the character choice or the catalog creates is reached; a template nothing
// names is not, nor are its types.
TEST(ShippedComponentReach, TheWalkFollowsPlacedNamedAndCodeMadeTemplatesOnly) {
    const std::shared_ptr<platform::Content> content = platform::Content::InMemory();
    content->AddScene("Start", R"({"objects": [
        {"template": "Placed/Hud", "overrides": [{"component": "HUD", "fields": {"revivePopup": "Named/Revive"}}]},
        {"name": "Spawner", "components": [{"type": "LevelSpawner", "levelEp2": [{"levelNames": ["Lvl"]}]}]},
        {"name": "Selector", "components": [{"type": "CharacterSelector"}]},
        {"name": "Catalog", "components": [{"type": "InventoryList", "inventoryItems": [{"itemNameInResources": "Egg"}]}]}]})");
    content->AddTemplate("Player/Player1", R"({"object": {"name": "P", "components": [{"type": "PlayerController"}]}})");
    content->AddTemplate("ItemsToSpawn/Egg", R"({"object": {"name": "E", "components": [{"type": "ItemCollection"}]}})");
    content->AddTemplate("Placed/Hud", R"({"object": {"name": "Hud", "components": [{"type": "HUD"}]}})");
    content->AddTemplate("Named/Revive", R"({"object": {"name": "Revive", "components": [{"type": "ReviveScreen"}]}})");
    content->AddTemplate("Levels/Lvl", R"({"object": {"name": "L", "components": [{"type": "LevelData"}],
        "children": [{"name": "Meta", "components": [{"type": "TaskMeta", "taskName": "Cooking"}]}]}})");
    content->AddTemplate("Tasks/Cooking", R"({"object": {"name": "T", "components": [{"type": "Task"}]}})");
    content->AddTemplate("Samples/Only", R"({"object": {"name": "S", "components": [{"type": "DoorKnock"}]}})");

    const Reach reach = ReachWalk(*content).FromScenes({"Start"});
    EXPECT_EQ(reach.templates, (std::set<std::string>{"Placed/Hud", "Named/Revive", "Levels/Lvl", "Tasks/Cooking",
                                                      "Player/Player1", "ItemsToSpawn/Egg"}));
    for (const char* type : {"HUD", "ReviveScreen", "LevelData", "TaskMeta", "Task", "LevelSpawner", "PlayerController",
                             "ItemCollection"})
        EXPECT_TRUE(reach.types.count(type)) << type;
    EXPECT_FALSE(reach.types.count("DoorKnock"));

    std::set<std::string> unreached;
    for (const platform::TypeInfo* t : Unreached(reach)) unreached.insert(t->name);
    EXPECT_TRUE(unreached.count("DoorKnock"));
    EXPECT_FALSE(unreached.count("Behaviour")) << "a base type is reached through the types derived from it";
    EXPECT_FALSE(unreached.count("HUD"));
}

}  // namespace
