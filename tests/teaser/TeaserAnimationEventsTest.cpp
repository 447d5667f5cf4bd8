/*
 * Calls the handlers of the teacher's animation events straight from the test body and checks what
 * they show, hide, play, spawn or move. Configure wires the handler to stand-alone objects while
 * the rig is built; a test then calls events in the order it wants and steps the world where an
 * effect takes time. Thrown props work in two stages: a finder picks the spot nearest the touch
 * and stores its index, and a later enable event shows that spot. A stored index of -1 means no
 * spot is chosen, and the matching disable event sets it back to that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menus/uianim/MoveTween.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "teaser/PaintTexturesOnFace.h"
#include "teaser/TeaserAnimationEvents.h"
#include "teaser/TeaserRig.h"

namespace {

using teaser_test::TeaserRig;

// Compares axis by axis within a thousandth, so a failure shows which axis is off and, through
// what, which case it was.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

/// The teaser rig with the event receiver on the teacher: every prop visual a hidden object of
/// its own, two egg and two cake spots on her body, and face and body berry spots with three
/// ammo kinds each. The hand-prop templates sit at poses of their own, so a test can tell whether
/// the pose was taken as a local one.
class TeaserEvents : public TeaserRig {
protected:
    void SetUp() override {
        TeaserRig::SetUp();
        // The mirror starts kinematic and without gravity, so letting it fall has to change both
        // flags.
        w->content->AddTemplate("TestTeaser/Mirror", R"({"object": {"name": "Mirror",
            "transform": {"position": [0.1, 0.2, 0.3], "rotation": [0, 90, 0]},
            "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}]}})");
        // The order of the children matters: Cover is child 0 and Punch child 1 until the cover is
        // taken off. Neither the box nor its parts carry a Rigidbody here.
        w->content->AddTemplate("TestTeaser/GiftBox", R"({"object": {"name": "GiftBox",
            "transform": {"position": [0.05, 0, 0]},
            "children": [{"name": "Cover", "transform": {"position": [0, 0.1, 0]}},
                         {"name": "Punch", "transform": {"scale": [1, 1, 1]}}]}})");
        // The bottle is not kinematic and has no gravity, so it can be pushed, and gravity found
        // on it later was switched on by an event.
        w->content->AddTemplate("TestTeaser/Bottle", R"({"object": {"name": "Bottle",
            "transform": {"position": [0, 0.05, 0]},
            "components": [{"type": "Rigidbody", "useGravity": false}]}})");
        // Build calls Configure back, so events and the two renderers are set by the time a test
        // body runs.
        Build([this] { Configure(); });
    }

    // Makes an inactive object under the given parent, or under the teacher if there is none. The
    // position is set after the parent and in world space, so at means the same place whatever the
    // parent.
    GameObject* Hidden(const char* name, Vector3 at = Vector3{0.0f}, GameObject* parent = nullptr) {
        GameObject* o = (*w)->CreateGameObject(name);
        o->transform().SetParent(&(parent ? parent : teacher)->transform());
        o->transform().SetPosition(at);
        o->SetActive(false);
        return o;
    }

    // The spot itself stays active and only its three kinds are hidden. They are added in ammo
    // order, so the child index is the ammo index: 0 Berry, 1 Cherry, 2 Grape.
    GameObject* BerrySpot(const char* name, Vector3 at) {
        GameObject* spot = (*w)->CreateGameObject(name);
        spot->transform().SetParent(&teacher->transform());
        spot->transform().SetPosition(at);
        for (const char* kind : {"Berry", "Cherry", "Grape"}) Hidden(kind, at, spot);
        return spot;
    }

    // Fills in what the handler would otherwise get from a scene. Each visual gets its own object,
    // so that showing one cannot pass for showing another.
    void Configure() {
        events = teacher->AddComponent<TeaserAnimationEvents>();
        auto* effects = teacher->AddComponent<platform::AudioSource>();
        // Keeps the source from playing on its own, which could upset the checks that count played
        // sounds.
        effects->playOnAwake = false;
        events->audioSource = effects;
        events->teacherAnimator = animator;
        // Pairs the address of each field with an object name, so one loop can create and assign
        // them all.
        for (auto [field, name] : std::vector<std::pair<Ref<GameObject>*, const char*>>{
                 {&events->brokenEggOnFace, "BrokenEgg"}, {&events->Cake, "Cake"}, {&events->Burger, "Burger"},
                 {&events->Cockroaches, "Cockroaches"}, {&events->puke, "Puke"}, {&events->Stars, "Stars"},
                 {&events->StarsAfterFalling, "StarsAfterFalling"}, {&events->BombEffect, "BombEffect"},
                 {&events->defibrillatorEffectOnBody, "Defibrillator"}, {&events->electricEffectOnBody, "Electric"},
                 {&events->RatOnShoulder, "Rat"}, {&events->HoneyBees, "Bees"}, {&events->steamFromMouth, "Steam"},
                 {&events->PunchEffect, "PunchEffect"}})
            *field = Hidden(name);
        // The two spots differ in both x and y but share the depth 5, so touches at depth 4.8 lie
        // the same distance in front of either.
        events->eggsOnBody = {Hidden("Egg0", {-0.2f, 1.0f, 5}), Hidden("Egg1", {0.2f, 1.2f, 5})};
        events->cakesOnBody = {Hidden("Cake0", {-0.2f, 0.9f, 5}), Hidden("Cake1", {0.2f, 1.1f, 5})};
        events->berrysOnFace = {BerrySpot("FaceBerry0", {-0.1f, 1.6f, 5}), BerrySpot("FaceBerry1", {0.1f, 1.6f, 5})};
        events->berrysOnBody = {BerrySpot("BodyBerry0", {0, 1.0f, 5})};
        events->materialForCakeFace = platform::Material("TeaserCakeFace");
        events->BombAudioClip = {"BombBlast"};
        events->StarsSound = {"StarsTwinkle"};
        events->VomittingAudioClip = {"Vomit"};
        events->hangYouByTail = {"HangYouByTail"};
        events->DisgustingSound = {"Disgusting"};
        events->MirrorObject = {"TestTeaser/Mirror"};
        events->GiftBoxObject = {"TestTeaser/GiftBox"};
        // Both hands use the same template. No hive template is set, and the hand-prop test relies
        // on that.
        events->RightHandObject = {"TestTeaser/Bottle"};
        events->LeftHandObject = {"TestTeaser/Bottle"};
        // Hidden leaves its object inactive, so the holders that props will hang from are switched
        // on again. The cover spot stays off, as the tests need only its position.
        events->BeeHiveParent = &Hidden("RightHand", {0.4f, 1.2f, 5})->transform();
        events->BeeHiveParent->gameObject().SetActive(true);
        events->GiftBoxParent = &Hidden("BoxHolder", {0, 1.2f, 4.8f})->transform();
        events->GiftBoxParent->gameObject().SetActive(true);
        events->LeftHand = &Hidden("LeftHand", {-0.4f, 1.2f, 5})->transform();
        events->LeftHand->gameObject().SetActive(true);
        events->BoxCoverTransformInLeftHand = &Hidden("CoverSpot", {-0.45f, 1.3f, 4.9f})->transform();
        // Her normal chair starts shown and the revolving one hidden, the arrangement the chair
        // test expects to see swapped.
        GameObject* chair = Hidden("Chair");
        chair->SetActive(true);
        chair->AddComponent<MoveTween>();
        events->chair = chair;
        events->chairForRotation = Hidden("RevolvingChair");
        // The meshes sit on inactive objects; the tests look only at which material each renderer
        // holds.
        faceRenderer = Hidden("FaceMesh")->AddComponent<platform::SkinnedMeshRenderer>();
        bodyRenderer = Hidden("BodyMesh")->AddComponent<platform::SkinnedMeshRenderer>();
        events->face = faceRenderer;
        events->Body = bodyRenderer;
        events->FaceNormalMaterial = platform::Material("FaceNormal");
        events->FaceBombMaterial = platform::Material("FaceSoot");
        events->BodyNormalMaterial = platform::Material("BodyNormal");
        events->BodyBombMaterial = platform::Material("BodySoot");
    }

    // An unset or destroyed reference counts as not shown. Only the object's own flag is read, so
    // an inactive parent makes no difference.
    bool Shown(const Ref<GameObject>& o) const { return o && o->activeSelf(); }
    // Both numbers must be valid indices: the casts would turn -1 into a huge value, so a stored
    // index of "none" must not be passed in.
    GameObject* Berry(const std::vector<Ref<GameObject>>& spots, int spot, int kind) {
        return &spots[static_cast<std::size_t>(spot)]->transform().GetChild(static_cast<std::size_t>(kind))->gameObject();
    }

    // Plain pointers to components on objects in the rig's world, set in Configure; the fixture
    // does not delete them.
    TeaserAnimationEvents* events = nullptr;
    platform::SkinnedMeshRenderer* faceRenderer = nullptr;
    platform::SkinnedMeshRenderer* bodyRenderer = nullptr;
};

// --- spot finders -------------------------------------------------------------------------------

TEST_F(TeaserEvents, TheSpotFindersPickTheNearestSpotInTheXYPlaneAndKeepTheLowerIndexOnATie) {
    struct Case {
        const char* what;
        std::vector<Vector3> spots;
        Vector3 touch;
        int chosen;
    };
    // In the first case the touch is about 0.07 from spot 1 and 0.38 from spot 0. In the second,
    // counting depth would pick spot 0, with 0.3 against more than 4. In the tie both are 0.1
    // away, so a later spot must be strictly nearer to win.
    const std::vector<Case> cases = {
        {"nearest", {{-0.2f, 1.0f, 5}, {0.2f, 1.2f, 5}}, {0.15f, 1.15f, 4.8f}, 1},
        // Spot 0 is a hand's breadth from the touch in depth only; spot 1 is nearer across.
        {"depth does not count", {{0.3f, 1.0f, 4.9f}, {0.1f, 1.0f, 9.0f}}, {0.0f, 1.0f, 4.9f}, 1},
        {"a tie keeps the lower index", {{-0.1f, 1.0f, 5}, {0.1f, 1.0f, 5}}, {0.0f, 1.0f, 4.8f}, 0},
        {"a single spot", {{0.5f, 0.5f, 5}}, {-3.0f, 3.0f, 4.8f}, 0},
    };
    for (const Case& c : cases) {
        // Replaces the whole list, so the index counts from 0 again in each case. Spots of earlier
        // cases stay in the world but can no longer be chosen.
        events->eggsOnBody.clear();
        for (const Vector3& at : c.spots) events->eggsOnBody.push_back(Hidden("EggSpot", at));
        // The result is the position of the chosen spot with its own depth, not the touch point.
        const Vector3 aim = events->GetEggOnBodyPosition(c.touch);
        EXPECT_EQ(events->indexForBodyEgg, c.chosen) << c.what;
        ExpectNear(aim, c.spots[static_cast<std::size_t>(c.chosen)], c.what);
    }
}

TEST_F(TeaserEvents, EachFinderKeepsItsOwnChoiceAndTheBerryFindersRecordTheAmmo) {
    events->GetCakeOnBodyPosition({0.2f, 1.1f, 4.8f});
    EXPECT_EQ(events->indexForBodyCake, 1);
    EXPECT_EQ(events->indexForBodyEgg, -1) << "the cake's choice is its own";
    // The touch is 0.2 from spot 0 and 0.4 from spot 1. The kind, 2, is passed along and stored
    // for the enable event.
    const Vector3 face = events->GetBerryOnFacePosition({-0.3f, 1.6f, 4.8f}, 2);
    EXPECT_EQ(events->indexForBerryFace, 0);
    EXPECT_EQ(events->ThrownBerryIndex, 2);
    ExpectNear(face, {-0.1f, 1.6f, 5}, "face berry spot");
    events->GetBerryOnBodyPosition({0, 1.0f, 4.8f}, 1);
    EXPECT_EQ(events->indexForBerryBody, 0);
    // The face and body finders share this one field, so the later throw has replaced the 2 with
    // its own 1.
    EXPECT_EQ(events->ThrownBerryIndex, 1);
}

TEST_F(TeaserEvents, AFinderWithNoSpotsAimsAtTheTouchPointInsteadOfFailing) {
    events->cakesOnBody.clear();
    // With no spot to choose, the index stays at -1, and the enable event below has to cope with
    // that value.
    const Vector3 touch{0.3f, 1.3f, 4.8f};
    ExpectNear(events->GetCakeOnBodyPosition(touch), touch, "no spots");
    EXPECT_EQ(events->indexForBodyCake, -1);
    events->EnableCakeOnBody();  // nothing to show, nothing broken
}

// --- showing and hiding -------------------------------------------------------------------------

TEST_F(TeaserEvents, EachShowEventShowsItsObjectAndItsPartnerHidesIt) {
    // The object is a pointer to a member, so a row names a field of the handler and the loop
    // looks it up on the fixture's instance.
    struct Case {
        const char* what;
        Ref<GameObject> TeaserAnimationEvents::*object;
        std::function<void(TeaserAnimationEvents&)> show, hide;
    };
    using E = TeaserAnimationEvents;
    const std::vector<Case> cases = {
        {"cake", &E::Cake, [](E& e) { e.EnableCake(); }, [](E& e) { e.DisableCake(); }},
        {"egg on face", &E::brokenEggOnFace, [](E& e) { e.EnableEgg(); }, [](E& e) { e.DisableEgg(); }},
        {"burger effect", &E::BombEffect, [](E& e) { e.EnableBurgerEffect(); }, [](E& e) { e.DisableEffect(); }},
        {"cockroaches", &E::Cockroaches, [](E& e) { e.EnableCockroaches(); }, [](E& e) { e.DisableCockroaches(); }},
        {"defibrillator", &E::defibrillatorEffectOnBody, [](E& e) { e.EnableDefibrillator(); },
         [](E& e) { e.DisableDefibrillator(); }},
        {"electric", &E::electricEffectOnBody, [](E& e) { e.EnableElectricEffectOnBody(); },
         [](E& e) { e.DisableElectricEffectOnBody(); }},
        {"rat", &E::RatOnShoulder, [](E& e) { e.EnableRatOnShoulder(); }, [](E& e) { e.DisableRatOnShoulder(); }},
        {"steam", &E::steamFromMouth, [](E& e) { e.EnableSteamFromMouth(); }, [](E& e) { e.DisableSteamFromMouth(); }},
        {"bees", &E::HoneyBees, [](E& e) { e.EnableHoneyBees(); }, [](E& e) { e.DisableHoneyBees(); }},
        {"chair stars", &E::Stars, [](E& e) { e.EnableStarsForRevolvingChair(); },
         [](E& e) { e.DisableStarsForRevolvingChair(); }},
        {"puke", &E::puke, [](E& e) { e.EnablePuke(); }, [](E& e) { e.DisablePuke(); }},
        {"burger", &E::Burger, [](E& e) { e.EnableBurger(); }, [](E& e) { e.DisableBurger(); }},
    };
    for (const Case& c : cases) {
        const Ref<GameObject>& object = events->*c.object;
        // An object that is already visible would make the show check pass for nothing. As the
        // rows share one scene, this also catches an earlier event that left a later row's object
        // on.
        ASSERT_FALSE(Shown(object)) << c.what;
        c.show(*events);
        EXPECT_TRUE(Shown(object)) << c.what;
        c.hide(*events);
        EXPECT_FALSE(Shown(object)) << c.what;
    }
    // Left out of the table because it has no disable event of its own; the gift box test covers
    // how it is hidden.
    events->EnablePunchEffect();
    EXPECT_TRUE(Shown(events->PunchEffect));
}

TEST_F(TeaserEvents, TheStarsOfAFallComeWithTheirSoundAndAFallLineThenSettleAndGo) {
    events->EnableStars();
    EXPECT_TRUE(Shown(events->Stars));
    EXPECT_EQ(Played("StarsTwinkle"), 1u);
    EXPECT_EQ(lipSync->currentClip().name, "FallLine");
    // Moves from the first stars to the second set, so DisableStars afterwards has just the second
    // set left to hide.
    events->EnableFallingStars();
    EXPECT_FALSE(Shown(events->Stars));
    EXPECT_TRUE(Shown(events->StarsAfterFalling));
    events->DisableStars();
    EXPECT_FALSE(Shown(events->StarsAfterFalling));
    events->PlayStandUpSound();
    EXPECT_EQ(lipSync->currentClip().name, "StandUpLine");
}

TEST_F(TeaserEvents, ThePukeAndTheDisgustLinesAreSpokenThroughHerVoice) {
    events->EnablePuke();
    EXPECT_EQ(Played("Vomit"), 1u);
    // The order is part of the check: the vomiting sound belongs to showing the puke, and the
    // spoken line comes only when it is hidden.
    events->DisablePuke();
    EXPECT_EQ(lipSync->currentClip().name, "HangYouByTail");
    events->PlayDisgustingSound();
    EXPECT_EQ(lipSync->currentClip().name, "Disgusting");
    EXPECT_FALSE(lipSync->audioSource->loop);
}

TEST_F(TeaserEvents, ResetAnimatorStateEndsTheReactionRequest) {
    // The animator holds the state as an integer, hence the cast; 0 is the value with no reaction
    // requested.
    animator->SetInteger("State", static_cast<int>(TeaserModeAnimations::EggOnFace));
    events->ResetAnimatorState();
    EXPECT_EQ(State(), 0);
}

// --- spots on her body --------------------------------------------------------------------------

TEST_F(TeaserEvents, TheBodyEventsShowTheSpotChosenForTheThrowAndTheirDisableHidesEveryBodySpot) {
    // The touch is 0.05 from cake spot 1 and 0.45 across from spot 0, so the enable event must
    // show index 1.
    events->GetCakeOnBodyPosition({0.25f, 1.1f, 4.8f});
    events->EnableCakeOnBody();
    EXPECT_FALSE(Shown(events->cakesOnBody[0]));
    EXPECT_TRUE(Shown(events->cakesOnBody[1])) << "the spot chosen for that throw";
    events->GetEggOnBodyPosition({-0.25f, 1.0f, 4.8f});
    events->EnableEggOnBody();
    EXPECT_TRUE(Shown(events->eggsOnBody[0]));
    // One disable clears both lists: the egg shown just above has to go as well, although its own
    // disable event was not called.
    events->DisableCakeOnBody();
    EXPECT_EQ(events->indexForBodyCake, -1);
    for (const auto* spots : {&events->cakesOnBody, &events->eggsOnBody})
        for (const Ref<GameObject>& spot : *spots) EXPECT_FALSE(Shown(spot)) << spot->name();
    // The index is -1 by now, so the event must show nothing rather than bring back the last spot.
    events->EnableCakeOnBody();
    EXPECT_FALSE(Shown(events->cakesOnBody[1])) << "with no throw since, nothing to show";
}

TEST_F(TeaserEvents, TheBerryEventsShowTheShotAmmoAndEitherDisableClearsEveryBerry) {
    // Chooses face spot 1 with kind 2; the enable event needs both stored numbers to find the
    // right child.
    events->GetBerryOnFacePosition({0.1f, 1.6f, 4.8f}, 2);
    events->EnableBerryOnFace();
    EXPECT_TRUE(Berry(events->berrysOnFace, 1, 2)->activeSelf());
    EXPECT_FALSE(Berry(events->berrysOnFace, 1, 0)->activeSelf()) << "only the kind shot";
    // This throw overwrites the shared ammo index, so the face berry has to be shown before the
    // body finder is called.
    events->GetBerryOnBodyPosition({0, 1.0f, 4.8f}, 0);
    events->EnableBerryOnBody();
    EXPECT_TRUE(Berry(events->berrysOnBody, 0, 0)->activeSelf());
    events->DisableBerryOnFace();
    // The loop takes each spot by reference, so its address minus the start of the vector is its
    // index. With a copy that subtraction would be meaningless.
    for (const auto* spots : {&events->berrysOnFace, &events->berrysOnBody})
        for (const Ref<GameObject>& spot : *spots)
            for (int kind = 0; kind < 3; ++kind)
                EXPECT_FALSE(Berry(*spots, static_cast<int>(&spot - spots->data()), kind)->activeSelf()) << spot->name();
    EXPECT_EQ(events->indexForBerryFace, -1);
    EXPECT_EQ(events->ThrownBerryIndex, -1);
    EXPECT_EQ(events->indexForBerryBody, 0) << "the body's choice is only reset by its own disable";
}

// --- looks and the cake fade --------------------------------------------------------------------

TEST_F(TeaserEvents, TheSootLooksStayAfterTheBurgerUntilTheNormalLooksComeBack) {
    events->EnableBurger();
    events->DisableBurger();
    EXPECT_EQ(faceRenderer->material().name(), "FaceSoot");
    EXPECT_EQ(bodyRenderer->material().name(), "BodySoot");
    EXPECT_EQ(Played("BombBlast"), 1u);
    // The wait shows that no timer brings the normal looks back; that takes EnableNormalMaterials.
    Seconds(2);
    events->EnableCockroaches();
    EXPECT_EQ(faceRenderer->material().name(), "FaceSoot") << "other events leave the looks alone";
    // Shown by hand so that restoring the looks also has something on her body to clear.
    events->eggsOnBody[0]->SetActive(true);
    events->EnableNormalMaterials();
    EXPECT_EQ(faceRenderer->material().name(), "FaceNormal");
    EXPECT_EQ(bodyRenderer->material().name(), "BodyNormal");
    EXPECT_FALSE(Shown(events->eggsOnBody[0]));
}

TEST_F(TeaserEvents, TheCakeFadesFromPointFourInFourteenStepsThenItAndTheBodySpotsGo) {
    events->ShowCakeOnFace();
    EXPECT_TRUE(Shown(events->Cake));
    EXPECT_FLOAT_EQ(events->materialForCakeFace.GetFloat("_Opacity"), 0.4f);
    events->cakesOnBody[0]->SetActive(true);
    // The spot was switched on just before, because the end of the fade has to hide the body spots
    // along with the cake.
    events->VanishCakeFromFace();
    // Seeded after the call and before the first frame, so it holds the starting 0.4. Fourteen
    // steps of 0.1 then end at 0.4 - 1.4 = -1.0, and at 0.7 s in all a step takes 0.05 s.
    std::vector<float> seen{events->materialForCakeFace.GetFloat("_Opacity")};
    double hiddenAt = -1;
    const double start = (*w)->time();
    // Ninety frames are 1.5 s, about twice the length of the fade, so a step too many would show
    // up in the count.
    for (int frame = 0; frame < 90; ++frame) {
        w->Frame();
        const float now = events->materialForCakeFace.GetFloat("_Opacity");
        if (now != seen.back()) seen.push_back(now);
        // The test on hiddenAt keeps the first hidden frame; later frames must not move the time.
        if (hiddenAt < 0 && !Shown(events->Cake)) hiddenAt = (*w)->time() - start;
    }
    EXPECT_EQ(seen.size(), 15u) << "0.4 and fourteen steps";
    EXPECT_NEAR(seen.back(), -1.0f, 1e-3f);
    EXPECT_NEAR(hiddenAt, 0.7, 0.05);
    EXPECT_FALSE(Shown(events->cakesOnBody[0]));
}

// --- hand props ---------------------------------------------------------------------------------

TEST_F(TeaserEvents, AHandPropTakesItsTemplatePoseAsItsPoseInHerHand) {
    events->EnableMirrorInHand();
    ASSERT_TRUE(events->MirrorInHand);
    // The hand stands at (0.4, 1.2, 5), so a template pose applied as a world pose would give
    // local values far from those expected here.
    Transform& mirror = events->MirrorInHand->transform();
    EXPECT_EQ(mirror.parent(), events->BeeHiveParent.get());
    ExpectNear(mirror.localPosition(), {0.1f, 0.2f, 0.3f}, "local position");
    ExpectNear(mirror.localEulerAngles(), {0, 90, 0}, "local rotation");
}

TEST_F(TeaserEvents, TheMirrorFallsFreeAndIsGoneTwoSecondsLater) {
    events->EnableMirrorInHand();
    // This copy refers to the object itself, so it turns false once the mirror is destroyed,
    // whatever happens to the handler's field.
    Ref<GameObject> mirror = events->MirrorInHand;
    events->EnableGrvityOfMirror();
    EXPECT_EQ(mirror->transform().parent(), nullptr);
    auto* body = mirror->GetComponent<platform::Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    // Samples at 1.9 s and 2.1 s bracket the removal at two seconds.
    Seconds(1.9f);
    EXPECT_TRUE(mirror);
    Seconds(0.2f);
    EXPECT_FALSE(mirror);
}

TEST_F(TeaserEvents, TheGiftBoxOpensIntoHerLeftHandPunchesAndFalls) {
    events->EnableGiftBoxInHand();
    ASSERT_TRUE(events->GiftBoxInHand);
    Ref<GameObject> box = events->GiftBoxInHand;
    // Taking the cover off moves it under her left hand, which shifts Punch from child 1 to child
    // 0 of the box. Code that looks the punch up by index depends on this step coming first.
    events->OpenCoverOfGiftBox();
    ASSERT_TRUE(events->CoverInLeftHand);
    EXPECT_EQ(events->CoverInLeftHand->name(), "Cover");
    EXPECT_EQ(events->CoverInLeftHand->transform().parent(), events->LeftHand.get());
    // Compared in world space, because the cover hangs from the left hand while the spot is a
    // separate object.
    ExpectNear(events->CoverInLeftHand->transform().position(), events->BoxCoverTransformInLeftHand->position(),
               "the cover keeps the spot it was put at");
    Transform* punch = box->transform().GetChild(0);
    ASSERT_NE(punch, nullptr);
    EXPECT_EQ(punch->gameObject().name(), "Punch") << "with the cover gone the punch comes first";
    events->PunchOfGiftBox();
    // Long enough for the scale to finish: z grows from 1 to 2.8 while x and y stay at 1.
    Seconds(0.2f);
    ExpectNear(punch->localScale(), {1, 1, 2.8f}, "the punch springs out");
    // Shown here so that destroying the box has an effect to hide.
    events->EnablePunchEffect();
    events->EnableGrvityOfGiftBox();
    EXPECT_EQ(box->transform().parent(), nullptr);
    // The template gives neither part a Rigidbody, so by now the events must have added one to the
    // box and one to the cover.
    EXPECT_TRUE(box->GetComponent<platform::Rigidbody>()->useGravity());
    EXPECT_TRUE(events->CoverInLeftHand->GetComponent<platform::Rigidbody>()->useGravity());
    // Taken before the destroy call, so the check follows the object and not a field that may have
    // been cleared.
    Ref<GameObject> cover = events->CoverInLeftHand;
    events->DestroyGiftBoxInHand();
    EXPECT_FALSE(box);
    EXPECT_FALSE(cover);
    EXPECT_FALSE(Shown(events->PunchEffect));
}

TEST_F(TeaserEvents, HerHandPropsAreThrownAwayFromHerAndRemovedWithTheHive) {
    events->InstantiateObjectInRightHand();
    events->InstantiateObjectInLeftHand();
    events->EnableHoneyBeeHiveInHand();  // no hive template: nothing made, nothing broken
    ASSERT_TRUE(events->PropInRightHand);
    ASSERT_TRUE(events->PropInLeftHand);
    EXPECT_EQ(events->PropInLeftHand->transform().parent(), events->LeftHand.get());
    // World positions before the throw; the direction of each throw is judged by how x changes
    // from here.
    const Vector3 right = events->PropInRightHand->transform().position();
    const Vector3 left = events->PropInLeftHand->transform().position();
    events->AddForceOnRightHandProps();
    events->AddForceOnLeftHandProps();
    EXPECT_EQ(events->PropInRightHand->transform().parent(), nullptr);
    EXPECT_TRUE(events->PropInRightHand->GetComponent<platform::Rigidbody>()->useGravity());
    // A few physics steps are needed before the push shows in the position.
    Seconds(0.1f);
    EXPECT_LT(events->PropInRightHand->transform().position().x, right.x) << "thrown to her right (-x)";
    EXPECT_GT(events->PropInLeftHand->transform().position().x, left.x) << "thrown to her left (+x)";
    Ref<GameObject> r = events->PropInRightHand, l = events->PropInLeftHand;
    // The bottles no longer hang from her hands, so they must be reached through the stored
    // references and not as children of a hand.
    events->DestroyHandObjectsAndHive();
    EXPECT_FALSE(r);
    EXPECT_FALSE(l);
}

// --- chairs and the knock -----------------------------------------------------------------------

TEST_F(TeaserEvents, TheChairEventsSwapTheChairsAndSetWhetherHerChairMovesFromItsStart) {
    MoveTween* move = events->chair->GetComponent<MoveTween>();
    events->EnableChairForRevolving();
    EXPECT_FALSE(Shown(events->chair));
    EXPECT_TRUE(Shown(events->chairForRotation));
    events->DisableRevolvingChair();
    EXPECT_TRUE(Shown(events->chair));
    EXPECT_FALSE(Shown(events->chairForRotation));
    // The flag differs between the two ways out: ending the revolving chair clears it, while
    // disabling all chairs sets it.
    EXPECT_FALSE(move->shouldResetStartPos);
    events->DisableAllChairs();
    EXPECT_FALSE(Shown(events->chair));
    EXPECT_FALSE(Shown(events->chairForRotation));
    EXPECT_TRUE(move->shouldResetStartPos);
}

TEST_F(TeaserEvents, TheKnockNarrowsTheViewAndItsRevertLeavesItAtSixtyWhateverItWas) {
    // Two starting values tell a fixed target from a relative one: a tenth off would give 54 from
    // 60 but 40.5 from 45, yet both must reach 54. The revert goes to 60 in both rounds, even when
    // the view began at 45.
    for (float before : {60.0f, 45.0f}) {
        camera->fieldOfView = before;
        // Read before the knock, since the shake turns the camera and has to end exactly here.
        const Vector3 rotation = camera->transform().localEulerAngles();
        events->CameraEffectOnKnock();
        Seconds(0.55f);
        EXPECT_NEAR(camera->fieldOfView, 54.0f, 1e-3f) << before;
        // The view is done narrowing by 0.55 s; the further second lets the shake run out before
        // the rotation is compared.
        Seconds(1.0f);
        ExpectNear(camera->transform().localEulerAngles(), rotation, "the shake puts the camera back");
        events->RevertCameraEffectOnKnock();
        Seconds(0.6f);
        EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f) << before;
    }
}

// --- face paint ---------------------------------------------------------------------------------

TEST_F(TeaserEvents, EachPaintEventGivesTheNormalFaceItsOwnLook) {
    // Nothing hands this renderer to the paint component, so the component has to find it in the
    // scene; the tag must therefore be in place before the first paint event.
    GameObject* normal = (*w)->CreateGameObject("NormalFace");
    ASSERT_TRUE(normal->SetTag("NormalFace"));
    auto* renderer = normal->AddComponent<platform::SkinnedMeshRenderer>();
    auto* paint = teacher->AddComponent<PaintTexturesOnFace>();
    paint->PaintTextures = {platform::Material("Paint1"), platform::Material("Paint2"), platform::Material("Paint3")};
    struct Case {
        void (PaintTexturesOnFace::*event)();
        const char* look;
    };
    // The order starts with the second look and does not follow the list, so an event that merely
    // stepped to the next material would fail.
    for (const Case& c : {Case{&PaintTexturesOnFace::EnableSecondFaceTexture, "Paint2"},
                          Case{&PaintTexturesOnFace::EnableFirstFaceTexture, "Paint1"},
                          Case{&PaintTexturesOnFace::EnableThirdFaceTexture, "Paint3"}}) {
        (paint->*c.event)();
        EXPECT_EQ(renderer->material().name(), c.look);
    }
    // With one entry left, the third look has no material at its place; the face must keep the
    // look it already had.
    paint->PaintTextures.resize(1);
    paint->EnableThirdFaceTexture();  // a short list is skipped with a warning
    EXPECT_EQ(renderer->material().name(), "Paint3");
}

}  // namespace
