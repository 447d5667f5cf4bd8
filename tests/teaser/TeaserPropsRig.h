/*
 * Extends the base teaser scene so that a test can pick a prop from the tray, let it act on the
 * teacher and read the outcome. SetUp registers controllers, clips, prop templates and the stored
 * stock; a test then calls BuildTray, which does its wiring inside the base Build while the scene
 * root is still inactive. After that, Select presses a tray button, RunUntil steps frames until a
 * condition holds, and the small accessors read the tray, the stock and the expected reactions.
 * Template paths, clip names and button numbers follow from the order and spelling of
 * kTeaserPropTypes, so a change there reaches all of them.
 */
#pragma once

// The teaser rig with a full prop tray: fifteen small prop templates in tray order, a placing
// point at the lower right of the view (off every line from the camera to her parts), the event
// receiver on the teacher with two egg spots, two cake spots and berry spots, and a stored stock
// of 13 records: the egg at 0, every other prop at 5.
//
//   placing point (0.35, 1.2, 1.0); egg spots (-0.1, 0.95, 4.9) and (0.1, 1.05, 4.9);
//   cake spots (-0.1, 1.05, 4.9) and (0.1, 0.95, 4.9)

#include <functional>
#include <string>
#include <vector>

#include "game_core/state/PreferenceManager.h"
#include "teaser/TeaserAnimationEvents.h"
#include "teaser/TeaserRig.h"
#include "teaser/TeaserStockRecords.h"
#include "teaser/props/PropGenericReaction.h"

namespace teaser_test {

/// The teacher's controller with the triggers of the chair sequence.
constexpr const char* kTeaserPropsController = R"({
  "parameters": [{"name": "State", "type": "int"}, {"name": "RotateRight", "type": "trigger"},
                 {"name": "RotateLeft", "type": "trigger"}, {"name": "Dizzy", "type": "trigger"},
                 {"name": "Stand", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [{"name": "Sit", "length": 1, "loop": true}], "transitions": []}]
})";

/// The sling: its shot lets the ammo go 0.1 s in.
constexpr const char* kTeaserPropsSling = R"({
  "parameters": [{"name": "Shoot", "type": "trigger"}],
  "layers": [{"name": "Base",
    "states": [{"name": "Idle", "length": 1, "loop": true},
               {"name": "Shoot", "length": 0.4, "events": [{"time": 0.1, "method": "ThrowItemToTeacher"}]}],
    "transitions": [{"from": "any", "to": "Shoot", "conditions": [{"parameter": "Shoot", "mode": "trigger"}]},
                    {"from": "Shoot", "to": "Idle", "exitTime": 1}]}]
})";

// The position in this array is the tray index, from the chalk at 0 to the revolving chair at 14.
// The loops that count to 15 index it directly, so moving an entry changes which button selects
// that prop.
inline const char* const kTeaserPropTypes[15] = {
    "ChalkAction",     "PaperAction",      "EggAction",        "CakeAction",           "BombAction",
    "DefibrillatorAction", "CockroachAction", "IceBucketAction", "BoomBoxAction",      "RatsAction",
    "FacePaintAction", "PunchBoxAction",   "HoneyBeeAction",   "SlingShotAction",      "RevolvingChairAction"};

/// A prop template named after its type: a trigger ball with a body (no gravity), a constant
/// force off, a bob (the chalk and the egg) or a spin (the others), the model and a hit sound as its first two children, and the
/// prop component with lines "<Type>Face"/"<Type>Body" and sounds "<Type>Throw"/"<Type>Hit".
inline std::string TeaserPropTemplate(const std::string& type, const std::string& extraFields = "",
                                      const std::string& extraChildren = "", const std::string& extraComponents = "",
                                      bool enabled = true) {
    // The JSON is joined from text pieces, so the caller's fragments bring their own commas:
    // extraFields and extraChildren start with one, extraComponents ends with one. References are
    // paths that begin with the prop's own name, so "EggAction" finds its sound at
    // "EggAction/Hit".
    return R"({"object": {"name": ")" + type + R"(", "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 0.05},
        {"type": "Rigidbody", "useGravity": false},
        {"type": "ConstantForce", "enabled": false},
        )" + (type == "ChalkAction" || type == "EggAction" ? R"({"type": "FloatingEffect", "height": 0.01},)"
                                                            : R"({"type": "Rotate", "rotateAngle": [0, 30, 0], "speed": 1},)") +
           extraComponents + R"(
        {"type": ")" + type + R"(", "enabled": )" + (enabled ? "true" : "false") + R"(,
         "hitSource": {"ref": ")" + type + R"(/Hit"}, "throwItemClip": ")" + type + R"(Throw",
         "propHitOnFaceDialogue": [")" + type + R"(Face"], "propHitOnBodyDialogue": [")" + type + R"(Body"])" +
           extraFields + R"(}],
      "children": [
        {"name": "Model", "components": [{"type": "MeshRenderer"}]},
        {"name": "Hit", "components": [{"type": "AudioSource", "clip": ")" + type + R"(Hit", "playOnAwake": false}]})" +
           extraChildren + R"(]}})";
}

// Tests call BuildTray rather than Build, once each; until then the pointers declared here and in
// the base are null.
class TeaserPropsRig : public TeaserRig {
protected:
    // Chalk and paper have negative button numbers and no stock record. From the egg on, the
    // button number equals the record's index in Stock: the cake is tray 3, button 1 and record 1.
    static constexpr int kTrayChalk = -2, kTrayPaper = -1;
    static inline const Vector3 kPlacingPoint{0.35f, 1.2f, 1.0f};

    // The base SetUp must come first, because it makes the world whose systems and content are
    // filled here.
    void SetUp() override {
        TeaserRig::SetUp();
        std::vector<platform::LoadError> errors;
        auto& animation = (*w)->GetOrAddSystem<platform::AnimationSystem>();
        ASSERT_TRUE(animation.AddController("TeaserPropsTeacher", kTeaserPropsController, errors));
        ASSERT_TRUE(animation.AddController("TeaserPropsSling", kTeaserPropsSling, errors));
        auto& audio = (*w)->GetOrAddSystem<platform::AudioSystem>();
        // These names must match the ones TeaserPropTemplate writes: "EggAction" gives
        // EggActionFace, EggActionBody, EggActionThrow and EggActionHit.
        for (const char* type : kTeaserPropTypes)
            for (const char* what : {"Face", "Body", "Throw", "Hit"}) audio.AddClip(std::string(type) + what, 1.0f);
        // The paper ball is not a tray prop, so the loop above misses it and its clips and
        // template are added by hand.
        for (const char* what : {"Face", "Body", "Throw", "Hit"}) audio.AddClip(std::string("PaperBallAction") + what, 1.0f);
        // The boom box and chair templates in TemplateFor refer to clips by these names, so a
        // rename has to be made in both places.
        for (const char* clip : {"NoDance", "Dance1Music", "Dance2Music", "Dance3Music", "D1", "D2", "D3", "Doze",
                                 "Scream", "Dizzy", "StandUp", "ChairScream"})
            audio.AddClip(clip, 1.0f);
        // TemplateFor is virtual, so a derived rig can replace one prop's template while its path
        // and tray position stay the same.
        for (int i = 0; i < 15; ++i) w->content->AddTemplate(PropPath(i), TemplateFor(i));
        w->content->AddTemplate("TestProps/PaperBallAction", TeaserPropTemplate("PaperBallAction"));
        // Stored before Build creates the inventory component, so the saved stock is already there
        // when the scene wakes.
        PreferenceManager::SetTeaserPropsProgress(TeaserStockToJson(Stock()));
    }

    // Takes a tray index from 0 to 14, unchecked, and not a button number: button 0 is tray index
    // 2, which gives "TestProps/EggAction".
    static std::string PropPath(int tray) { return std::string("TestProps/") + kTeaserPropTypes[tray]; }

    /// The authored times of the props with delayed steps, and each special prop's parts.
    virtual std::string TemplateFor(int tray) {
        const std::string type = kTeaserPropTypes[tray];
        if (type == "FacePaintAction") return TeaserPropTemplate(type, R"(, "destroyTimeForBodyHit": 3, "destroyTimeForFaceHit": 3)");
        // The hands point at children of the prop itself, so the fields and the Lid and Base
        // children have to be passed together.
        if (type == "HoneyBeeAction")
            return TeaserPropTemplate(type,
                                      R"(, "destroyTimeForFaceHit": 4, "RightHand": {"ref": "HoneyBeeAction/Lid"},
                                         "rightHandAngle": [0, 0, 80], "leftHandAngle": [0, 0, -80],
                                         "LeftHand": {"ref": "HoneyBeeAction/Base"})",
                                      R"(, {"name": "Lid"}, {"name": "Base"})");
        // Both water parts start inactive, so finding one active shows that it was switched on
        // after loading.
        if (type == "IceBucketAction")
            return TeaserPropTemplate(type,
                                      R"(, "WaterParticle": {"ref": "IceBucketAction/Water"},
                                         "WaterSplatter": {"ref": "IceBucketAction/Splatter"})",
                                      R"(, {"name": "Water", "active": false}, {"name": "Splatter", "active": false})");
        // "NoDance" fills index 0, which makes Dance1Music index 1, Dance2Music index 2 and
        // Dance3Music index 3.
        if (type == "BoomBoxAction")
            return TeaserPropTemplate(type, R"(, "DanceMusics": ["NoDance", "Dance1Music", "Dance2Music", "Dance3Music"])");
        if (type == "RevolvingChairAction")
            return TeaserPropTemplate(type,
                                      R"(, "sleepOnRevolvingChair": "Doze",
                                         "screamOnRotatingChair": "Scream", "headSpinningAfterChairSpin": "Dizzy",
                                         "sitToStandOnRotatingChair": "StandUp", "ScreamSound": "ChairScream")");
        // The animator and the thrower sit on the prop's own object, so the fields refer back to
        // "SlingShotAction" itself. The controller's Shoot state calls ThrowItemToTeacher by name,
        // and the three berries start hidden as children.
        if (type == "SlingShotAction")
            return TeaserPropTemplate(
                type,
                R"(, "throwItemFromSlingObj": {"ref": "SlingShotAction"}, "slingAnimator": {"ref": "SlingShotAction"})",
                R"(, {"name": "Berry", "active": false}, {"name": "Cherry", "active": false},
                     {"name": "Grape", "active": false})",
                R"({"type": "Animator", "controller": "TeaserPropsSling"},
                   {"type": "ThrowItemFromSling", "slingShotAction": {"ref": "SlingShotAction"},
                    "items": [{"ref": "SlingShotAction/Berry"}, {"ref": "SlingShotAction/Cherry"},
                              {"ref": "SlingShotAction/Grape"}]},)");
        // The nine props without a branch above need nothing beyond the common template.
        return TeaserPropTemplate(type);
    }

    // Records follow the tray from the egg on, so record i belongs to tray index i + 2. Names
    // differ from the component types (BombAction at tray 4 goes with "BurgerBomb", record 2), so
    // the order is what lines the two lists up.
    static std::vector<ObjectInfo> Stock() {
        const char* names[] = {"Egg",  "Cake",      "BurgerBomb",       "ElectricShock", "Cockroaches",
                               "IceBucket", "Dance", "Rat",            "FacePaint",     "GiftBoxWithPunch",
                               "HoneyBeeHive", "SlingShot", "RevolvingChair"};
        std::vector<ObjectInfo> stock;
        for (int i = 0; i < 13; ++i) {
            ObjectInfo o(i, i == 0 ? 0 : 5);
            o.Name = names[i];
            o.price = 100;
            stock.push_back(o);
        }
        return stock;
    }

    // The wiring runs as Build's configure step, before the root is activated, so the components
    // see their fields set when they wake. `more` runs last and can change anything set here.
    void BuildTray(const std::function<void()>& more = {}) {
        Build([&] {
            // Replaces the controller Build has just assigned, which has no triggers. The "State"
            // parameter is kept because State() in the base reads it.
            animator->controller = {"TeaserPropsTeacher"};
            for (int i = 0; i < 15; ++i) {
                // Both lists grow together, so index i means the same prop in ObjectsToTease and
                // in selectedImages.
                ui->ObjectsToTease.push_back({PropPath(i)});
                GameObject* mark = (*w)->CreateGameObject("Mark" + std::to_string(i));
                mark->transform().SetParent(&root->transform());
                mark->SetActive(false);
                ui->selectedImages.push_back(mark);
            }
            GameObject* place = (*w)->CreateGameObject("PlacingPoint");
            place->transform().SetParent(&root->transform());
            place->transform().SetPosition(kPlacingPoint);
            ui->PositionOfObjectToEnable = &place->transform();
            events = teacher->AddComponent<TeaserAnimationEvents>();
            events->teacherAnimator = animator;
            // SetPosition takes world coordinates even though the spot is a child of the teacher.
            // She stands at z = 5, so z = 4.9 is 0.1 in front of her on the camera's side; as a
            // local position it would end up at 9.9.
            auto spot = [&](const char* name, Vector3 at) {
                GameObject* o = (*w)->CreateGameObject(name);
                o->transform().SetParent(&teacher->transform());
                o->transform().SetPosition(at);
                o->SetActive(false);
                return Ref<GameObject>(o);
            };
            // Eggs and cakes take opposite corners of a small rectangle around the body's centre
            // at height 1.0, so no egg spot coincides with a cake spot.
            events->eggsOnBody = {spot("Egg0", {-0.1f, 0.95f, 4.9f}), spot("Egg1", {0.1f, 1.05f, 4.9f})};
            events->cakesOnBody = {spot("Cake0", {-0.1f, 1.05f, 4.9f}), spot("Cake1", {0.1f, 0.95f, 4.9f})};
            // Created before `more` runs but connected to nothing here; a test that needs it wires
            // it up in `more`.
            hint = (*w)->CreateGameObject("SpinHint");
            hint->transform().SetParent(&root->transform());
            hint->SetActive(false);
            if (more) more();
        });
    }

    /// Presses the tray button of `trayIndex` (tray index less 2, as the buttons pass it).
    void Select(int button) {
        // The frame after the press lets whatever it started take a first update before the test
        // looks.
        ui->EnableObject(button);
        w->Frame();
    }
    GameObject* Selected() const { return ui->enabledObject.get(); }
    template <typename T>
    T* SelectedProp() const {
        // Gives null when nothing is selected, so assert the result before using it.
        return Selected() ? Selected()->GetComponent<T>() : nullptr;
    }
    bool TrayFree() const {
        // The static lock is part of the check, so the tray still counts as busy while an item is
        // applying, even with no prop enabled.
        return !ui->IsAnyObjectEnabled && ui->enabledObjectIndex == -1 && !ui->enabledObject &&
               !TeaserModeUIController::isItemApplying;
    }
    // Reads the live quantities, while StoredCount parses the saved text; comparing the two shows
    // whether a change was also saved.
    static int Count(int stockIndex) { return TeaserInventoryManager::itemQuantities.at(static_cast<std::size_t>(stockIndex)); }
    static int StoredCount(int stockIndex) {
        auto stock = TeaserStockFromJson(PreferenceManager::GetTeaserPropsProgress());
        // -999 means that the stored text could not be parsed. It matches no real quantity, so an
        // expectation fails instead of the test reading through an empty result.
        return stock ? stock->at(static_cast<std::size_t>(stockIndex)).quantity : -999;
    }
    // Gives the value State() should show after a face hit with this reaction index. The rig's
    // list counts up from ChalkOnFace, so index 2 gives ChalkOnFace + 2.
    int FaceReaction(int index) const { return static_cast<int>(reactions->propOnFaceAnimations.at(static_cast<std::size_t>(index))); }
    int BodyReaction(int index) const { return static_cast<int>(reactions->propOnBodyAnimations.at(static_cast<std::size_t>(index))); }
    /// Frames until `done` holds, at most `seconds`; the seconds it took, or -1.
    double RunUntil(const std::function<bool()>& done, float seconds) {
        const double start = (*w)->time();
        // The limit is turned into frames at 60 a second with any fraction dropped, so 0.5 s
        // allows 30 frames. The condition is tested before each frame, so one that already holds
        // returns 0.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return (*w)->time() - start;
            w->Frame();
        }
        // One more test after the last frame, so a condition that this frame made true still
        // counts.
        return done() ? (*w)->time() - start : -1;
    }

    // The world owns both objects; BuildTray sets these pointers.
    TeaserAnimationEvents* events = nullptr;
    GameObject* hint = nullptr;
};

}  // namespace teaser_test
