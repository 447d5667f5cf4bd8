/*
 * Exercises the events that the teacher's animation clips raise, and checks what they leave behind
 * on props, materials, animator parameters, cameras, bodies and logs. The fixture takes the
 * teacher and her events from the loaded gameplay scene and adds a sound manager, so that sounds
 * can be counted in the audio log. Most tests call an event directly, step the world when the
 * effect takes time, and then read the state. The last one works from the other end: it sets the
 * animator's state and lets the clips raise the events. Game type, chosen character and episode
 * are static, so tests set them before the calls that depend on them.
 */
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game_core/sound/SoundManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "level_content/SimpleShoot.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/Tween.h"
#include "support/GamePlayScene.h"
#include "teacher/TeacherEnums.h"
#include "teacher/animation/AnimationEvents.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

using Held = EnemyHoldingItems;

// Compares component by component within 0.001. The checks are non-fatal, so one call can report
// up to three wrong axes, each labelled with `what`.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

/// The shipped teacher in the gameplay scene (no level built, so her routine stands still), with
/// a sound manager whose gun and burp clips are countable.
class TeacherAnimationEvents : public GamePlayScene {
public:
    // Runs in a fixed order: scene first, then the teacher found through the hub, then the sound
    // manager, and last the clearing of the audio log. Each ASSERT guards a pointer that later
    // lines or the tests dereference.
    void SetUp() override {
        GamePlayScene::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the hub is used.
        if (HasFatalFailure()) return;
        teacher = hub->neighbourController.get();
        ASSERT_NE(teacher, nullptr);
        events = teacher->enemyAnimationEvents.get();
        ASSERT_NE(events, nullptr);
        animator = teacher->EnemyAnimator.get();
        ASSERT_NE(animator, nullptr);
        audio = &world().GetOrAddSystem<platform::AudioSystem>();
        audio->AddClip("Burp", 0.5f);
        GameObject* soundObject = world().CreateGameObject("Sounds");
        sounds = soundObject->AddComponent<SoundManager>();
        sounds->efxSource = world().CreateGameObject("Efx")->AddComponent<AudioSource>();
        sounds->efxSource->playOnAwake = false;
        sounds->FireSound = AudioClip{"Fire"};
        // The new sound manager gets a frame to run before it is expected to be the shared
        // instance. Events that play sounds through that instance would otherwise not reach this
        // one.
        Frames(1);
        ASSERT_EQ(SoundManager::instance.get(), sounds);
        // Drops whatever the scene played while loading, so that Played counts start at zero in
        // each test.
        audio->log().Clear();
    }

    // The enumerator's value is the index into the list, which the template test below checks by
    // name. With at(), a list that is too short throws instead of reading past its end.
    GameObject* HeldProp(Held item) { return events->holdingItemsList.at(static_cast<std::size_t>(item)).get(); }
    float Opacity(const platform::Material& material) { return material.GetFloat("_Opacity"); }
    // Counts the starts of a clip since the log was last cleared, not whether it is still
    // sounding.
    std::size_t Played(const char* clip) { return audio->log().Count(platform::AudioOperation::Play, clip); }
    platform::LipSync& lips() { return *teacher->lipSyncReference; }
    platform::Camera& PlayerCamera() { return *hub->playerCam->GetComponent<platform::Camera>(); }
    GameObject* ReactionCamera() { return teacher->cameraForFullScreenReaction.get(); }
    /// The values the material's opacity took, frame by frame, over `seconds`.
    std::vector<float> OpacityTrace(const platform::Material& material, float seconds) {
        // The first entry is the value before any frame runs, and later entries are added only
        // when the value changes. A steady opacity therefore gives one entry, and two changes
        // within one frame would show as one. At 60 frames a second, 2.0 seconds means 120 frames.
        std::vector<float> seen{Opacity(material)};
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Frames(1);
            if (Opacity(material) != seen.back()) seen.push_back(Opacity(material));
        }
        return seen;
    }
    /// A scene object at `position`, optionally under `parent`.
    GameObject* Spot(const char* name, const Vector3& position, GameObject* parent = nullptr) {
        GameObject* o = world().CreateGameObject(name);
        // The parent is set before the position, and the position is a world one. A spot at {11,
        // 0.5, 0} under a parent at {10, 0, 0} therefore ends up at {11, 0.5, 0}, not {21, 0.5,
        // 0}.
        if (parent) o->transform().SetParent(&parent->transform());
        o->transform().SetPosition(position);
        return o;
    }

    NeighbourController* teacher = nullptr;
    AnimationEvents* events = nullptr;
    platform::Animator* animator = nullptr;
    platform::AudioSystem* audio = nullptr;
    SoundManager* sounds = nullptr;
};

// --- the template -------------------------------------------------------------------------------

TEST_F(TeacherAnimationEvents, SheCarriesOneHiddenPropPerHeldItemInItsOrderBesideHerAnimator) {
    EXPECT_EQ(events->GetComponent<platform::Animator>(), animator) << "her clips call the events on this object";
    const std::vector<EnemyHoldingItems> items = platform::EnumValues<EnemyHoldingItems>();
    // The sizes must match before the walk below, because each enumerator is used as an index. An
    // item added to the enum without a prop in the template stops the test here.
    ASSERT_EQ(events->holdingItemsList.size(), items.size());
    for (EnemyHoldingItems item : items) {
        const std::size_t i = static_cast<std::size_t>(item);
        ASSERT_LT(i, events->holdingItemsList.size());
        const Ref<GameObject>& prop = events->holdingItemsList[i];
        ASSERT_TRUE(prop) << "entry " << i;
        // Comparing names catches two props swapped in the template, which a check of the count
        // alone would let through.
        EXPECT_EQ(prop->name(), platform::EnumName(item)) << "entry " << i;
        EXPECT_FALSE(prop->activeSelf()) << prop->name();
    }
    // One camera for each playable character, in the order of the stored character index: 0 for
    // the boy and 1 for the girl.
    ASSERT_EQ(events->cameraForLevelFail.size(), 2u);
    for (const Ref<GameObject>& camera : events->cameraForLevelFail) {
        ASSERT_TRUE(camera);
        EXPECT_FALSE(camera->activeSelf());
        EXPECT_NE(camera->GetComponent<platform::Camera>(), nullptr);
    }
    // The gun that fires has to be the component on the prop she holds, or the shot would animate
    // a different object from the one shown in her hand.
    EXPECT_EQ(events->gunSimpleShoot.get(), HeldProp(Held::Gun)->GetComponent<SimpleShoot>());
    EXPECT_FLOAT_EQ(Opacity(events->tearsInEyes_Material), AnimationEvents::kHiddenOpacity);
    EXPECT_FLOAT_EQ(Opacity(events->cakeOnFace_Material), AnimationEvents::kHiddenOpacity);
}

// --- held props ---------------------------------------------------------------------------------

TEST_F(TeacherAnimationEvents, EachPropEventShowsOrHidesItsOwnProp) {
    // shownAfter must name the complete set of visible props, because its size is compared with
    // the number shown. hiddenAfter only adds a clearer message for the props a case is expected
    // to hide.
    struct Case {
        const char* name;
        std::function<void(AnimationEvents&)> call;
        std::vector<Held> shownBefore;
        std::vector<Held> shownAfter;
        std::vector<Held> hiddenAfter;
    };
    // For the events with an argument, 1 shows the prop and the other values tried (0, 2 and -1)
    // hide it. The two peel events swap props: the plain mask goes and one of the two peeling
    // masks takes its place.
    const std::vector<Case> cases = {
        {"bee hive 1", [](AnimationEvents& e) { e.ShowBeeHiveInHand(1); }, {}, {Held::BeeHive}, {}},
        {"bee hive 0", [](AnimationEvents& e) { e.ShowBeeHiveInHand(0); }, {Held::BeeHive}, {}, {Held::BeeHive}},
        {"bee hive 2", [](AnimationEvents& e) { e.ShowBeeHiveInHand(2); }, {Held::BeeHive}, {}, {Held::BeeHive}},
        {"bees 1", [](AnimationEvents& e) { e.ShowBeesOnFace(1); }, {}, {Held::BeesAroundFace}, {}},
        {"bees -1", [](AnimationEvents& e) { e.ShowBeesOnFace(-1); }, {Held::BeesAroundFace}, {}, {Held::BeesAroundFace}},
        {"stars on", [](AnimationEvents& e) { e.EnableStarsOnHead(); }, {}, {Held::StarsOnHead}, {}},
        {"stars off", [](AnimationEvents& e) { e.DisableStarsOnHead(); }, {Held::StarsOnHead}, {}, {Held::StarsOnHead}},
        {"smooth peel", [](AnimationEvents& e) { e.EnableMaskPeelingSmoothly(); }, {Held::FaceMask},
         {Held::FaceMaskForSmoothPeel}, {Held::FaceMask, Held::FaceMaskForRoughPeel}},
        {"rough peel", [](AnimationEvents& e) { e.EnableMaskPeelingRoughly(); }, {Held::FaceMask},
         {Held::FaceMaskForRoughPeel}, {Held::FaceMask, Held::FaceMaskForSmoothPeel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from no visible props, so that what an earlier case left on can't
        // affect the count.
        events->DisableAllHoldingItems();
        for (Held item : c.shownBefore) HeldProp(item)->SetActive(true);
        c.call(*events);
        for (Held item : c.shownAfter) EXPECT_TRUE(HeldProp(item)->activeSelf()) << platform::EnumName(item);
        for (Held item : c.hiddenAfter) EXPECT_FALSE(HeldProp(item)->activeSelf()) << platform::EnumName(item);
        // Nothing else changed.
        int shown = 0;
        // Each active prop adds one. After the smooth peel the total must be 1: the plain mask is
        // off, its replacement is on, and a further prop left on would make it 2.
        for (const Ref<GameObject>& prop : events->holdingItemsList) shown += prop->activeSelf();
        EXPECT_EQ(shown, static_cast<int>(c.shownAfter.size()));
    }
}

TEST_F(TeacherAnimationEvents, DisablingAllHoldingItemsHidesEveryProp) {
    // Shows the whole list first, since the template starts with the props hidden and the call
    // would otherwise have nothing to change.
    for (const Ref<GameObject>& prop : events->holdingItemsList) prop->SetActive(true);
    events->DisableAllHoldingItems();
    for (const Ref<GameObject>& prop : events->holdingItemsList) EXPECT_FALSE(prop->activeSelf()) << prop->name();
}

TEST_F(TeacherAnimationEvents, APropIndexOutsideAShortOrGappedListIsSkippedWithALogLine) {
    // A template authored with only the first three props, one of them missing.
    events->holdingItemsList.resize(3);
    // Leaves three slots with an empty one in the middle, so both ways of missing a prop are
    // covered: an index past the end and an index whose entry is empty.
    events->holdingItemsList[1].Reset();
    events->ShowBeeHiveInHand(1);
    // The log line carries the index that was asked for, here 50 for the bee hive, which lies far
    // past the three remaining entries.
    EXPECT_TRUE(platform::Log::Contains("no held prop 50"));
    events->SetHoldingItem(-1, true);
    EXPECT_TRUE(platform::Log::Contains("no held prop -1"));
    events->SetHoldingItem(1, true);  // the gap
    // Hiding the whole list has to step over the empty entry as well, rather than dereference it.
    events->DisableAllHoldingItems();
    EXPECT_FALSE(events->holdingItemsList[0]->activeSelf());
}

// --- material swaps ------------------------------------------------------------------------------

TEST_F(TeacherAnimationEvents, LookEventsPutTheirMaterialOnTheEyesTheFaceOrTheBody) {
    struct Case {
        const char* name;
        std::function<void(AnimationEvents&)> call;
        const char* eyes;  // null: left as they were
        const char* face;
        const char* body;
    };
    // The normal face is expected to wear the material named NormalEyes, the same name the normal
    // eyes have. The bomb is the one case that changes two parts, the face and the body.
    const std::vector<Case> cases = {
        {"anger eyes", [](AnimationEvents& e) { e.MakeAngerEyes(); }, "RedEyes", nullptr, nullptr},
        {"green eyes", [](AnimationEvents& e) { e.MakeGreenEyes(); }, "GreenEyes", nullptr, nullptr},
        {"normal eyes", [](AnimationEvents& e) { e.MakeNormalEyes(); }, "NormalEyes", nullptr, nullptr},
        {"rash", [](AnimationEvents& e) { e.MakeRashesFace(); }, nullptr, "RashOnFace", nullptr},
        {"tan", [](AnimationEvents& e) { e.MakeTannicFace(); }, nullptr, "TannicFace", nullptr},
        {"normal face", [](AnimationEvents& e) { e.MakeNormalFace(); }, nullptr, "NormalEyes", nullptr},
        {"electric bomb", [](AnimationEvents& e) { e.ElectricBombBlast(); }, nullptr, "FaceBomb", "BodyBomb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks both eyes, the face and the body before each case, so that a part the event should
        // leave alone can be told from one it sets to the look it already had.
        const platform::Material mark("Untouched");
        for (auto* renderer : {events->l_eye.get(), events->r_eye.get(), events->face.get(), events->body.get()})
            renderer->SetMaterial(mark);
        c.call(*events);
        for (auto* eye : {events->l_eye.get(), events->r_eye.get()})
            EXPECT_EQ(eye->material().name(), c.eyes ? c.eyes : "Untouched");
        EXPECT_EQ(events->face->material().name(), c.face ? c.face : "Untouched");
        EXPECT_EQ(events->body->material().name(), c.body ? c.body : "Untouched");
    }
    // The overlays stay on the face behind its first material.
    ASSERT_EQ(events->face->materials.size(), 3u);
    EXPECT_EQ(events->face->materials[1], events->tearsInEyes_Material);
    EXPECT_EQ(events->face->materials[2], events->cakeOnFace_Material);
}

TEST_F(TeacherAnimationEvents, AnExplosionBurnsHerHairAndClothesSpeaksItsLineAndBlackensHer) {
    GameObject* hair = Spot("BurntHair", {0, 0, 0});
    hair->SetActive(false);
    GameObject* fire = Spot("ClothFire", {0, 0, 0});
    fire->SetActive(false);
    events->burntHair = hair;
    // The null entry checks that a gap in the list of fires is skipped and doesn't stop the rest
    // of the effect.
    events->clothFire = {fire, nullptr};
    events->ExplosionEffect();
    EXPECT_TRUE(hair->activeSelf());
    EXPECT_TRUE(fire->activeSelf());
    // The line is read from her lip sync, so this also shows that the explosion speaks through it
    // and not through a separate audio source.
    EXPECT_EQ(lips().currentClip().name, "TeacherExplosion");
    EXPECT_TRUE(lips().isPlaying());
    EXPECT_EQ(events->face->material(), events->faceBomb_Material);
    EXPECT_EQ(events->body->material(), events->bodyBombMaterial);

    // Without burnt hair it still does the rest.
    events->burntHair.Reset();
    // Puts the normal face back first. Otherwise the blackened face seen below could be left over
    // from ExplosionEffect and would prove nothing about CakeBlastEffect.
    events->MakeNormalFace();
    events->CakeBlastEffect();
    EXPECT_EQ(events->face->material(), events->faceBomb_Material);
    EXPECT_TRUE(events->cakeSplattersOnFace->activeSelf());
    EXPECT_FLOAT_EQ(Opacity(events->cakeOnFace_Material), AnimationEvents::kShownOpacity);
}

// --- fading overlays -----------------------------------------------------------------------------

TEST_F(TeacherAnimationEvents, TearsFadeFromShownToHiddenInFourteenStepsOfATenth) {
    events->ShowTearsInEyes();
    EXPECT_FLOAT_EQ(Opacity(events->tearsInEyes_Material), 0.4f);
    events->RemoveTearsFromEyes();
    // The trace begins after the call, so it also fixes when the first step happens: a step taken
    // inside RemoveTearsFromEyes would make the first value 0.3 and leave only fourteen entries.
    const std::vector<float> trace = OpacityTrace(events->tearsInEyes_Material, 2.0f);
    ASSERT_EQ(trace.size(), 15u) << "0.4 and fourteen steps";
    // Entry 4 should be 0.0 and entry 14 should be -1.0. The small tolerance allows for rounding
    // that builds up over repeated subtraction of 0.1.
    for (std::size_t i = 1; i < trace.size(); ++i) EXPECT_NEAR(trace[i], 0.4f - 0.1f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(trace.back(), -1.0f, 1e-4f);
}

// A fade takes its first step before it looks at the limit. Starting at -1.0 it goes to -1.1 and
// stops, and starting at -1.5 it goes to -1.6, so each trace holds two values: the start and one
// step.
TEST_F(TeacherAnimationEvents, AFadeStartedWhenHiddenStillLowersItOnce) {
    for (float start : {-1.0f, -1.5f}) {
        SCOPED_TRACE(start);
        events->tearsInEyes_Material.SetFloat("_Opacity", start);
        events->RemoveTearsFromEyes();
        const std::vector<float> trace = OpacityTrace(events->tearsInEyes_Material, 1.0f);
        ASSERT_EQ(trace.size(), 2u);
        EXPECT_NEAR(trace[1], start - 0.1f, 1e-5f);
    }
}

TEST_F(TeacherAnimationEvents, CakeShowsAtARandomOffsetAndItsFadeEndsByClearingTheRemains) {
    // Puts cake on the body as well, because the end of the face fade is expected to clear both.
    events->ShowCakeOnBody();
    EXPECT_TRUE(events->cakeOnBody->activeSelf());
    events->ShowCakeOnFace();
    EXPECT_TRUE(events->cakeSplattersOnFace->activeSelf());
    EXPECT_FLOAT_EQ(Opacity(events->cakeOnFace_Material), 0.4f);
    const Vector2 offset = events->cakeOnFace_Material.mainTextureOffset();
    EXPECT_EQ(offset.x, 0.0f);
    // The vertical offset is random, so only its range can be checked. The horizontal one is
    // expected to be exactly zero.
    EXPECT_GE(offset.y, -0.5f);
    EXPECT_LE(offset.y, 0.5f);

    events->VanishCakeFromFace();
    // Half a second falls inside the fade, when the splatters must still be there. The trace below
    // runs one more second, which takes it past the end.
    world().Step(0.5);
    EXPECT_TRUE(events->cakeSplattersOnFace->activeSelf()) << "the remains stay while it fades";
    const std::vector<float> trace = OpacityTrace(events->cakeOnFace_Material, 1.0f);
    EXPECT_NEAR(trace.back(), -1.0f, 1e-4f);
    // The splatters and the cake on the body go away when the face fade finishes, even though
    // neither is the material being faded.
    EXPECT_FALSE(events->cakeSplattersOnFace->activeSelf());
    EXPECT_FALSE(events->cakeOnBody->activeSelf());

    events->ShowCakeOnBody();
    // Hides the cake on the body at once, with no fade and no frame in between.
    events->vanishCakeOnBody();
    EXPECT_FALSE(events->cakeOnBody->activeSelf());
}

TEST_F(TeacherAnimationEvents, EnablingHerInSinglePlayHidesTheOverlaysButNotOnline) {
    for (auto type : {CentralVariables::gType::single, CentralVariables::gType::multi}) {
        SCOPED_TRACE(platform::EnumName(type));
        CentralVariables::GAME_TYPE = type;
        // Both overlays are made visible first, so that the switch off and on has something to
        // hide.
        events->ShowTearsInEyes();
        events->ShowCakeOnFace();
        events->SetEnabled(false);
        // Becoming enabled is what triggers the reset. In single play both opacities fall to -1.0,
        // while online they stay at the 0.4 they were shown with.
        events->SetEnabled(true);
        const float expected = type == CentralVariables::gType::single ? -1.0f : 0.4f;
        EXPECT_FLOAT_EQ(Opacity(events->tearsInEyes_Material), expected);
        EXPECT_FLOAT_EQ(Opacity(events->cakeOnFace_Material), expected);
    }
}

// --- face and layer cues -------------------------------------------------------------------------

TEST_F(TeacherAnimationEvents, FaceCuesSetTheirTriggersAndLayerCuesTheirWeights) {
    struct Case {
        const char* name;
        std::function<void(AnimationEvents&)> call;
        const char* trigger;
    };
    const std::vector<Case> cases = {
        {"angry", [](AnimationEvents& e) { e.AngryFace(); }, "Angry"},
        {"pain", [](AnimationEvents& e) { e.PainOnFace(); }, "Pain"},
        {"fear", [](AnimationEvents& e) { e.FearOnFace(); }, "Fear"},
        {"shock", [](AnimationEvents& e) { e.ShockedFace(); }, "Shock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the four triggers before each call, since one left set by the previous case would
        // look as if this event had set it.
        for (const Case& other : cases) animator->ResetTrigger(other.trigger);
        c.call(*events);
        // Both loops walk the same vector, so comparing addresses tells whether `other` is the
        // current case. No frame runs between the call and this check, so the animator has had no
        // chance to consume the trigger.
        for (const Case& other : cases) EXPECT_EQ(animator->GetBool(other.trigger), &other == &c) << other.trigger;
    }

    const int oneArm = static_cast<int>(AnimationLayerNames::OneArmLayer);
    // Reducing comes first and increasing second, so the weight is seen at 0 and then at 1, and
    // the second check can't pass on a value that was already there.
    events->ReduceLayerWeight();
    EXPECT_EQ(animator->GetLayerWeight(oneArm), 0.0f);
    events->IncreaseLayerWeight();
    EXPECT_EQ(animator->GetLayerWeight(oneArm), 1.0f);

    const int faceLayer = static_cast<int>(AnimationLayerNames::FaceLayer);
    // Raises the weight first so that the reset has something to lower. The result is read a frame
    // later, so the reset need not be finished when the call returns.
    animator->SetLayerWeight(faceLayer, 1);
    events->ResetFaceLayer();
    Frames(1);
    EXPECT_EQ(animator->GetLayerWeight(faceLayer), 0.0f);

    events->AddMaskAfterHavingTea();
    EXPECT_TRUE(animator->GetBool("CupInHand"));
}

// --- voice lines and sounds ----------------------------------------------------------------------

TEST_F(TeacherAnimationEvents, HerLinesGoThroughHerLipSyncAndANewOneCutsTheLast) {
    events->BittenPlayDialogue();
    EXPECT_EQ(lips().currentClip().name, "TeacherBeesBitten");
    EXPECT_EQ(Played("TeacherBeesBitten"), 1u);
    // Moves on half a second before the next line is asked for. The new clip must then be the
    // current one straight after the call, with no frame for the old one to finish in.
    world().Step(0.5);
    events->PlayDialogueOnGetUp();
    EXPECT_EQ(lips().currentClip().name, "TeacherGetUp");
    EXPECT_TRUE(lips().isPlaying());

    // An unauthored line is skipped with a log line and leaves the current one playing.
    events->beesBittenClip = AudioClip{};
    events->BittenPlayDialogue();
    EXPECT_TRUE(platform::Log::Contains("no clip in beesBittenClip"));
    EXPECT_EQ(lips().currentClip().name, "TeacherGetUp");
}

TEST_F(TeacherAnimationEvents, AStompAngersHerEyesSteamsHerEarsAndScreamsUntilItEnds) {
    const int faceLayer = static_cast<int>(AnimationLayerNames::FaceLayer);
    // Starts the face layer at full weight, so that the 0 read a frame after the stomp begins must
    // come from the stomp.
    animator->SetLayerWeight(faceLayer, 1);
    events->StartStompEffect();
    EXPECT_EQ(events->l_eye->material().name(), "RedEyes");
    EXPECT_TRUE(events->steamFromEars->activeSelf());
    EXPECT_EQ(lips().currentClip().name, "TeacherStompScream");
    Frames(1);
    EXPECT_EQ(animator->GetLayerWeight(faceLayer), 0.0f);
    events->EndStompEffect();
    EXPECT_EQ(events->r_eye->material().name(), "NormalEyes");
    EXPECT_FALSE(events->steamFromEars->activeSelf());
    // The steam was hidden by the end of the stomp just above, so seeing it again shows that this
    // event turns it on by itself.
    events->SteamFromEars();
    EXPECT_TRUE(events->steamFromEars->activeSelf());
}

TEST_F(TeacherAnimationEvents, TheBurpShowsAndSoundsOnlyWhenAskedWithOne) {
    struct Case {
        const char* name;
        bool hasBurp;
        bool hasSound;
        int argument;
        bool shown;
        std::size_t sounded;
    };
    // Only the argument 1 shows the burp: 0 and 2 both hide it. A missing clip doesn't stop the
    // effect from showing, but a missing effect object keeps the clip from playing.
    const std::vector<Case> cases = {
        {"burp", true, true, 1, true, 1},     {"burp, no sound", true, false, 1, true, 0},
        {"no burp", true, true, 0, false, 0}, {"other value", true, true, 2, false, 0},
        {"no burp object", false, true, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio->log().Clear();
        GameObject* burp = Spot("Burp", {0, 0, 0});
        // Starts the object in the opposite state to the expected one, so the event has to change
        // it. In the case without a burp object it starts active and must stay so, because the
        // events hold no reference to it.
        burp->SetActive(!c.shown);
        events->burpEffect = c.hasBurp ? burp : nullptr;
        events->burpSoundEffect = c.hasSound ? AudioClip{"Burp"} : AudioClip{};
        events->ShowBurpEffect(c.argument);
        if (c.hasBurp) EXPECT_EQ(burp->activeSelf(), c.shown);
        else EXPECT_EQ(burp->activeSelf(), !c.shown) << "left alone";
        EXPECT_EQ(Played("Burp"), c.sounded);
    }
}

TEST_F(TeacherAnimationEvents, HerGunSoundsAndFiresItsOwnAnimator) {
    GameObject* gun = HeldProp(Held::Gun);
    gun->SetActive(true);
    // The gun has just been switched on and needs a frame before its own animator is used.
    Frames(1);
    auto* gunAnimator = gun->GetComponent<platform::Animator>();
    events->ShootWithGun();
    EXPECT_EQ(Played("Fire"), 1u);
    // Read before the next frame: the trigger is still pending here, and the frame below turns it
    // into the Fire state. Half a second later the gun is back in Idle.
    EXPECT_TRUE(gunAnimator->GetBool("Fire"));
    Frames(1);
    EXPECT_EQ(gunAnimator->GetCurrentAnimatorStateInfo(0).name, "Fire");
    world().Step(0.5);
    EXPECT_EQ(gunAnimator->GetCurrentAnimatorStateInfo(0).name, "Idle");

    // A gun without an animator, and no gun at all, are logged.
    GameObject* bare = Spot("BareGun", {0, 0, 0});
    events->gunSimpleShoot = bare->AddComponent<SimpleShoot>();
    events->ShootWithGun();
    EXPECT_TRUE(platform::Log::Contains("has no animator to fire"));
    events->gunSimpleShoot.Reset();
    events->ShootWithGun();
    EXPECT_TRUE(platform::Log::Contains("no gun to shoot"));
    // Three calls give three sounds: with the full gun, with the bare one and with none. The shot
    // is heard whether or not there is something to animate.
    EXPECT_EQ(Played("Fire"), 3u);
}

// --- scene props and throws ----------------------------------------------------------------------

TEST_F(TeacherAnimationEvents, TheCupFliesFromHerHandTowardItsAimInSinglePlayOnly) {
    for (auto type : {CentralVariables::gType::multi, CentralVariables::gType::single}) {
        SCOPED_TRACE(platform::EnumName(type));
        CentralVariables::GAME_TYPE = type;
        GameObject* hand = Spot("Hand", {1, 1, 1});
        GameObject* cup = Spot("Cup", {1, 1, 1}, hand);
        auto* body = cup->AddComponent<platform::Rigidbody>();
        // Gravity starts off so that a throw can be seen to turn it on, and the body starts
        // non-kinematic so that a push can give it a velocity.
        body->SetUseGravity(false);
        body->SetIsKinematic(false);
        events->CupOfTea = cup;
        // The aim has the same x and y as the cup and lies further along z, so the expected
        // velocity has only a z part.
        events->forceOnCupDiretion = Spot("Aim", {1, 1, 5});
        // Set before both cases, so that online, where the throw does nothing, it can be seen to
        // stay true.
        animator->SetBool("CupInHand", true);
        events->ThrowCup();
        const bool single = type == CentralVariables::gType::single;
        EXPECT_EQ(cup->transform().parent() == nullptr, single);
        EXPECT_EQ(body->useGravity(), single);
        // No time passes between the throw and this check, so although gravity is now on it hasn't
        // yet added a downward part to the velocity.
        ExpectNear(body->velocity(), single ? Vector3{0, 0, 2} : Vector3{0, 0, 0}, "velocity");
        // The cup is detached from the hand but keeps its world position, so it doesn't jump at
        // the moment of the throw.
        ExpectNear(cup->transform().position(), {1, 1, 1}, "the cup keeps its place as it leaves her hand");
        EXPECT_EQ(animator->GetBool("CupInHand"), !single);
    }
}

TEST_F(TeacherAnimationEvents, SheThrowsARandomSearchItemFromTheHandTheEventNames) {
    // The book has no body of its own and must be given one when thrown, while the ball brings a
    // Rigidbody of mass 2 that must be kept.
    content_->AddTemplate("Tests/ThrownBook", R"({"object": {"name": "ThrownBook"}})");
    content_->AddTemplate("Tests/ThrownBall",
                          R"({"object": {"name": "ThrownBall", "components": [{"type": "Rigidbody", "mass": 2}]}})");
    events->itemPosForRightHand = &Spot("RightHand", {2, 1, 0})->transform();
    events->itemPosForLeftHand = &Spot("LeftHand", {-2, 1, 0})->transform();

    // Called while the list is still empty, so the random pick has no entry to choose from and
    // must end in a log line.
    events->ThrowItemWhileSearching(1);
    EXPECT_TRUE(platform::Log::Contains("nothing to throw while searching")) << "an empty list is logged";

    struct Case {
        const char* item;
        int rightHand;
        Vector3 at;
        Vector3 velocity;
    };
    // The hand argument chooses the starting point and the sign of z: 1 throws from the right with
    // z 3, and 0 from the left with z -3. The same push on the ball's mass of 2 gives half the
    // speed, 3 / 2 = 1.5 on each axis.
    const std::vector<Case> cases = {
        {"Tests/ThrownBook", 1, {2, 1, 0}, {3, 3, 3}},
        {"Tests/ThrownBook", 0, {-2, 1, 0}, {3, 3, -3}},
        {"Tests/ThrownBall", 1, {2, 1, 0}, {1.5f, 1.5f, 1.5f}},  // its own body, mass 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " hand " + std::to_string(c.rightHand));
        events->itemsForThrowingWhileSearching = {TemplateRef{c.item}};
        const std::size_t before = world().objects().size();
        events->ThrowItemWhileSearching(c.rightHand);
        ASSERT_EQ(world().objects().size(), before + 1);
        // The count grew by exactly one, and the thrown object is taken from the end of the
        // world's list, where new objects go.
        GameObject* thrown = world().objects().back().get();
        ExpectNear(thrown->transform().position(), c.at, "position");
        auto* body = thrown->GetComponent<platform::Rigidbody>();
        ASSERT_NE(body, nullptr);
        ExpectNear(body->velocity(), c.velocity, "velocity");
    }

    // Every entry of the list gets thrown in time.
    events->itemsForThrowingWhileSearching = {TemplateRef{"Tests/ThrownBook"}, TemplateRef{"Tests/ThrownBall"}};
    std::set<std::string> thrownNames;
    // With an even pick between two items, the chance that forty throws miss one of them is 2 *
    // (1/2)^40, about two in a million million, so the random choice won't make this test flicker.
    for (int i = 0; i < 40; ++i) {
        events->ThrowItemWhileSearching(0);
        thrownNames.insert(world().objects().back()->name());
    }
    EXPECT_EQ(thrownNames.size(), 2u);
}

TEST_F(TeacherAnimationEvents, TheGlassTheTapAndTheSleepingBubblesAreFoundByTheirTags) {
    GameObject* tableGlass = Spot("TableGlass", {0, 0, 0});
    ASSERT_TRUE(tableGlass->SetTag("GlassOnTable"));
    GameObject* handGlass = Spot("HandGlass", {0, 0, 0});
    handGlass->SetActive(false);
    // The table glass is found by its tag and remembered even though there is no hand glass yet.
    // It is hidden only once there is one to show in its place, so the glass never vanishes from
    // the scene.
    events->EnableGlass();
    EXPECT_EQ(events->GlassOnTable.get(), tableGlass);
    EXPECT_TRUE(tableGlass->activeSelf()) << "without a glass in her hand the table keeps its glass";
    events->GlassInHand = handGlass;
    events->EnableGlass();
    EXPECT_TRUE(handGlass->activeSelf());
    EXPECT_FALSE(tableGlass->activeSelf());
    events->DisableGlass();
    EXPECT_FALSE(handGlass->activeSelf());

    events->EnableWater();  // no tap: nothing
    GameObject* tap = Spot("Tap", {0, 0, 0});
    ASSERT_TRUE(tap->SetTag("TapWater"));
    GameObject* handle = Spot("Handle", {0, 0, 0}, tap);
    GameObject* stream = Spot("Stream", {0, 0, 0}, tap);
    // Both children of the tap start hidden. Only the second one, the stream, may come on, so the
    // order of the children under the tagged object matters to EnableWater.
    stream->SetActive(false);
    handle->SetActive(false);
    events->EnableWater();
    EXPECT_EQ(events->Water.get(), tap);
    EXPECT_TRUE(stream->activeSelf());
    EXPECT_FALSE(handle->activeSelf());

    GameObject* bubbles = Spot("Bubbles", {0, 0, 0});
    ASSERT_TRUE(bubbles->SetTag("SleepingBubbles"));
    // The online case comes first, because it must leave the bubbles showing for the single-play
    // case to hide.
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    events->DisableSleepingBubbles();
    EXPECT_TRUE(bubbles->activeSelf());
    CentralVariables::GAME_TYPE = CentralVariables::gType::single;
    events->DisableSleepingBubbles();
    EXPECT_FALSE(bubbles->activeSelf());
    EXPECT_EQ(events->SleepingParticle.get(), bubbles);
}

TEST_F(TeacherAnimationEvents, TeethJacketMouseTrapAndDustingClothFollowTheirEvents) {
    events->upperTeeth = Spot("UpperTeeth", {0, 0, 0});
    events->lowerTeeth = Spot("LowerTeeth", {0, 0, 0});
    // New objects start active, so hiding is tested before showing and both calls make a visible
    // change.
    events->DisableTeeth();
    EXPECT_FALSE(events->upperTeeth->activeSelf());
    EXPECT_FALSE(events->lowerTeeth->activeSelf());
    events->EnableTeeth();
    EXPECT_TRUE(events->upperTeeth->activeSelf());
    EXPECT_TRUE(events->lowerTeeth->activeSelf());

    events->myJacket = Spot("Jacket", {0, 0, 0});
    events->myJacket->SetActive(false);
    events->EnableMyJacketAfterDelay();
    // Stops just short of five seconds, and the next step goes just past it, to 5.1. The pair pins
    // the delay without depending on the exact frame.
    world().Step(4.9);
    EXPECT_FALSE(events->myJacket->activeSelf());
    world().Step(0.2);
    EXPECT_TRUE(events->myJacket->activeSelf());

    // The trap on the table is neither tagged nor assigned to the events, so its object name is
    // what it is found by. Renaming it in a scene would leave it on the table while she holds the
    // other one.
    GameObject* tableTrap = Spot("Mouse_Trap_OnTable", {0, 0, 0});
    events->EnableMouseTrap();
    EXPECT_TRUE(HeldProp(Held::mouseTrap)->activeSelf());
    EXPECT_FALSE(tableTrap->activeSelf());

    // The cloth events act only in episode 1 of the two tried. In episode 2 the enable leaves the
    // cloth hidden and the disable leaves it shown.
    for (int episode : {2, 1}) {
        SCOPED_TRACE(episode);
        Constant::currentEpisode = episode;
        events->EnableDustingCloth();
        EXPECT_EQ(HeldProp(Held::DustingCloth)->activeSelf(), episode == 1);
        // Shown by hand so that the disable has something to hide, or in episode 2 something to
        // leave alone.
        HeldProp(Held::DustingCloth)->SetActive(true);
        events->DisableDustingCloth();
        EXPECT_EQ(HeldProp(Held::DustingCloth)->activeSelf(), episode != 1);
    }
}

TEST_F(TeacherAnimationEvents, SwollenFingersPulseAndThenFlattenOneAfterAnother) {
    GameObject* first = Spot("Finger1", {0, 0, 0});
    GameObject* second = Spot("Finger2", {0, 0, 0});
    first->SetActive(false);
    // An uneven scale shows that the swelling multiplies the finger's own size. The peak is 1.2
    // times it, so {1, 2, 1} becomes {1.2, 2.4, 1.2} after 0.2 seconds and is back after 0.4.
    first->transform().SetLocalScale({1, 2, 1});
    events->FingersAfterTrap = {first, second};
    events->SwellFingers();
    EXPECT_TRUE(first->activeSelf());
    world().Step(0.2);
    ExpectNear(first->transform().localScale(), {1.2f, 2.4f, 1.2f}, "swollen at the end of a leg");
    world().Step(0.2);
    ExpectNear(first->transform().localScale(), {1, 2, 1}, "and back");
    // The pulses are stopped before the next animation, because they would go on writing the same
    // scales. At 0.4 seconds the fingers are back at rest, which is why the second one reads {1,
    // 1, 1} while it waits.
    platform::Tween::Kill(*first);
    platform::Tween::Kill(*second);

    events->StartCoroutine(events->AnimateFingers());
    // Checked before any step, so the coroutine must set the first finger's starting scale as soon
    // as it is started.
    ExpectNear(first->transform().localScale(), {0, 0, 0.09f}, "first finger");
    world().Step(0.25);
    ExpectNear(first->transform().localScale(), {0, 0, 0.03f}, "first finger thinned");
    ExpectNear(second->transform().localScale(), {1, 1, 1}, "second finger waits");
    // Now 0.65 seconds in, the second finger is at its starting scale, and by 0.85 it has thinned
    // from 0.09 to 0.03 as the first one did.
    world().Step(0.4);
    ExpectNear(second->transform().localScale(), {0, 0, 0.09f}, "second finger");
    world().Step(0.2);
    ExpectNear(second->transform().localScale(), {0, 0, 0.03f}, "second finger thinned");
}

// --- placement -----------------------------------------------------------------------------------

TEST_F(TeacherAnimationEvents, PlacingHerStopsHerAgentAndPutsHerOnTheSpot) {
    auto* agent = teacher->GetComponent<platform::NavMeshAgent>();
    GameObject* spot = Spot("Spot", {3, 0, 4});
    spot->transform().SetEulerAngles({0, 90, 0});
    // Without a spot the call only logs and returns. The spot is assigned afterwards and the same
    // call then places her.
    events->PositionSet();
    EXPECT_TRUE(platform::Log::Contains("no spot to set her at"));
    events->NeighborTransform = spot;
    events->PositionSet();
    EXPECT_FALSE(agent->enabled());
    ExpectNear(teacher->transform().position(), {3, 0, 4}, "position");
    EXPECT_NEAR(teacher->transform().eulerAngles().y, 90, 1e-3f);

    // Switches the agent back on, so that the check below shows that placing her in the tub turns
    // it off by itself.
    agent->SetEnabled(true);
    GameObject* bathroom = Spot("Bathroom", {10, 0, 0});
    GameObject* tub = Spot("TubSpot", {11, 0.5f, 0}, bathroom);
    events->TeacherPositionInTub = tub;
    events->SetTeacherPosition();
    // The spot is taken out from under the bathroom, yet she still lands at its original world
    // position.
    EXPECT_EQ(tub->transform().parent(), nullptr);
    EXPECT_FALSE(agent->enabled());
    ExpectNear(teacher->transform().position(), {11, 0.5f, 0}, "in the tub");

    events->neighbor.Reset();
    // With no teacher to move, the call must return quietly although a spot is still assigned.
    events->PositionSet();  // nothing to place
}

TEST_F(TeacherAnimationEvents, AfterTheDrumBlastSheTurnsAndTheEndCameraSwingsRoundInASecond) {
    GameObject* camera = Spot("EndCamera", {0, 0, 0});
    events->endCinematicCamera = &camera->transform();
    // The expected end position keeps x at 0.5 while y goes from 3 to 1.37 and z from 2 to -0.7,
    // so a starting x that differs from zero shows that the swing leaves that axis alone.
    camera->transform().SetLocalPosition({0.5f, 3, 2});
    events->RotateAfterDrumBlast();
    // A little more than the one-second turn, so that the last frame of the movement has surely
    // run.
    world().Step(1.05);
    EXPECT_NEAR(teacher->transform().localEulerAngles().y, 155.66f, 0.01f);
    EXPECT_NEAR(camera->transform().localEulerAngles().x, 37.56f, 0.01f);
    ExpectNear(camera->transform().localPosition(), {0.5f, 1.37f, -0.7f}, "camera");
}

// --- cameras -------------------------------------------------------------------------------------

TEST_F(TeacherAnimationEvents, TheLevelFailCameraFollowsTheChosenCharacterAndABadIndexIsLogged) {
    struct Case {
        const char* name;
        CentralVariables::gType type;
        int storedCharacter;
        int camera;  // -1: none
        bool narrowsPlayerCamera;
    };
    // An index outside the two cameras shows neither of them, yet the player's camera is still
    // narrowed. Online ignores the stored index: 1 is stored, but camera 0 comes on and the
    // player's camera keeps its range.
    const std::vector<Case> cases = {
        {"boy", CentralVariables::gType::single, 0, 0, true},
        {"girl", CentralVariables::gType::single, 1, 1, true},
        {"stored index past the list", CentralVariables::gType::single, 2, -1, true},
        {"negative stored index", CentralVariables::gType::single, -1, -1, true},
        {"online takes the first", CentralVariables::gType::multi, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared for each case, because the message from a bad index would otherwise
        // still be found in the next one.
        platform::Log::Clear();
        CentralVariables::GAME_TYPE = c.type;
        PreferenceManager::CurrentCharacterIndex(c.storedCharacter);
        // Set again for each case, since DisableCameraFail doesn't put the distance back and the
        // previous case may have left it at 1.
        PlayerCamera().farClipPlane = 35;
        events->EnableCameraFail();
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(events->cameraForLevelFail[static_cast<std::size_t>(i)]->activeSelf(), i == c.camera) << i;
        EXPECT_EQ(PlayerCamera().farClipPlane, c.narrowsPlayerCamera ? 1.0f : 35.0f);
        EXPECT_EQ(platform::Log::Contains("no level-fail camera"), c.camera < 0);

        events->DisableCameraFail();
        for (const Ref<GameObject>& camera : events->cameraForLevelFail) EXPECT_FALSE(camera->activeSelf());
        EXPECT_EQ(PlayerCamera().farClipPlane, c.narrowsPlayerCamera ? 1.0f : 35.0f) << "never restored";
    }
}

TEST_F(TeacherAnimationEvents, ReactionCameraPosesSetTheCameraAndItsParent) {
    GameObject* camera = ReactionCamera();
    ASSERT_NE(camera, nullptr);
    // The poses are split between the camera and its parent: the parent carries the turn around
    // her, and the camera its own offset and tilt.
    Transform* rig = camera->transform().parent();
    ASSERT_NE(rig, nullptr);
    struct Case {
        const char* name;
        std::function<void(AnimationEvents&)> call;
        Vector3 parent;
        std::optional<Vector3> position;  // none: left as it was
        Vector3 rotation;
        std::optional<float> fieldOfView;
    };
    const std::vector<Case> cases = {
        {"busted", [](AnimationEvents& e) { e.BustedCameraAngle(); }, {0, 180, 0}, Vector3{0.059f, 1.13f, -0.983f},
         {0, 0, 0}, 43.5f},
        {"busted standing", [](AnimationEvents& e) { e.BustedCameraAngleWhileStand(); }, {0, 180, 0},
         Vector3{0.073f, 1.317f, -1.43f}, {0.781f, 0, -0.103f}, 43.5f},
        {"angle", [](AnimationEvents& e) { e.ChangeCameraAngle(); }, {0, -140, 0}, std::nullopt, {24, 0, 0},
         std::nullopt},
        {"in animation", [](AnimationEvents& e) { e.ChangeCameraAngleInAnimation(); }, {0, 223, 0},
         Vector3{0.087f, 1.877f, -1.74f}, {18.4f, 0, 0}, std::nullopt},
        {"cinematic", [](AnimationEvents& e) { e.StartCinematicCameraAngleChange(); }, {0, -152, 0},
         Vector3{0.03f, 1.492f, -1.915f}, {7.155f, 0, 0}, std::nullopt},
    };
    auto* lens = camera->GetComponent<platform::Camera>();
    const Vector3 marked{9, 9, 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the camera at an unlikely position and its lens at 60 before each pose. A pose
        // without a position or field of view must leave these values as they are.
        camera->transform().SetLocalPosition(marked);
        lens->fieldOfView = 60;
        c.call(*events);
        // Compares the directions the rotations point in rather than their angles, since one turn
        // can be written in several ways: -140 and 220 degrees are the same heading.
        ExpectNear(platform::Quat::Euler(c.parent) * Vec3::forward, rig->localRotation() * Vec3::forward, "parent");
        ExpectNear(camera->transform().localPosition(), c.position.value_or(marked), "position");
        const Quaternion expected = platform::Quat::Euler(c.rotation);
        ExpectNear(expected * Vec3::forward, camera->transform().localRotation() * Vec3::forward, "rotation");
        // The forward direction alone would miss a roll around it. The -0.103 degrees in the
        // standing pose tips the up direction by about 0.0018, just above the tolerance of 0.001.
        ExpectNear(expected * Vec3::up, camera->transform().localRotation() * Vec3::up, "rotation");
        EXPECT_EQ(lens->fieldOfView, c.fieldOfView.value_or(60.0f));
    }
}

TEST_F(TeacherAnimationEvents, ThePlugPoseIsSavedAndRestoredAndARestoreWithoutOneGoesToZero) {
    GameObject* camera = ReactionCamera();
    Transform* rig = camera->transform().parent();
    // Called before a pose has been saved, so the saved values are still zero, and both the camera
    // and its parent go there.
    events->ReturnToOrignalPosition();
    ExpectNear(camera->transform().localPosition(), {0, 0, 0}, "zero position");
    ExpectNear(camera->transform().localEulerAngles(), {0, 0, 0}, "zero rotation");
    ExpectNear(rig->localEulerAngles(), {0, 0, 0}, "zero parent");

    // None of these values matches the zero pose or the plug pose, so finding them again at the
    // end shows that the call for the plug saved them before it moved anything.
    camera->transform().SetLocalPosition({0.1f, 1.5f, -2});
    camera->transform().SetLocalEulerAngles({10, 0, 0});
    rig->SetLocalEulerAngles({0, 30, 0});
    events->ChangeCameraAngleDuringPlug();
    ExpectNear(camera->transform().localPosition(), {0.067f, 0.289f, -1.017f}, "plug position");
    EXPECT_NEAR(rig->localEulerAngles().y, 180, 1e-3f);
    events->ReturnToOrignalPosition();
    ExpectNear(camera->transform().localPosition(), {0.1f, 1.5f, -2}, "restored position");
    EXPECT_NEAR(camera->transform().localEulerAngles().x, 10, 1e-3f);
    EXPECT_NEAR(rig->localEulerAngles().y, 30, 1e-3f);
}

TEST_F(TeacherAnimationEvents, TheShakeMovesTheReactionCameraForASecondAndPutsItBack) {
    // The reaction camera is showing while she reacts; a hidden one does not move.
    ReactionCamera()->SetActive(true);
    Transform& camera = ReactionCamera()->transform();
    // A tilt other than zero as the resting pose tells a return to where the camera was from a
    // plain reset to zero.
    camera.SetLocalEulerAngles({5, 0, 0});
    const Quaternion rest = camera.localRotation();
    events->CameraShake(3);
    world().Step(0.3);
    EXPECT_GT(Quat::Angle(rest, camera.localRotation()), 0.01f);
    // Brings the total to 1.1 seconds, just past the one-second shake, when the camera must be
    // back at its resting rotation.
    world().Step(0.8);
    EXPECT_NEAR(Quat::Angle(rest, camera.localRotation()), 0, 1e-3f);
}

TEST_F(TeacherAnimationEvents, ThePictureInPictureAndRigPosesLeaveHerOwnTurnAlone) {
    // Gives her a turn of her own, so that an event that rotated her instead of the camera rig
    // would show in the check for 20 degrees below.
    teacher->transform().SetEulerAngles({0, 20, 0});
    GameObject* rig = hub->wayPointMovement->SecondaryCamera.get();
    ASSERT_NE(rig, nullptr);
    Transform* small = rig->transform().GetChild(0);
    // The small camera must be the rig's first child and also the object she switches on and off,
    // or the pose would move a different camera from the one on screen.
    ASSERT_EQ(&small->gameObject(), teacher->secondaryCamera.get()) << "she shows and hides the rig's small camera";
    events->SmokeFromEarCameraAngle();
    EXPECT_NEAR(rig->transform().localEulerAngles().y, 180, 1e-3f);
    ExpectNear(small->localPosition(), {-0.176f, 1.93f, -2.0123f}, "picture-in-picture position");
    ExpectNear(small->localEulerAngles(), {17.8f, 6, 0}, "picture-in-picture rotation");
    EXPECT_NEAR(teacher->transform().eulerAngles().y, 20, 1e-3f);

    events->SetCamera();
    // Angles read back between 0 and 360, so a turn of -43.94 degrees is expected as 316.06.
    EXPECT_NEAR(hub->wayPointMovement->SecondaryCamera->transform().localEulerAngles().y, 360 - 43.94f, 1e-2f);
}

TEST_F(TeacherAnimationEvents, SleepingFlagsAndTheEventsWithoutEffect) {
    events->EnableSleepingState();
    EXPECT_TRUE(events->isSleeping);
    events->DisableSleepingState();
    EXPECT_FALSE(events->isSleeping);
}

// --- her clips -----------------------------------------------------------------------------------

TEST_F(TeacherAnimationEvents, HerClipsRaiseTheirEventsAsTheyPlay) {
    // Yawning brings tears that dry again.
    animator->SetInteger("State", static_cast<int>(Enemy_States::Yawn));
    // At 1.1 seconds the tears are up and haven't begun to fade, and by 3.0 seconds the clip's
    // later event has dried them completely.
    world().Step(1.1);
    EXPECT_FLOAT_EQ(Opacity(events->tearsInEyes_Material), 0.4f);
    world().Step(1.9);
    EXPECT_NEAR(Opacity(events->tearsInEyes_Material), -1.0f, 1e-4f);

    // Bee stings: the bees, her line and a shaken camera, then the bees leave.
    animator->SetInteger("State", static_cast<int>(Enemy_States::BeesBitten));
    world().Step(0.1);
    EXPECT_TRUE(HeldProp(Held::BeesAroundFace)->activeSelf());
    world().Step(0.4);
    EXPECT_EQ(lips().currentClip().name, "TeacherBeesBitten");
    // The bees show within 0.1 seconds and her line has started by 0.5. This step reaches 2.7, by
    // which time the clip has taken the bees away.
    world().Step(2.2);
    EXPECT_FALSE(HeldProp(Held::BeesAroundFace)->activeSelf());

    // A cake in her face: pain, cake, and the cake wiped away.
    animator->ResetTrigger("Pain");
    animator->SetInteger("State", static_cast<int>(Enemy_States::CakeHitOnFaceReaction));
    world().Step(0.1);
    EXPECT_TRUE(animator->GetBool("Pain"));
    world().Step(0.3);
    EXPECT_TRUE(events->cakeSplattersOnFace->activeSelf());
    EXPECT_FLOAT_EQ(Opacity(events->cakeOnFace_Material), 0.4f);
    // Leaves time for the clip to reach its wiping event and for the fade after it, whose last
    // step also hides the splatters.
    world().Step(2.2 + 0.8);
    EXPECT_NEAR(Opacity(events->cakeOnFace_Material), -1.0f, 1e-4f);
    EXPECT_FALSE(events->cakeSplattersOnFace->activeSelf());

    // The catch: an angry face, the busted framing and the level-fail camera of the boy.
    PreferenceManager::CurrentCharacterIndex(0);
    animator->SetInteger("State", static_cast<int>(Enemy_States::Attack));
    world().Step(0.2);
    EXPECT_TRUE(animator->GetBool("Angry"));
    ExpectNear(ReactionCamera()->transform().localPosition(), {0.059f, 1.13f, -0.983f}, "busted framing");
    // The busted framing comes first and the level-fail camera later in the same clip: it is still
    // off at 0.2 seconds and on by 0.7.
    EXPECT_FALSE(events->cameraForLevelFail[0]->activeSelf());
    world().Step(0.5);
    EXPECT_TRUE(events->cameraForLevelFail[0]->activeSelf());
    EXPECT_EQ(PlayerCamera().farClipPlane, 1.0f);
    // Looks for the log text of an event that found no method to call, which would point to a clip
    // naming an event her component lacks.
    EXPECT_FALSE(platform::Log::Contains("has no receiver"));
}

}  // namespace
