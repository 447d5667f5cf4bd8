/*
 * Builds small camera rigs inside the gameplay scene, runs one camera component at a time and
 * compares the resulting transforms and public fields with hand-worked values. The fixture's
 * helpers place the empties, boxes and cameras; a test then fills in the component's fields, lets
 * the world run for a chosen time and reads the outcome. Where activation starts the work, the
 * object can be built inactive, filled in and then switched on. Loop cases that build objects
 * share one world, so they destroy them before the next pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"
#include "player/cameras/CameraAngleChange.h"
#include "player/cameras/CameraMovement.h"
#include "player/cameras/CameraOrbit.h"
#include "player/cameras/FullScreenCameraActions.h"
#include "player/cameras/LookToTarget.h"
#include "player/cameras/SecondaryCam.h"
#include "support/GamePlayScene.h"

namespace {

/// The gameplay scene with the cameras built far from its own objects.
class AuxiliaryCameras : public GamePlayScene {
protected:
    void SetUp() override {
        // The base set-up runs first, so the value saved is the one the scene leaves behind.
        // TearDown writes it back before the scene goes; otherwise an episode chosen by one test
        // would carry over to the next.
        GamePlayScene::SetUp();
        episode_ = Constant::currentEpisode;
    }
    void TearDown() override {
        Constant::currentEpisode = episode_;
        GamePlayScene::TearDown();
    }

    // With active false the caller can add components and fill their fields first, then activate
    // the object, so start-up code sees finished values.
    GameObject* Empty(const std::string& name, Vector3 at, bool active = true) {
        GameObject* o = world().CreateGameObject(name);
        o->transform().SetPosition(at);
        o->SetActive(active);
        return o;
    }
    GameObject* Box(const std::string& name, Vector3 centre, Vector3 size) {
        GameObject* o = Empty(name, centre);
        o->AddComponent<platform::BoxCollider>()->SetSize(size);
        return o;
    }
    platform::Camera* CameraAt(const std::string& name, Vector3 at) {
        return Empty(name, at)->AddComponent<platform::Camera>();
    }
    static void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
        EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
        EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
    }
    // Euler angles read back as 0 to 360, so a hair below zero comes out as 359.99 and -30 as 330.
    // Taking off one turn above 180 gives -0.01 and -30, which can be compared with the expected
    // value.
    static float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

    /// A picture-in-picture watcher at (500, 1, 0) aiming along +z at a point 10 ahead, with
    /// three vantage points to its sides; its object starts inactive so the caller finishes it.
    SecondaryCam* Watcher() {
        GameObject* holder = Empty("Watcher", {500, 1, 0}, false);
        auto* watcher = holder->AddComponent<SecondaryCam>();
        watcher->cam = CameraAt("PipCamera", {500, 1, 0});
        watcher->RaycastPos = Empty("TeacherHead", {500, 1, 10});
        for (float x : {496.0f, 498.0f, 503.0f})
            watcher->CameraPositions.push_back(Ref<GameObject>(Empty("Vantage", {x, 1, -1})));
        watcher->layerContainingObjects.value = 1;  // Default
        return watcher;
    }

    int episode_ = 0;
};

TEST_F(AuxiliaryCameras, TheWatcherHopsOnlyWhenSomethingButTheTeacherBlocksTheView) {
    struct Case {
        const char* name;
        bool wall;
        const char* wallTag;
        bool moves;
    };
    const Case cases[] = {
        {"clear view", false, "Untagged", false},
        {"a wall", true, "Untagged", true},
        {"the teacher itself", true, "Enemy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SecondaryCam* watcher = Watcher();
        GameObject* wall = nullptr;
        if (c.wall) {
            // The wall spans x 490 to 510 at z 3, between camera and head. It also cuts the lines
            // from the candidates, for instance at about x 497.5 on the way from 496, so the hop
            // can't depend on finding a clear candidate.
            wall = Box("Wall", {500, 1, 3}, {20, 10, 0.5f});
            wall->SetTag(c.wallTag);
        }
        watcher->gameObject().SetActive(true);
        world().Step(0.1);
        const Vector3 at = watcher->cam->transform().position();
        if (!c.moves) {
            ExpectNear(at, {500, 1, 0}, "the camera stays");
        } else {
            const auto index = static_cast<std::size_t>(watcher->randomIndex);
            const Vector3 drawn = watcher->CameraPositions[index]->transform().position();
            ExpectNear(at, drawn, "the camera sits on the candidate drawn for the cycle");
            const Vector3 toHead = platform::Normalized(Vector3{500, 1, 10} - at);
            ExpectNear(watcher->cam->transform().forward(), toHead, "and looks at the teacher");
        }
        // The wall has to be gone before the next case: left standing and untagged, it would make
        // the teacher case hop. The step gives the destruction time to take effect.
        world().Destroy(&watcher->gameObject());
        if (wall) world().Destroy(wall);
        world().Step(0.1);
    }
}

TEST_F(AuxiliaryCameras, EveryCycleOfABlockedWatcherLandsOnItsOwnDrawnCandidate) {
    SecondaryCam* watcher = Watcher();
    Box("Wall", {500, 1, 3}, {20, 10, 0.5f});
    // A copy of the shared generator's state. At the end both hand out one number, and these agree
    // if nothing has drawn from the shared one in between.
    platform::RandomSource untouched = platform::Random::Source();
    watcher->gameObject().SetActive(true);
    std::vector<int> drawn;
    for (int cycle = 0; cycle < 6; ++cycle) {
        // The first check comes soon after activation, the later draws need a longer wait. Index
        // and position are read together after the step, so they must match however many draws it
        // held.
        world().Step(cycle == 0 ? 0.1 : 1.5);
        drawn.push_back(watcher->randomIndex);
        ExpectNear(watcher->cam->transform().position(),
                   watcher->CameraPositions[static_cast<std::size_t>(watcher->randomIndex)]->transform().position(),
                   "cycle " + std::to_string(cycle));
    }
    bool varied = false;
    for (int index : drawn) varied |= index != drawn.front();
    EXPECT_TRUE(varied) << "each cycle draws anew";
    EXPECT_EQ(platform::Random::Source().NextUInt(), untouched.NextUInt())
        << "from a stream of its own: the scene's random picks (a level's variant) stay where they were";

    watcher->SetEnabled(false);
    watcher->cam->transform().SetPosition({0, 50, 0});
    world().Step(3.2);
    ExpectNear(watcher->cam->transform().position(), {0, 50, 0}, "a disabled watcher stops");
}

TEST_F(AuxiliaryCameras, InOnlinePlayTheWatcherNeverMoves) {
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    SecondaryCam* watcher = Watcher();
    Box("Wall", {500, 1, 3}, {20, 10, 0.5f});
    watcher->gameObject().SetActive(true);
    world().Step(3.2);
    ExpectNear(watcher->cam->transform().position(), {500, 1, 0}, "online");
}

TEST_F(AuxiliaryCameras, TheFullScreenCameraKeepsItsWiderViewAndGivesTheSmallOneBack) {
    platform::Camera* small = CameraAt("SmallPip", {300, 2, 5});
    small->transform().SetEulerAngles({10, 45, 0});
    small->fieldOfView = 40;
    // Built inactive because activation is what takes over the small camera's pose and hides it;
    // smallCamera has to be assigned by then.
    GameObject* full = Empty("FullPip", {0, 0, 0}, false);
    auto* fullCamera = full->AddComponent<platform::Camera>();
    fullCamera->fieldOfView = 90;
    auto* actions = full->AddComponent<FullScreenCameraActions>();
    actions->smallCamera = &small->gameObject();
    hud->isSecondaryCamActive = true;

    full->SetActive(true);
    ExpectNear(full->transform().position(), {300, 2, 5}, "it takes the small camera's place");
    EXPECT_NEAR(Signed(full->transform().eulerAngles().y), 45, 1e-2f);
    // The result is neither the small camera's 40 nor its own earlier 90: the pose is taken over,
    // the field of view is not.
    EXPECT_FLOAT_EQ(fullCamera->fieldOfView, 55);
    EXPECT_FALSE(small->gameObject().activeSelf());
    EXPECT_FALSE(hud->isSecondaryCamActive) << "the picture-in-picture view is off";

    fullCamera->fieldOfView = 70;
    world().Step(0.12);
    EXPECT_FLOAT_EQ(fullCamera->fieldOfView, 55) << "fixed again within 0.1 s";

    full->SetActive(false);
    EXPECT_TRUE(small->gameObject().activeSelf()) << "hiding gives the small camera back";
    fullCamera->fieldOfView = 70;
    world().Step(0.3);
    EXPECT_FLOAT_EQ(fullCamera->fieldOfView, 70) << "the keeper stops while hidden";
}

// Runs the handlers in order: an ignored entry, an exit with nothing remembered, the teacher's
// entry, then the teacher's exit. Episode 5 suppresses the move and the turn on entry, yet the rig
// is still remembered and the exit still sends it to the origin.
TEST_F(AuxiliaryCameras, TheAngleVolumeTurnsTheRigExceptInEpisodeFive) {
    struct Case {
        int episode;
        bool turns;
    };
    for (const Case c : {Case{2, true}, Case{5, false}}) {
        SCOPED_TRACE("episode " + std::to_string(c.episode));
        Constant::currentEpisode = c.episode;
        GameObject* rig = Empty("Rig", {400, 0, 0});
        rig->transform().SetEulerAngles({0, 10, 0});
        // The volume finds the camera by its name, so the scene's own one (the teacher's) goes.
        if (GameObject* shipped = world().Find("2ndaryCamera (1)")) world().Destroy(shipped);
        Frames(1);
        GameObject* camera = Empty("2ndaryCamera (1)", {400, 1, 0});
        // The volume finds the camera by name but works on its parent, so the camera needs a rig
        // above it. Keeping the world position leaves it at (400, 1, 0) despite the rig's turn.
        camera->transform().SetParent(&rig->transform(), true);
        GameObject* volume = Box("AngleVolume", {400, 0, 20}, {2, 2, 2});
        auto* change = volume->AddComponent<CameraAngleChange>();
        change->Angle = 120;
        change->Pos = {1, 2, 3};
        // The boxes stay around z 30 while the volume ends at z 21, so no overlap arises and the
        // handlers run just when called below.
        GameObject* teacher = Box("Teacher", {400, 0, 30}, {1, 1, 1});
        teacher->SetTag("Enemy");
        GameObject* pupil = Box("Pupil", {400, 0, 30}, {1, 1, 1});

        change->OnTriggerEnter(*pupil->GetComponent<platform::Collider>());
        EXPECT_FALSE(change->SecondaryCamera) << "only the teacher counts";
        change->OnTriggerExit(*teacher->GetComponent<platform::Collider>());
        ExpectNear(rig->transform().localPosition(), {400, 0, 0}, "leaving with no rig remembered does nothing");

        change->OnTriggerEnter(*teacher->GetComponent<platform::Collider>());
        EXPECT_EQ(change->SecondaryCamera.get(), rig);
        world().Step(0.2);
        ExpectNear(rig->transform().localPosition(), c.turns ? Vector3{1, 2, 3} : Vector3{400, 0, 0}, "entered");
        EXPECT_NEAR(rig->transform().localEulerAngles().y, c.turns ? 120 : 10, 1e-2f);

        change->OnTriggerExit(*teacher->GetComponent<platform::Collider>());
        ExpectNear(rig->transform().localPosition(), {0, 0, 0}, "leaving puts the rig at the origin");
        EXPECT_NEAR(rig->transform().localEulerAngles().y, c.turns ? 120 : 10, 1e-2f) << "its turn stays";
        for (GameObject* o : {rig, volume, teacher, pupil}) world().Destroy(o);
    }
}

TEST_F(AuxiliaryCameras, ALookerFindsItsTargetByNameAndCanTurnItsPivotInstead) {
    for (bool onParent : {false, true}) {
        SCOPED_TRACE(onParent ? "yaw on the pivot" : "yaw on the camera");
        GameObject* target = Empty("LookTarget", {210, 4, 10});
        GameObject* pivot = Empty("LookPivot", {200, 0, 0});
        pivot->transform().SetEulerAngles({0, -30, 0});
        // From here the target is 10 right, 2 up and 10 ahead, so the yaw is 45 degrees and the
        // upward pitch about 8. The camera stands straight above the pivot, so the yaw is the same
        // seen from either.
        GameObject* camera = Empty("Looker", {200, 2, 0});
        camera->transform().SetParent(&pivot->transform(), true);
        auto* looker = camera->AddComponent<LookToTarget>();
        looker->shouldAutoDetectTarget = true;
        looker->targetName = "LookTarget";
        looker->isCamPivotOnParent = onParent;
        Frames(2);
        ASSERT_EQ(looker->target.get(), &target->transform());
        ExpectNear(camera->transform().forward(), platform::Normalized(Vector3{10, 2, 10}), "looks at the target");
        if (onParent) {
            EXPECT_NEAR(Signed(camera->transform().localEulerAngles().y), 0, 1e-2f);
            EXPECT_NEAR(pivot->transform().eulerAngles().y, 45, 1e-2f);
            EXPECT_NEAR(Signed(pivot->transform().eulerAngles().x), 0, 1e-2f);
        } else {
            EXPECT_NEAR(Signed(pivot->transform().eulerAngles().y), -30, 1e-2f) << "the pivot stays";
        }
        for (GameObject* o : {target, pivot}) world().Destroy(o);
    }
}

TEST_F(AuxiliaryCameras, TheFollowCameraTakesTheFirstClearViewAndKeepsTheLastWhenAllAreBlocked) {
    // The player at (600, 0, 0); the standard spot 4 behind and 3 up, the high one 4.5 up.
    struct Case {
        const char* name;
        std::vector<std::pair<Vector3, Vector3>> blockers;  // centre, size
        Vector3 expected;
    };
    // The offset (0, 3, -4) is 5 long and relCameraPosMag is 0.5 less, which gives the 4.5 of the
    // high spot.
    const Vector3 standard{600, 3, -4}, high{600, 4.5f, 0};
    // The blocker covers y 2 to 2.5 around z -3. The line from the standard spot to the player
    // passes there at y 2.25 and is cut; the next candidate, a quarter of the way to the high spot
    // at (600, 3.375, -3), looks over it.
    const Case cases[] = {
        {"clear", {}, standard},
        {"a blocker low behind", {{{600, 2.25f, -3}, {4, 0.5f, 0.3f}}}, platform::Lerp(standard, high, 0.25f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* player = Box("FollowedPlayer", {600, 0, 0}, {1, 1, 1});
        std::vector<GameObject*> made{player};
        for (const auto& [centre, size] : c.blockers) made.push_back(Box("Blocker", centre, size));
        GameObject* camera = Empty("FollowCamera", {600, 3, -4}, false);
        auto* follow = camera->AddComponent<CameraMovement>();
        follow->relCameraPos = {0, 3, -4};
        follow->player = &player->transform();
        camera->SetActive(true);
        EXPECT_FLOAT_EQ(follow->relCameraPosMag, 4.5f);
        world().Step(0.05);
        ExpectNear(follow->newPos, c.expected, "chosen");
        made.push_back(camera);
        for (GameObject* o : made) world().Destroy(o);
        world().Step(0.02);
    }
}

TEST_F(AuxiliaryCameras, AFullyBlockedFollowCameraKeepsItsPreviousSpot) {
    GameObject* player = Box("FollowedPlayer", {600, 0, 0}, {1, 1, 1});
    GameObject* camera = Empty("FollowCamera", {600, 3, -4});
    auto* follow = camera->AddComponent<CameraMovement>();
    follow->relCameraPos = {0, 3, -4};
    // The component was added to an active object before its offset was known, so Awake is run by
    // hand once the offset is set.
    follow->Awake();
    follow->player = &player->transform();
    world().Step(0.05);
    ExpectNear(follow->newPos, {600, 3, -4}, "first the standard spot");
    // A shell round the player blocks every candidate.
    Box("Shell", {600, 0.9f, 0}, {3, 0.2f, 3});
    // The roof at y 0.8 to 1 stops the steep lines and this wall the flat one: from the standard
    // spot the line is at y 1.05 when it reaches z -1.4, below the wall's top at 1.5.
    Box("ShellBack", {600, 0, -1.4f}, {3, 3, 0.2f});
    player->transform().SetPosition({601, 0, 0});
    // A spot that is none of the candidates, so finding it unchanged shows that nothing was
    // chosen. The player has also moved by 1 in x, which would shift a fresh choice to x 601.
    follow->newPos = {600, 3, -6};
    world().Step(0.05);
    ExpectNear(follow->newPos, {600, 3, -6}, "kept");
    const float z = camera->transform().position().z;
    EXPECT_LT(z, -4.01f) << "the camera eases toward the kept spot";
    EXPECT_GT(z, -4.5f) << "by a small fraction per step";
}

// An angle beyond a full turn is shifted by 360 once, then limited: 370 becomes 10, but -730
// becomes -370 and ends at -80. -350 is within a turn, so it isn't shifted to 10 and ends at -80
// too.
TEST_F(AuxiliaryCameras, OrbitPitchFoldsOnceAndClamps) {
    struct Case {
        float in, out;
    };
    for (const Case c : {Case{100, 80}, Case{-100, -80}, Case{30, 30}, Case{370, 10}, Case{-370, -10},
                         Case{-350, -80}, Case{-730, -80}})
        EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(c.in, -80, 80), c.out) << c.in;
}

TEST_F(AuxiliaryCameras, TheOrbitCameraFollowsDragsButNotOverAButton) {
    GameObject* target = Empty("OrbitTarget", {700, 0, 0});
    GameObject* camera = Empty("OrbitCamera", {700, 5, -10});
    camera->transform().SetEulerAngles({20, 0, 0});
    auto* orbit = camera->AddComponent<CameraOrbit>();
    orbit->target = &target->transform();
    Frames(1);
    EXPECT_NEAR(orbit->yDeg, 20, 1e-2f);
    EXPECT_FLOAT_EQ(orbit->desiredDistance, 10);

    orbit->yDeg = 100;
    Frames(1);
    EXPECT_FLOAT_EQ(orbit->yDeg, 80);
    // Backs off from the target against the view direction, then rises by 1.7. At pitch 80, yaw 0
    // and distance 10 that is about 11.55 up and 1.7 behind. currentDistance is read back rather
    // than assumed.
    const Quaternion r = Quat::Euler(80, orbit->xDeg, 0);
    const Vector3 pose = Vector3{700, 0, 0} - r * Vec3::forward * orbit->currentDistance + Vector3{0, 1.7f, 0};
    ExpectNear(camera->transform().position(), pose, "the orbit pose", 1e-2f);

    auto& input = platform::Input::system();
    GameObject* button = Empty("OrbitButton", {0, 0, 0});
    button->AddComponent<platform::Button>();
    input.PointerDown({100, 100}, button);
    Frames(2);
    const Vector3 held = camera->transform().position();
    const float xBefore = orbit->xDeg;
    input.PointerMove({160, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(orbit->xDeg, xBefore) << "a press on a button leaves the orbit alone";
    ExpectNear(camera->transform().position(), held, "nothing moves");
    // The press has to end and its frames pass first, or the next one could still count as held on
    // the button.
    input.PointerUp();
    Frames(2);

    input.PointerDown({100, 100});
    Frames(2);
    input.PointerMove({110, 100});
    Frames(1);
    // Ten units of travel times 200 times 0.02 gives 40 degrees, added to the yaw noted earlier.
    EXPECT_NEAR(orbit->xDeg, xBefore + 10 * 200 * 0.02f, 1e-3f) << "a drag on the world turns it";
    input.PointerUp();
    Frames(2);
}

}  // namespace
