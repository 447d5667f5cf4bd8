/*
 * Plays the NetworkTest scene against a scripted network profile from both ends of the room: as
 * master the local side waits for a second client, as the joining client it sends the calls
 * itself. Open installs the profile, loads the scene and picks out the objects to watch, so a test
 * calls it before stepping the world, which lets connection, spawning and calls happen. The
 * network service and the shared state are global, and teardown drops the world before resetting
 * the multiplayer state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_core/GameCoreFixture.h"
#include "game_core/state/CentralVariables.h"
#include "multiplayer/MultiplayerSubsystem.h"
#include "multiplayer/NetworkTestConnector.h"
#include "multiplayer/TextClass.h"
#include "platform/core/World.h"
#include "platform/net/NetProfile.h"
#include "platform/net/NetService.h"
#include "platform/net/NetworkView.h"
#include "platform/ui/Text.h"

namespace {

using platform::net::NetService;

/// The shipped network test scene over a network profile.
class NetworkTestScene : public GameCoreFixture {
protected:
    // The profile goes in before the world exists, so the scene's connector meets it from its
    // first step. The function returns void because the ASSERT_ macros leave it with a plain
    // return.
    void Open(const platform::net::NetProfile& profile) {
        NetService::Current().SetProfile(profile);
        std::vector<platform::LoadError> errors;
        content_ = platform::Content::Open(PRANKLORE_CONTENT_DIR, errors);
        ASSERT_NE(content_, nullptr);
        world_ = std::make_unique<platform::World>(content_, platform::WorldSettings{});
        ASSERT_TRUE(world_->LoadSceneNow("NetworkTest"));
        texts = world_->FindObjectOfType<TextClass>();
        ASSERT_NE(texts, nullptr);
        auto* connector = world_->FindObjectOfType<NetworkTestConnector>();
        ASSERT_NE(connector, nullptr);
        spawner = connector->startWhenFull;
        ASSERT_TRUE(spawner);
    }
    void TearDown() override {
        world_.reset();
        ResetMultiplayerState();
        GameCoreFixture::TearDown();
    }
    // An unset widget gives a readable mismatch instead of a null access.
    std::string Shown(const Ref<platform::Text>& t) const { return t ? t->text : "<none>"; }
    std::shared_ptr<platform::Content> content_;
    std::unique_ptr<platform::World> world_;
    TextClass* texts = nullptr;
    /// Off until the room is full.
    Ref<GameObject> spawner;
};

TEST_F(NetworkTestScene, TheMasterHearsTheOtherClientsFourValuesAndCountsDown) {
    std::vector<platform::LoadError> errors;
    auto profile = platform::net::NetProfile::Load(std::string(PRANKLORE_CONTENT_DIR) + "/network/peer_joins.json", errors);
    ASSERT_TRUE(profile);
    Open(*profile);
    // Alone at 3.5 s, joined by 5 s: the peer from the profile arrives in between, and the spawner
    // is then switched on.
    world_->Step(3.5f);
    EXPECT_FALSE(spawner->activeSelf()) << "alone in the room, nothing starts";
    world_->Step(1.5f);
    ASSERT_TRUE(spawner->activeSelf());
    EXPECT_NE(world_->Find("MasterCube(Clone)"), nullptr);
    // One entry, since the other client's cube comes in from the network and is not something this
    // side sent.
    ASSERT_EQ(NetService::Current().sentInstantiations().size(), 1u);
    EXPECT_EQ(NetService::Current().sentInstantiations()[0].templateName, "NetworkTest/MasterCube");
    EXPECT_EQ(NetService::Current().sentInstantiations()[0].position, platform::Vector3(-2, 0.5f, 0))
        << "at the template's own position";
    world_->Step(2);
    EXPECT_NE(world_->Find("ClientCube(Clone)"), nullptr) << "the other client's cube appears here";
    EXPECT_EQ(Shown(texts->statusText), "Master");
    EXPECT_EQ(Shown(texts->StringText), "String Via RPC is : Prank");
    EXPECT_EQ(Shown(texts->numberText), "Integer Via RPC is : 10");
    EXPECT_EQ(Shown(texts->floatText), "Float Via RPC is : 15");
    EXPECT_EQ(Shown(texts->boolText), "Bool Via RPC is : True");
    world_->Step(10);
    EXPECT_EQ(Shown(texts->counterText), "0");
}

TEST_F(NetworkTestScene, TheOtherClientSendsItsCallsThroughTheSpawner) {
    platform::net::NetProfile profile;
    platform::net::PeerPlan host;
    // The scripted peer hosts the room, so this side joins it and is not the master.
    host.hostsRoom = "HostRoom";
    profile.peer = host;
    Open(profile);
    world_->Step(3);
    ASSERT_TRUE(NetService::Current().InRoom());
    EXPECT_FALSE(NetService::Current().IsMasterClient());
    std::vector<std::string> methods;
    for (const auto& rpc : NetService::Current().sentRpcs()) {
        methods.push_back(rpc.method);
        EXPECT_EQ(rpc.viewId, 1) << "the view of the object named Spawner";
        EXPECT_EQ(rpc.target, platform::net::RpcTarget::AllViaServer);
    }
    // Comparing whole lists pins the order of the three calls and rules out repeats.
    EXPECT_EQ(methods, (std::vector<std::string>{"StartCounting", "Names", "SendData"}));
    EXPECT_EQ(Shown(texts->statusText), "Client") << "the calls come back through the server";
    EXPECT_EQ(Shown(texts->boolText), "Bool Via RPC is : True");
    world_->Step(10);
    EXPECT_EQ(Shown(texts->counterText), "0");
}

TEST_F(NetworkTestScene, BackLeavesTheNetworkForTheMenu) {
    platform::net::NetProfile profile;
    Open(profile);
    world_->Step(2);
    ASSERT_TRUE(NetService::Current().IsConnected());
    // Set away from single, so the check below proves that BackButton resets it.
    CentralVariables::GAME_TYPE = CentralVariables::gType::multi;
    texts->BackButton();
    // texts belongs to the scene being left, so the checks after this step read the service, the
    // statics and the world.
    world_->Step(0.5f);
    EXPECT_FALSE(NetService::Current().IsConnected());
    EXPECT_EQ(CentralVariables::GAME_TYPE, CentralVariables::gType::single);
    EXPECT_EQ(world_->activeScene(), "Menu");
}

}  // namespace
