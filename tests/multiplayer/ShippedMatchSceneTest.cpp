#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "menus/store/GetFreeCoins.h"
#include "multiplayer/CameraFollowExampleMultiplayer.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/InteractableMultiplayer.h"
#include "multiplayer/LevelDataMultiplayer.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/PhotonConnectionManager.h"
#include "platform/core/Content.h"
#include "platform/core/World.h"
#include "platform/input/InputScript.h"
#include "platform/net/NetService.h"
#include "platform/net/NetServicePump.h"
#include "platform/net/NetworkView.h"
#include "platform/net/SocialNetwork.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/WebProbe.h"
#include "platform/ui/Button.h"
#include "player/doors/DoorManual.h"
#include "player/cameras/CameraMovement.h"
#include "teacher/routine/WayPoint.h"
#include "teacher/routine/WayPointMovement.h"

namespace {

using MP_MODE = CentralVariables::MP_MODE;
using Mission_State = CentralVariables::Mission_State;
using platform::net::NetService;

/// The shipped "GamePlayMulti" scene as the menu enters it (multiplayer play type), for a player
/// with 100 coins, enough for the entry. Its screens connect and search as the scene starts, so a
/// test sets the network up before `Enter`; the match itself starts when the test says how it was
/// found.
class ShippedMatchScene : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        NetService::ResetCurrent();
        CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
        std::vector<platform::LoadError> errors;
        content_ = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content_, nullptr);
        world_ = std::make_unique<platform::World>(content_, platform::WorldSettings{});
        world_->GetOrAddSystem<platform::net::NetServicePump>();
        PreferenceManager::SetCurrentBalance(100);
    }
    void Enter() {
        ASSERT_TRUE(world_->LoadSceneNow(Constant::SCENE::MULTIPLAYER));
        world_->RunFrame();
        match = GameManagerMultiplayer::Instance.get();
        ASSERT_NE(match, nullptr);
    }
    void TearDown() override {
        world_.reset();
        ResetMultiplayerState();
        NetService::ResetCurrent();
        GameCoreFixture::TearDown();
    }
    void Run(double seconds) { world_->Step(seconds); }
    /// Runs until `done` or `seconds` pass.
    template <typename F>
    bool RunUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            if (done()) return true;
            Run(0.1);
        }
        return done();
    }
    /// The scene entered and, by its own search, in a room with the peer: with nobody online this
    /// client makes the room and the peer joins it; otherwise it joins the room the peer holds.
    void InRoomWithPeer(bool master) {
        NetService& net = NetService::Current();
        if (!master) {
            platform::net::NetProfile profile;
            platform::net::PeerPlan peer;
            peer.hostsRoom = "PeerRoom";
            profile.peer = peer;
            net.SetProfile(profile);
        }
        Enter();
        if (master) {
            ASSERT_TRUE(RunUntil([&] { return net.InRoom(); }, 5));
            net.PeerJoins(0.2);
        }
        ASSERT_TRUE(RunUntil([&] { return net.InRoom() && net.PeerInRoom(); }, 5));
    }
    bool Logged(const std::string& id) {
        for (const auto& e : events())
            if (e.eventId == id) return true;
        return false;
    }
    int Sent(const std::string& method) const {
        int n = 0;
        for (const auto& r : NetService::Current().sentRpcs()) n += r.method == method;
        return n;
    }
    /// The match as the popups start it once it was found.
    void Launch(bool bot) {
        match->StartGame(bot);
        Constant::IsGiftBoxAlreadyCollected = false;
        match->SpawnLevel();
        match->launchControls();
        Run(0.1);
    }
    bool AtOneOf(const Vector3& p, const std::vector<Ref<Transform>>& points) {
        for (std::size_t i = 0; i < 3; ++i)
            if (platform::SqrMagnitude(points[i]->position() - Vector3{p.x, points[i]->position().y, p.z}) < 0.01f)
                return true;
        return false;
    }
    GameObject* Find(const std::string& path) { return world_->Find(path); }

    std::shared_ptr<platform::Content> content_;
    std::unique_ptr<platform::World> world_;
    GameManagerMultiplayer* match = nullptr;
};

TEST_F(ShippedMatchScene, AgainstTheBotTheThiefIsCaughtByTheRoamingTeacher) {
    Enter();
    Launch(true);
    EXPECT_EQ(CentralVariables::GAME_MODE, MP_MODE::Theif);
    EXPECT_TRUE(Logged("Multiplayer:Connect:BotFound"));
    EXPECT_TRUE(Logged("Multiplayer:BotMatchStart:Theif"));
    EXPECT_EQ(CentralVariables::Curr_Mission_State, Mission_State::Started);
    EXPECT_EQ(PreferenceManager::getPlayedMultiplayer(), 1);
    EXPECT_FALSE(CentralVariables::MISSION_OBJECTIVE.empty());
    ASSERT_NE(match->mControlsAdapter.get(), nullptr);
    GameObject& thief = match->mControlsAdapter->gameObject();
    EXPECT_TRUE(thief.CompareTag("Player"));
    EXPECT_TRUE(AtOneOf(thief.transform().position(), match->spawnPointIntruder));
    ASSERT_NE(match->BotClone.get(), nullptr);
    EXPECT_TRUE(AtOneOf(match->BotClone->transform().position(), match->spawnPointNeighbor));
    auto* route = match->BotClone->GetComponent<WayPointMovement>();
    ASSERT_NE(route, nullptr);
    ASSERT_FALSE(route->wayPointsData.empty());
    EXPECT_EQ(route->wayPointsData[0]->transform().parent(), nullptr) << "her roaming point stands on its own";
    EXPECT_TRUE(NetService::Current().sentInstantiations().empty());

    // The thief steps in front of her: she sees, chases and catches, and the HUD's fail path ends the match.
    const Transform& bot = match->BotClone->transform();
    thief.transform().SetPosition(bot.position() + bot.forward() * 2.5f);
    ASSERT_TRUE(RunUntil([&] { return match->isLevelComplete; }, 12));
    EXPECT_EQ(CentralVariables::Curr_Mission_State, Mission_State::Caught);
    EXPECT_TRUE(Logged("Multiplayer:BotMatchEnd:Neighbor:Caught"));
    EXPECT_TRUE(match->mControlsAdapter->DisablePlayerControls);
    EXPECT_TRUE(NetService::Current().sentRpcs().empty()) << "a match against the bot sends nothing";
}

// Her catch turns the view of his caught camera to her face. That camera sits on a pivot of its
// own at his head: turned from his feet, the whole thief leant back to look up at her, and his
// body, its base sunk into the ground, rose half a metre off it until the result.
TEST_F(ShippedMatchScene, AgainstTheBotTheCaughtThiefStaysOnHisFeetAndHisCaughtCameraTurnsToHer) {
    Enter();
    Launch(true);
    ASSERT_NE(match->mControlsAdapter.get(), nullptr);
    GameObject& thief = match->mControlsAdapter->gameObject();
    const Transform& bot = match->BotClone->transform();
    thief.transform().SetPosition(bot.position() + bot.forward() * 2.5f);
    // He walks on toward her, as a caught player still holding the stick does.
    std::vector<platform::LoadError> errors;
    auto stick = platform::InputScript::Parse(platform::Json::array({{{"joystick", {0.0, 1.0}}}}), "test", errors);
    ASSERT_TRUE(stick);
    stick->ApplyDue(*world_);
    ASSERT_TRUE(RunUntil([&] { return Logged("Gameplay:PlayerCaught"); }, 12)) << "she catches him";
    const float ground = thief.transform().position().y;
    float highest = ground, leanest = 1;
    while (!match->isLevelComplete && world_->time() < 60) {
        world_->StepFrames(1);
        highest = std::max(highest, thief.transform().position().y);
        leanest = std::min(leanest, (thief.transform().rotation() * Vector3{0, 1, 0}).y);
    }
    ASSERT_TRUE(match->isLevelComplete) << "the result follows the catch";
    EXPECT_LT(highest - ground, 0.02f) << "he stays on the ground";
    EXPECT_GT(leanest, 0.999f) << "he stays upright";
    GameObject* caughtCamera = world_->FindWithTag(Constant::TAG::INTRUDER_CAMERA);
    ASSERT_NE(caughtCamera, nullptr);
    ASSERT_NE(caughtCamera->transform().parent(), &thief.transform()) << "the caught camera turns on a pivot of its own";
    Vector3 toHer = bot.position() - thief.transform().position();
    toHer.y = 0;
    Vector3 view = caughtCamera->transform().parent()->forward();
    view.y = 0;
    EXPECT_GT(glm::dot(platform::Normalized(view), platform::Normalized(toHer)), 0.9f) << "its view turned to her";
}

// The search ends on a failed probe while the room is still open: the popup's OK goes home and
// takes the room down with it, so nobody searching later is matched with a player in the menu.
TEST_F(ShippedMatchScene, TheNoInternetPopupsOkLeavesTheRoomAndHangsUpOnTheWayHome) {
    bool online = true;
    platform::sdk::WebProbe::SetResponder(
        [&](std::string_view) { return platform::sdk::WebResult{online, online ? "" : "offline"}; });
    NetService& net = NetService::Current();
    Enter();
    ASSERT_TRUE(RunUntil([&] { return net.InRoom(); }, 5)) << "the search made its room";
    online = false;
    GameObject* popup = match->mUIControllerMultiplayer->InternetNotAvailablePopup.get();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(RunUntil([&] { return popup->activeSelf(); }, 35)) << "the probe at the search's end failed";
    ASSERT_TRUE(net.InRoom()) << "the room is open behind the popup";
    popup->transform().Find("OkButton")->gameObject().GetComponent<platform::Button>()->Click();
    EXPECT_TRUE(Logged("Multiplayer:Connect:InternetNotAvailable:Ok"));
    Run(1);
    EXPECT_EQ(world_->activeScene(), Constant::SCENE::MAIN_MENU);
    EXPECT_FALSE(net.InRoom()) << "the room stayed open for the next searcher";
    EXPECT_FALSE(net.IsConnected()) << "OK hangs up, as Cancel does";
}

TEST_F(ShippedMatchScene, TheThiefTakesTheBoxAndEscapesPastTheRemoteTeacher) {
    InRoomWithPeer(true);
    Launch(false);
    EXPECT_EQ(CentralVariables::GAME_MODE, MP_MODE::Theif);
    EXPECT_TRUE(Logged("Multiplayer:MatchStart:Theif"));
    ASSERT_EQ(NetService::Current().sentInstantiations().size(), 1u);
    EXPECT_EQ(NetService::Current().sentInstantiations()[0].templateName, "Multiplayer/Thief");
    ASSERT_NE(match->mControlsAdapter.get(), nullptr);
    EXPECT_TRUE(match->mControlsAdapter->networkView()->IsMine());
    NetService::Current().PeerSpawns(0, "Multiplayer/Teacher", match->spawnPointNeighbor[0]->position());
    Run(0.3);

    GameObject& thief = match->mControlsAdapter->gameObject();
    Transform* inHands = thief.transform().Find("GiftBoxInHands");
    ASSERT_NE(inHands, nullptr);
    auto* boxInHands = inHands->gameObject().GetComponent<platform::MeshRenderer>();
    ASSERT_NE(boxInHands, nullptr);
    EXPECT_FALSE(boxInHands->enabled()) << "the thief's hands are empty until the box is taken";
    InteractableMultiplayer* gift = match->mLevelDataMultiplayer->mCollectable.at(0).get();
    gift->onCollection();
    EXPECT_TRUE(match->exitColliders->activeSelf());
    Run(1.7);
    EXPECT_EQ(Sent("ObjectCollected"), 1);
    EXPECT_FALSE(gift->gameObject().activeSelf());
    EXPECT_TRUE(RunUntil([&] { return boxInHands->enabled(); }, 1))
        << "the carrying pose's animation event shows the box in the thief's hands";

    thief.transform().SetPosition(Find("MatchSet/ExitColliders/FrontExit")->transform().position());
    ASSERT_TRUE(RunUntil([&] { return match->isLevelComplete; }, 1));
    EXPECT_EQ(CentralVariables::Curr_Mission_State, Mission_State::Escaped);
    EXPECT_TRUE(Logged("Multiplayer:MatchEnd:Theif:Escaped"));
    EXPECT_EQ(Sent("remoteMissionComplete"), 1);
    Run(0.5);  // the echo and a late leave change nothing
    NetService::Current().PeerLeaves(0);
    Run(0.5);
    EXPECT_EQ(CentralVariables::Curr_Mission_State, Mission_State::Escaped);
}

// The thief's avatar carries cameras of its own, all off while it is steered (the teacher's view
// of it, its caught scene): the crosshair looks through the scene's follow camera, so the box the
// player faces is the one the interact button takes. The view turns about the eye, and the button
// stays for the doors on his way out.
TEST_F(ShippedMatchScene, TheThiefTakesTheBoxHeLooksAtAndThenOpensADoorHeLooksAt) {
    InRoomWithPeer(true);
    Launch(false);
    ASSERT_NE(match->mControlsAdapter.get(), nullptr);
    GameObject& thief = match->mControlsAdapter->gameObject();
    InteractableMultiplayer* gift = match->mLevelDataMultiplayer->mCollectable.at(0).get();
    const Vector3 box = gift->transform().position();
    thief.transform().SetPosition(Vector3{box.x + 2.0f, 0.05f, box.z});
    Run(0.2);
    platform::Camera* view = platform::Camera::main();
    ASSERT_NE(view, nullptr);
    // Looking down turns the view about the eye: it does not swing ahead into what stands there.
    auto* follow = view->GetComponent<CameraFollowExampleMultiplayer>();
    ASSERT_NE(follow, nullptr);
    const Vector3 eye = view->transform().position();
    for (int i = 0; i < 30; ++i) follow->rotate(0, -1);
    EXPECT_LT(view->transform().forward().y, -0.5f);
    EXPECT_LT(platform::Magnitude(view->transform().position() - eye), 0.01f);
    view->transform().LookAt(box);
    Run(0.3);
    Find("MatchSet/MatchScreens/InteractButton")->GetComponent<platform::Button>()->Click();
    EXPECT_TRUE(Constant::IsGiftBoxAlreadyCollected) << "the box in view is taken by the interact button";
    EXPECT_TRUE(match->exitColliders->activeSelf());
    Run(2.0);

    auto* door = Find("House/Doors/KitchenDoor")->GetComponent<DoorManual>();
    ASSERT_NE(door, nullptr);
    ASSERT_FALSE(door->isOpen);
    thief.transform().SetPosition(Vector3{2.0f, 0.05f, -1.2f});
    Run(0.2);
    view->transform().LookAt(Vector3{2.0f, 1.2f, 0.0f});
    Run(0.3);
    GameObject* button = Find("MatchSet/MatchScreens/InteractButton");
    ASSERT_NE(button, nullptr) << "the interact button is still shown";
    button->GetComponent<platform::Button>()->Click();
    EXPECT_TRUE(door->isOpen);
}

// The thief at the end looks at a door with his objective reminder open: the result puts both
// away, and the scan still running behind it does not hand the interact button back.
TEST_F(ShippedMatchScene, AgainstTheBotTheResultPutsAwayTheInteractButtonAndTheObjectiveReminder) {
    Enter();
    Launch(true);
    ASSERT_NE(match->mControlsAdapter.get(), nullptr);
    GameObject& thief = match->mControlsAdapter->gameObject();
    thief.transform().SetPosition(Vector3{2.0f, 0.05f, -1.2f});
    Run(0.2);
    platform::Camera* view = platform::Camera::main();
    ASSERT_NE(view, nullptr);
    view->transform().LookAt(Vector3{2.0f, 1.2f, 0.0f});
    Run(0.3);
    auto* interact = Find("MatchSet/MatchScreens/InteractButton")->GetComponent<platform::Button>();
    ASSERT_TRUE(interact->interactable) << "the door in view makes the button pressable";
    Find("MatchSet/MatchScreens/HUDItems/ObjectiveButton")->GetComponent<platform::Button>()->Click();
    GameObject* reminder = Find("MatchSet/MatchScreens/ObjectiveInGameplay");
    ASSERT_TRUE(reminder->activeSelf()) << "the objective button opens the reminder";
    ASSERT_TRUE(RunUntil([&] { return match->isLevelComplete; }, 320)) << "the match ends";
    Run(1.0);
    EXPECT_FALSE(interact->interactable) << "no interact button over the result";
    EXPECT_FALSE(reminder->activeSelf()) << "no objective reminder over the result";
}

// The match's house is the single levels' one, garden walls and all: the thief walked straight
// away from the house stops at the garden's edge, on the ground.
TEST_F(ShippedMatchScene, TheThiefWalkedAwayFromTheHouseStopsAtTheGardensEdge) {
    InRoomWithPeer(true);
    Launch(false);
    ASSERT_NE(match->mControlsAdapter.get(), nullptr);
    GameObject& thief = match->mControlsAdapter->gameObject();
    const Vector3 from = thief.transform().position();
    Vector3 away{from.x, 0, from.z};
    away = platform::Magnitude(away) > 0.1f ? away / platform::Magnitude(away) : Vector3{0, 0, -1};
    char script[96];
    // A little aside, clear of the front gate straight south of the house.
    const Vector3 aside{away.z, 0, -away.x};
    std::snprintf(script, sizeof script, R"([{"walkTo": [%.2f, %.2f]}])",
                  static_cast<double>(from.x + away.x * 60 + aside.x * 15),
                  static_cast<double>(from.z + away.z * 60 + aside.z * 15));
    std::vector<platform::LoadError> errors;
    auto walk = platform::InputScript::Parse(platform::Json::parse(script), "test script", errors);
    ASSERT_TRUE(walk);
    const double until = world_->unscaledTime() + 30;
    while (world_->unscaledTime() < until && !walk->ended(*world_)) {
        walk->ApplyDue(*world_, nullptr);
        world_->RunFrame();
    }
    const Vector3 at = thief.transform().position();
    EXPECT_GT(at.y, -0.2f) << "he fell off the world";
    EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), 30.0f);
    EXPECT_GT(std::max(std::abs(at.x), std::abs(at.z)), 28.5f) << "he was held before the edge, at " << at.x << ", "
                                                              << at.z;
}

TEST_F(ShippedMatchScene, TheTeacherSeesTheThiefTakeTheBoxAndEscape) {
    InRoomWithPeer(false);
    Launch(false);
    EXPECT_EQ(CentralVariables::GAME_MODE, MP_MODE::Neighbor);
    EXPECT_TRUE(Logged("Multiplayer:MatchStart:Teacher"));
    ASSERT_EQ(NetService::Current().sentInstantiations().size(), 1u);
    EXPECT_EQ(NetService::Current().sentInstantiations()[0].templateName, "Multiplayer/Teacher");
    ASSERT_NE(match->mControlsAdapter.get(), nullptr);
    NetService::Current().PeerSpawns(0, "Multiplayer/Thief", match->spawnPointIntruder[1]->position());
    NetService::Current().PeerCalls(0.5, "GiftBox1", "ObjectCollected");
    NetService::Current().PeerCalls(1.0, "MatchManager", "remoteMissionComplete", {0, 4});
    Run(0.8);
    EXPECT_FALSE(match->mLevelDataMultiplayer->mCollectable.at(0)->gameObject().activeSelf());
    EXPECT_TRUE(match->exitColliders->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return match->isLevelComplete; }, 1));
    EXPECT_EQ(CentralVariables::Curr_Mission_State, Mission_State::Escaped);
    EXPECT_TRUE(match->mControlsAdapter->DisablePlayerControls);
    EXPECT_EQ(Sent("remoteMissionComplete"), 0);
}

}  // namespace

namespace {

TEST_F(ShippedMatchScene, TheRematchCoinsPopupOffersTheFreeCoinsVideo) {
    Enter();
    // Both popups start hidden, which a search by path from the scene does not see.
    Transform* screens = Find("MatchSet/MatchScreens") ? &Find("MatchSet/MatchScreens")->transform() : nullptr;
    ASSERT_NE(screens, nullptr);
    Transform* short_ = screens->Find("RematchNotEnoughCoins");
    Transform* free = screens->Find("GetFreeCoinsPopup");
    ASSERT_NE(short_, nullptr);
    ASSERT_NE(free, nullptr);
    EXPECT_FALSE(free->gameObject().activeSelf());
    ASSERT_NE(free->gameObject().GetComponent<GetFreeCoins>(), nullptr);
    short_->gameObject().SetActive(true);
    short_->Find("FreeCoinsButton")->gameObject().GetComponent<platform::Button>()->Click();
    EXPECT_FALSE(short_->gameObject().activeSelf());
    EXPECT_TRUE(free->gameObject().activeSelf());
}

}  // namespace

namespace {

int CountOf(const std::vector<platform::sdk::AnalyticsEvent>& all, const std::string& id) {
    int n = 0;
    for (const auto& e : all) n += e.eventId == id;
    return n;
}

// After the bot's catch the thief takes the rematch: the bot is made anew and plays as the first
// one did. She roams, sees the thief and catches him, and the second result shows.
TEST_F(ShippedMatchScene, ABotRematchPlaysAgainSheRoamsSeesAndCatchesTheThief) {
    platform::sdk::WebProbe::SetResponder([](std::string_view) { return platform::sdk::WebResult{true, ""}; });
    PreferenceManager::SetCurrentBalance(200);
    Enter();
    Launch(true);
    ASSERT_NE(match->mControlsAdapter.get(), nullptr);
    GameObject& thief = match->mControlsAdapter->gameObject();
    auto caughtInFrontOfHer = [&] {
        const Transform& bot = match->BotClone->transform();
        thief.transform().SetPosition(bot.position() + bot.forward() * 2.5f);
        return RunUntil([&] { return match->isLevelComplete; }, 12);
    };
    ASSERT_TRUE(caughtInFrontOfHer());
    GameObject* lost = Find("MatchSet/MatchScreens/LevelFailScreen");
    ASSERT_TRUE(lost && lost->activeSelf());
    const Ref<GameObject> firstBot = match->BotClone;

    Run(1);
    Transform* rematch = lost->transform().Find("RematchPanel/RematchButton");
    ASSERT_NE(rematch, nullptr);
    rematch->gameObject().GetComponent<platform::Button>()->Click();
    EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 200 - 2 * 50) << "the entry and the rematch";
    EXPECT_FALSE(lost->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return CentralVariables::Curr_Mission_State == Mission_State::Started; }, 11));
    Run(0.1);
    EXPECT_FALSE(firstBot) << "the first bot is gone";
    ASSERT_NE(match->BotClone.get(), nullptr);
    EXPECT_TRUE(AtOneOf(match->BotClone->transform().position(), match->spawnPointNeighbor));
    EXPECT_FALSE(match->mControlsAdapter->DisablePlayerControls) << "the thief plays again";

    // She sets off roaming after her start delay of 2 s, around the thief, who stands in the
    // garden: she comes upon him, or he steps in front of her.
    const Vector3 start = match->BotClone->transform().position();
    EXPECT_TRUE(RunUntil([&] { return platform::Distance(match->BotClone->transform().position(), start) > 1.0f; }, 6))
        << "she roams";
    ASSERT_TRUE(match->isLevelComplete || caughtInFrontOfHer()) << "she sees and catches";
    EXPECT_EQ(CentralVariables::Curr_Mission_State, Mission_State::Caught);
    EXPECT_EQ(CountOf(events(), "Multiplayer:BotMatchEnd:Neighbor:Caught"), 2);
    EXPECT_EQ(CountOf(events(), "Multiplayer:Bot:Rematch:End"), 1);
    EXPECT_TRUE(lost->activeSelf()) << "the second result";
}

// The opponent leaves before the match has begun: the local player wins by it, and the count
// that was running starts nothing afterwards.
TEST_F(ShippedMatchScene, AMatchTheOpponentLeftBeforeItBeganIsNeverStarted) {
    struct Case {
        const char* name;
        double leavesAfter;  // seconds after the match was found: the intro lasts 5.5 s, the count 10
    };
    for (const Case& c : {Case{"during the versus intro", 3}, Case{"during the objective count", 9}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        PreferenceManager::SetCurrentBalance(100);
        InRoomWithPeer(true);  // found: the fee goes and the intro plays
        ASSERT_EQ(PreferenceManager::GetCurrentBalance(), 50);
        NetService::Current().PeerLeaves(c.leavesAfter);
        Run(c.leavesAfter + 0.5);
        ASSERT_TRUE(match->isLevelComplete);
        GameObject* won = Find("MatchSet/MatchScreens/LevelWinScreen");
        ASSERT_TRUE(won && won->activeSelf());
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 150) << "the win's reward";
        Run(20);
        EXPECT_EQ(CentralVariables::Curr_Mission_State, Mission_State::Left);
        EXPECT_FALSE(Logged("Multiplayer:MatchStart:Theif")) << "no match started";
        EXPECT_TRUE(NetService::Current().sentInstantiations().empty()) << "no avatar was made";
        EXPECT_FALSE(match->mUIControllerMultiplayer->HUDItems->activeSelf()) << "no match HUD over the result";
        EXPECT_FALSE(match->mUIControllerMultiplayer->gameModePopup->activeSelf());
        EXPECT_TRUE(won->activeSelf());
        EXPECT_FALSE(Logged("Multiplayer:MatchDraw"));
    }
}

// A new match from the result screens costs the entry fee as one from the menu does.
TEST_F(ShippedMatchScene, ANewMatchFromTheResultNeedsTheFeeAndPaysItWhenFound) {
    struct Case {
        int balance;
        bool plays;
    };
    for (const Case c : {Case{49, false}, Case{50, true}}) {
        SCOPED_TRACE(c.balance);
        TearDown();
        SetUp();
        PreferenceManager::SetCurrentBalance(c.balance + 50);
        Enter();
        Launch(true);
        match->MissionComplete(MP_MODE::Neighbor, Mission_State::Caught);
        ASSERT_EQ(PreferenceManager::GetCurrentBalance(), c.balance);
        GameObject* lost = Find("MatchSet/MatchScreens/LevelFailScreen");
        ASSERT_TRUE(lost && lost->activeSelf());
        const Ref<GameManagerMultiplayer> first(match);
        lost->transform().Find("RetryButton")->gameObject().GetComponent<platform::Button>()->Click();
        Run(0.2);
        EXPECT_EQ(static_cast<bool>(first), !c.plays) << "the match scene loads again only with the fee";
        if (!c.plays) {
            EXPECT_TRUE(match->mUIControllerMultiplayer->NewMatchNotEnoughCoins->activeSelf()) << "the coins popup";
            EXPECT_FALSE(match->mUIControllerMultiplayer->NotEnoughCoins->activeSelf()) << "the rematch's words";
            EXPECT_TRUE(lost->activeSelf()) << "the player stays on the result";
            continue;
        }
        // The new search finds the bot after 31 s and takes the fee then.
        EXPECT_EQ(PreferenceManager::GetCurrentBalance(), 50);
        EXPECT_TRUE(RunUntil([] { return PreferenceManager::GetCurrentBalance() == 0; }, 35));
    }
}

// The online teacher's start is her trap selection: it reports the objective when it opens and
// takes the level down (the gift room's trigger off, the objective text) when it ends, without
// moving the gift box, which only the thief's client places.
TEST_F(ShippedMatchScene, TheOnlineTeachersSelectionReportsTheObjectiveAndPlacesTheLevelOnHerSide) {
    InRoomWithPeer(false);
    ASSERT_EQ(CentralVariables::GAME_MODE, MP_MODE::Neighbor);
    GameObject* giftRoom = Find("MatchSet/GiftRoom");
    ASSERT_NE(giftRoom, nullptr);
    InteractableMultiplayer* gift = match->mLevelDataMultiplayer->mCollectable.at(0).get();
    const Vector3 authored = gift->transform().position();
    Constant::IsGiftBoxAlreadyCollected = true;
    ASSERT_TRUE(RunUntil([&] { return Logged("Multiplayer:Objective"); }, 7)) << "at the end of the versus intro";
    EXPECT_FALSE(Constant::IsGiftBoxAlreadyCollected);
    EXPECT_TRUE(giftRoom->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return CentralVariables::Curr_Mission_State == Mission_State::Started; }, 12));
    EXPECT_FALSE(giftRoom->activeSelf());
    EXPECT_FALSE(CentralVariables::MISSION_OBJECTIVE.empty());
    EXPECT_EQ(gift->transform().position(), authored);
    EXPECT_EQ(CountOf(events(), "Multiplayer:Objective"), 1);
}

// The online teacher watches the thief through his follow camera: the start-up check switches it on
// 5 s in, and it closes in on its clear spot above and behind him, looking at him.
TEST_F(ShippedMatchScene, TheOnlineTeacherWatchesTheThiefThroughHisFollowCamera) {
    InRoomWithPeer(false);
    Launch(false);
    ASSERT_EQ(CentralVariables::GAME_MODE, MP_MODE::Neighbor);
    NetService::Current().PeerSpawns(0, "Multiplayer/Thief", match->spawnPointIntruder[1]->position());
    Run(0.3);
    GameObject* thief = world_->FindWithTag(Constant::TAG::PLAYER);
    ASSERT_NE(thief, nullptr);
    Transform* view = thief->transform().Find("ThiefSecondaryCamera");
    ASSERT_NE(view, nullptr);
    auto* camera = view->gameObject().GetComponent<platform::Camera>();
    auto* follow = view->gameObject().GetComponent<CameraMovement>();
    ASSERT_TRUE(camera && follow);
    EXPECT_FALSE(camera->enabled());

    Run(5.5);
    MultiplayerUIController* screens = match->mUIControllerMultiplayer.get();
    ASSERT_NE(screens, nullptr);
    EXPECT_EQ(screens->ThiefSecondaryCamera.get(), &view->gameObject());
    EXPECT_TRUE(camera->enabled()) << "the start-up check shows the teacher her view of the thief";
    const Vector3 spot = thief->transform().position() + follow->relCameraPos;
    EXPECT_LT(platform::Magnitude(follow->newPos - spot), 1e-3f) << "nothing blocks the spot above and behind him";
    Run(5);
    EXPECT_LT(platform::Magnitude(view->position() - spot), 1.0f) << "the camera closes in on its spot";
    const Vector3 toThief = platform::Normalized(thief->transform().position() - view->position());
    EXPECT_GT(glm::dot(view->rotation() * Vec3::forward, toThief), 0.95f) << "and looks at him";
}

// The player turns the search into a private match on the match screens: the quick room is
// left, the waiting panel stands in for the search (no bot comes), the login makes the unlisted
// named room, the invitation names it, and the friend who joins by name starts the match.
TEST_F(ShippedMatchScene, APrivateMatchFromItsButtonsWaitsForTheInvitedFriend) {
    NetService& net = NetService::Current();
    Enter();
    ASSERT_TRUE(RunUntil([&] { return net.InRoom(); }, 5)) << "the quick search made its room";
    // Shown or hidden, below the match screens.
    auto screen = [&](const std::string& path) -> GameObject& {
        Transform* t = Find("MatchSet/MatchScreens")->transform().Find(path);
        if (!t) throw std::runtime_error("no " + path);
        return t->gameObject();
    };
    auto click = [&](const std::string& path) {
        ASSERT_TRUE(screen(path).activeInHierarchy()) << path;
        screen(path).GetComponent<platform::Button>()->Click();
    };
    click("ConnectingPopup/PrivateMatchButton");
    EXPECT_EQ(CentralVariables::MULTIPLAYER_TYPE, CentralVariables::MP_TYPE::PrivateMatch);
    EXPECT_FALSE(screen("ConnectingPopup").activeSelf());
    EXPECT_TRUE(screen("WaitingPopup").activeSelf());
    Run(1);
    EXPECT_FALSE(net.InRoom()) << "the quick room was left";

    click("WaitingPopup/LoginButton");
    ASSERT_TRUE(RunUntil([&] { return net.InRoom(); }, 5));
    const std::string room = net.room()->name;
    EXPECT_EQ(room, "_PrivateRaceRoom_" + std::to_string(PhotonConnectionManager::GetUnixTimestampNow()));
    EXPECT_FALSE(net.room()->isVisible) << "only an invitation leads there";
    click("WaitingPopup/InviteButton");
    Run(1);
    const auto& sent = platform::net::SocialNetwork::Current().sentRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].data, room);

    Run(35);
    EXPECT_FALSE(Logged("Multiplayer:Connect:BotFound")) << "the friend is waited for";
    EXPECT_EQ(CentralVariables::GAME_MODE, MP_MODE::None);
    net.PeerJoins(0.5, true);
    ASSERT_TRUE(RunUntil([&] { return CentralVariables::GAME_MODE != MP_MODE::None; }, 5));
    EXPECT_EQ(CentralVariables::GAME_MODE, MP_MODE::Theif) << "the room's maker";
    EXPECT_FALSE(screen("WaitingPopup").activeSelf());
    EXPECT_TRUE(screen("ConnectingPopup").activeSelf()) << "the intro plays on it";
    EXPECT_TRUE(RunUntil([&] { return screen("GameModePopup").activeSelf(); }, 8))
        << "the intro led to the objective";
}

}  // namespace
