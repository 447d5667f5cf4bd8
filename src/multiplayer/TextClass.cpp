/*
 * Ends the network test scene through BackButton, which closes the room connection before it loads
 * the menu.
 */
#include "multiplayer/TextClass.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/net/NetService.h"
#include "platform/ui/Text.h"

PL_REGISTER(TextClass)

void TextClass::BackButton() {
    platform::net::NetService& service = platform::net::NetService::Current();
    if (service.IsConnected()) service.Disconnect();
    // This global outlives the scene, so it is reset before the menu loads.
    CentralVariables::GAME_TYPE = CentralVariables::gType::single;
    SceneManager::LoadScene(Constant::SCENE::MAIN_MENU);
}
