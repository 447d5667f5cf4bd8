/*
 * Builds a small teaser scene in code and hands the test pointers to its components. SetUp makes
 * the world with the extra tags and an animator controller; Build then creates the objects, wires
 * them under an inactive root, runs the caller's configure step and only then activates the root,
 * so nothing under it wakes half wired. A test acts through screen taps or direct calls and reads
 * back the animator's "State", the audio log and the lip sync's clip. The world owns the objects,
 * and the rig's pointers are valid only while it lives.
 */
#pragma once

// The teaser scene's moving parts built in code: a camera looking at the seated teacher, her
// tagged colliders, the sound manager, and the health, voice, reaction, touch, tray and stock
// components wired together. Every clip and reaction has a name of its own, so a test can tell
// which one played.
//
//   camera at (0, 1.5, 0) looking along +z; the teacher stands at (0, 0, 5):
//   "Face" (0, 1.6), "Body" (0, 1.0), "LeftLeg" (-0.3, 0.3), "RightLeg" (0.3, 0.3),
//   "LeftSlap" (-1, 1.6), "RightSlap" (1, 1.6), each a small box around that point.

#include <memory>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/sound/SoundManager.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"
#include "teaser/DragAndTouch.h"
#include "teaser/TeaserAnimationController.h"
#include "teaser/TeaserDialoguePlayer.h"
#include "teaser/TeaserInventoryManager.h"
#include "teaser/TeaserModeHealth.h"
#include "teaser/TeaserModeUIController.h"

namespace teaser_test {

// The tags go in before the world is made from the project, so that Part can put them on its
// colliders.
inline platform::Project TeaserProject() {
    platform::Project p = testing_support::TestProject();
    for (const char* tag : {"Face", "Body", "LeftLeg", "RightLeg", "LeftSlap", "RightSlap", "NormalFace", "FacePaint1",
                            "FacePaint2", "FacePaint3"})
        p.tags.push_back(tag);
    return p;
}

// Reactions show up as a number in "State". The single looping state has no transitions, so
// nothing in the controller reacts to the value and a test reads exactly what was last asked for.
constexpr const char* kTeaserRigController = R"({
  "parameters": [{"name": "State", "type": "int"}],
  "layers": [{"name": "Base", "states": [{"name": "Sit", "length": 1, "loop": true}], "transitions": []}]
})";

inline std::vector<AudioClip> Clips(std::initializer_list<const char*> names) {
    std::vector<AudioClip> out;
    for (const char* n : names) out.push_back(AudioClip{n});
    return out;
}

/// The 17 prop reactions: face ones from ChalkOnFace on, body ones from ChalkOnBody on, so each
/// index gives a value of its own.
inline std::vector<TeaserModeAnimations> PropReactions(int first) {
    // The values are distinct within one list, but the enum name need not fit the part that was
    // hit: the value after ChalkOnBody is PaperOnFace.
    std::vector<TeaserModeAnimations> out;
    for (int i = 0; i < TeaserAnimationController::kPropReactionCount; ++i)
        out.push_back(static_cast<TeaserModeAnimations>(first + i));
    return out;
}

// SetUp only prepares the world. The test or a derived fixture has to call Build, and the scene
// pointers are null until it does.
class TeaserRig : public GameCoreFixture {
protected:
    void SetUp() override {
        // The base fixture makes a world of its own, so it goes first and the rig's world then
        // takes over as the current one.
        GameCoreFixture::SetUp();
        w = std::make_unique<World>(TeaserProject());
        std::vector<platform::LoadError> errors;
        ASSERT_TRUE((*w)->GetOrAddSystem<platform::AnimationSystem>().AddController("TeaserRigTeacher",
                                                                                  kTeaserRigController, errors));
    }
    void TearDown() override {
        // The world goes before the base is torn down, so its components are destroyed while the
        // base fixture's setup still stands.
        w.reset();
        GameCoreFixture::TearDown();
    }

    // Fills TestWorld's content and world itself in order to use the given project; content has to
    // come first because the world is built from it. The rig reaches the platform world through
    // (*w)->.
    struct World : testing_support::TestWorld {
        explicit World(platform::Project project) {
            content = platform::Content::InMemory(std::move(project));
            world = std::make_unique<platform::World>(content, platform::WorldSettings{});
            world->MakeCurrent();  // the first world the base made is gone
        }
    };

    GameObject* Part(GameObject* teacher, const char* tag, Vector3 at) {
        GameObject* part = (*w)->CreateGameObject(tag);
        part->transform().SetParent(&teacher->transform());
        // The position is relative to the teacher, so the face at (0, 1.6, 0) ends up at (0, 1.6,
        // 5) in the world. The box reaches 0.125 to each side, which leaves a gap of 0.35 between
        // the legs.
        part->transform().SetLocalPosition(at);
        part->SetTag(tag);
        part->AddComponent<platform::BoxCollider>()->SetSize(Vector3{0.25f});
        return part;
    }

    /// Builds the rig; `configure` runs before anything wakes. The scene has been visited before
    /// unless `firstVisit` is set, so no tutorial overlay holds the slaps back.
    void Build(const std::function<void()>& configure = {}) {
        // Read once, before any component exists, so a test that wants the first visit must set
        // firstVisit before calling Build.
        if (!firstVisit) PreferenceManager::SetTeaserModeFirstEntry(0);
        root = (*w)->CreateGameObject("Teaser");
        // Made inactive before anything is added below it, so components there do not wake as they
        // are added and their fields can be set in any order.
        root->SetActive(false);
        GameObject* camera = (*w)->CreateGameObject("Main Camera");
        camera->transform().SetParent(&root->transform());
        camera->transform().SetPosition(Vector3{0, 1.5f, 0});
        camera->SetTag("MainCamera");
        // The local variable hides the member of the same name, so `this->` is needed here.
        this->camera = camera->AddComponent<platform::Camera>();

        teacher = (*w)->CreateGameObject("Teacher");
        teacher->transform().SetParent(&root->transform());
        teacher->transform().SetPosition(Vector3{0, 0, 5});
        animator = teacher->AddComponent<platform::Animator>();
        // Assigned before configure runs, so a derived rig can put its own controller in its
        // place, as TeaserPropsRig does.
        animator->controller = {"TeaserRigTeacher"};
        // The voice has an audio source of its own, apart from the effects source below, so spoken
        // lines and hit sounds can be told apart.
        auto* voice = teacher->AddComponent<platform::AudioSource>();
        voice->playOnAwake = false;
        lipSync = teacher->AddComponent<platform::LipSync>();
        lipSync->audioSource = voice;
        Part(teacher, "Face", {0, 1.6f, 0});
        Part(teacher, "Body", {0, 1.0f, 0});
        Part(teacher, "LeftLeg", {-0.3f, 0.3f, 0});
        Part(teacher, "RightLeg", {0.3f, 0.3f, 0});
        Part(teacher, "LeftSlap", {-1.0f, 1.6f, 0});
        Part(teacher, "RightSlap", {1.0f, 1.6f, 0});

        // The sound manager outlives scenes, so it stands at the root.
        GameObject* sound = (*w)->CreateGameObject("Sound");
        // LastEffect looks for this object's name, "Sound", in the audio log, so a rename here has
        // to be made there too.
        auto* efx = sound->AddComponent<platform::AudioSource>();
        efx->playOnAwake = false;
        soundManager = sound->AddComponent<SoundManager>();
        soundManager->efxSource = efx;

        GameObject* teaser = (*w)->CreateGameObject("Controller");
        teaser->transform().SetParent(&root->transform());
        health = teaser->AddComponent<TeaserModeHealth>();
        voices = teaser->AddComponent<TeaserDialoguePlayer>();
        voices->lipSync = lipSync;
        reactions = teaser->AddComponent<TeaserAnimationController>();
        touch = teaser->AddComponent<DragAndTouch>();
        ui = teaser->AddComponent<TeaserModeUIController>();
        inventory = teaser->AddComponent<TeaserInventoryManager>();

        // The reactions point at the touch component, which points at the UI, which points back at
        // the reactions, so all three must exist before the first link is set.
        reactions->dragAndTouch = touch;
        reactions->teacherAnimator = animator;
        // Pools with a single entry keep the outcome known, however the component chooses among
        // entries.
        reactions->faceAnimations = {TeaserModeAnimations::PunchOnFace};
        reactions->bodyAnimations = {TeaserModeAnimations::PunchOnBelly};
        reactions->leftLegAnimations = {TeaserModeAnimations::LeftFootLowHit};
        reactions->rightLegAnimations = {TeaserModeAnimations::RightFootLowHit};
        reactions->propOnFaceAnimations = PropReactions(static_cast<int>(TeaserModeAnimations::ChalkOnFace));
        reactions->propOnBodyAnimations = PropReactions(static_cast<int>(TeaserModeAnimations::ChalkOnBody));
        reactions->faceHitDialogues = Clips({"FaceLine"});
        reactions->slapDialogues = Clips({"SlapLine"});
        reactions->bodyHitDialogues = Clips({"BodyLine"});
        reactions->FootSmallHitDialogues = Clips({"FootLine"});
        reactions->FootHighHitDialogues = Clips({"HighFootLine"});
        reactions->fallDialogues = Clips({"FallLine"});
        reactions->standUpDialogues = Clips({"StandUpLine"});

        touch->mUIController = ui;
        touch->teaserAnimationController = reactions;
        touch->Slap = {"SlapSound"};
        touch->PunchOnFace = {"FacePunch"};
        touch->PunchOnBelly = {"BellyPunch"};
        touch->FootHitSound = {"FootSound"};
        touch->DialogueOnContinuousHits = {"KeepHittingLine"};

        ui->teaserInventoryManager = inventory;
        ui->teaserAnimationController = reactions;
        ui->yawnDialogues = Clips({"Yawn1", "Yawn2", "Yawn3", "KnockLine"});
        ui->newVisitor = {"Welcome"};
        ui->backagain = {"WelcomeBack"};
        ui->timeIsOver = {"TimeOverLine"};
        // Each popup is inactive in its own right, so activating the root leaves it hidden until
        // something shows it.
        auto popup = [&](const char* name) {
            GameObject* go = (*w)->CreateGameObject(name);
            go->transform().SetParent(&root->transform());
            go->SetActive(false);
            return go;
        };
        ui->Tutorial = popup("Tutorial");
        ui->timeOverPopup = popup("TimeOver");
        ui->goBackConfirmationpopup = popup("GoBack");
        ui->WaitingBG = popup("Waiting");
        ui->storyBoard = popup("StoryBoard");
        ui->StorePanel = popup("StorePanel");
        // The teacher also stands in as the neighbour, so the rig needs no second character.
        ui->Neighbour = teacher;
        // Runs after the default wiring and before the root is activated, so the caller can
        // override any field set above or add more objects under the root.
        if (configure) configure();
        // Wakes everything under the root together; the frame after it gives the components a
        // first update before the test acts.
        root->SetActive(true);
        w->Frame();
    }

    // The parameter keeps the last value asked for, so a test that expects no change should first
    // set a value it can recognise.
    int State() const { return animator->GetInteger("State"); }
    const platform::AudioLog& Audio() { return (*w)->GetOrAddSystem<platform::AudioSystem>().log(); }
    // Counts over the world's whole life. To judge one action, take the count before it and
    // compare afterwards.
    std::size_t Played(const std::string& clip) { return Audio().Count(platform::AudioOperation::Play, clip); }
    /// The last clip played on the sound manager's effects source, with its volume.
    const platform::AudioRecord* LastEffect() {
        // Stays null when no effect has played yet, so assert it before use. The result points
        // into the log, so read it before more audio plays.
        const platform::AudioRecord* last = nullptr;
        for (const auto& r : Audio().records())
            if (r.source == "Sound" && r.operation == platform::AudioOperation::Play) last = &r;
        return last;
    }
    // Adding 0.5 rounds to the nearest frame at 60 a second: 4.9 s gives 294 frames even if the
    // float product falls just short of that.
    void Seconds(float s) { w->Frame(static_cast<int>(s * 60.0f + 0.5f)); }

    // Taps and swipes on the screen where the camera sees a point of the world.
    Vector2 ScreenOf(Vector3 worldPoint) const {
        const Vector3 p = camera->WorldToScreenPoint(worldPoint);
        return {p.x, p.y};
    }
    platform::InputSystem& input() { return (*w)->GetOrAddSystem<platform::InputSystem>(); }
    void TapWorld(Vector3 worldPoint) {
        // Two frames pass before this returns, so anything timed after a tap is already about 0.03
        // s along.
        input().Tap(ScreenOf(worldPoint));
        w->Frame(2);
    }
    // World centres of the parts: the offsets passed to Part with the teacher's z of 5 added, so a
    // part moved in Build must be moved here too. kNothing at height 3.0 is well above the face
    // box, which ends at 1.725.
    static inline const Vector3 kFace{0, 1.6f, 5}, kBody{0, 1.0f, 5}, kLeftLeg{-0.3f, 0.3f, 5},
        kRightLeg{0.3f, 0.3f, 5}, kLeftSlap{-1.0f, 1.6f, 5}, kRightSlap{1.0f, 1.6f, 5}, kNothing{0, 3.0f, 5};

    bool firstVisit = false;
    // Owns the world and with it everything the pointers below refer to; they dangle once TearDown
    // has reset it.
    std::unique_ptr<World> w;
    GameObject* root = nullptr;
    GameObject* teacher = nullptr;
    platform::Camera* camera = nullptr;
    platform::Animator* animator = nullptr;
    platform::LipSync* lipSync = nullptr;
    SoundManager* soundManager = nullptr;
    TeaserModeHealth* health = nullptr;
    TeaserDialoguePlayer* voices = nullptr;
    TeaserAnimationController* reactions = nullptr;
    DragAndTouch* touch = nullptr;
    TeaserModeUIController* ui = nullptr;
    TeaserInventoryManager* inventory = nullptr;
};

}  // namespace teaser_test
