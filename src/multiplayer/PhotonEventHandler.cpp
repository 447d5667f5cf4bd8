/*
 * Fans match notices out to whoever subscribed and sends remote calls through the scene's Spawner
 * object. The events are static, so raisers and listeners share them without holding an instance,
 * and a notice raised before anyone subscribes is lost, not queued.
 */
#include "multiplayer/PhotonEventHandler.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/net/NetworkView.h"

PL_REGISTER(PhotonEventHandler)

void PhotonEventHandler::RaiseMyCallback(const std::string& text) {
    if (myCallback.listenerCount() > 0) myCallback.Invoke(text);
}
void PhotonEventHandler::RaiseMaster(bool isMaster) {
    if (master.listenerCount() > 0) master.Invoke(isMaster);
}
void PhotonEventHandler::RaiseStartGame(bool isLocal) {
    if (startGame.listenerCount() > 0) startGame.Invoke(isLocal);
}
void PhotonEventHandler::RaiseOpponentLeft() {
    if (OpponentLeft.listenerCount() > 0) OpponentLeft.Invoke();
}
void PhotonEventHandler::RaiseConnectionDisconnected() {
    if (ConnectionDisconnected.listenerCount() > 0) ConnectionDisconnected.Invoke();
}

void PhotonEventHandler::Call_RPC(platform::net::NetworkView* view, const std::string& methodname,
                                  platform::net::RpcTarget target, const platform::net::NetArgs& args) {
    (void)view;
    // Looked up on every call, so no view is kept between calls. A missing object and one without
    // a view both leave spawnerView null, and the call is then dropped with a warning.
    GameObject* spawner = platform::World::Current().Find("Spawner");
    auto* spawnerView = spawner ? spawner->GetComponent<platform::net::NetworkView>() : nullptr;
    if (!spawnerView) {
        platform::Log::Warning("Call_RPC " + methodname + ": the scene has no network view named Spawner");
        return;
    }
    spawnerView->RPC(methodname, target, args);
}

// Clears rpcCalbackEvent too; whoever still wants notices must subscribe again afterwards.
void PhotonEventHandler::ResetEvents() {
    myCallback.RemoveAllListeners();
    master.RemoveAllListeners();
    startGame.RemoveAllListeners();
    OpponentLeft.RemoveAllListeners();
    ConnectionDisconnected.RemoveAllListeners();
    rpcCalbackEvent.RemoveAllListeners();
}
