/*
 * Drives a two-player room from connection callbacks: connecting leads to a random join, a failed
 * join to a new room, and entering a room to a count of its players.
 */
#include "multiplayer/NetworkTestConnector.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/net/NetService.h"

PL_REGISTER(NetworkTestConnector)

using platform::net::NetService;

void NetworkTestConnector::OnEnable() {
    NetworkCallbacks::OnEnable();
    NetService& service = NetService::Current();
    // A room joined earlier may already be full, so the count is taken now instead of waiting for
    // a join callback.
    if (service.InRoom()) StartWhenFull();
    else if (!service.IsConnected()) service.ConnectUsingSettings("5.3.2");
}

void NetworkTestConnector::OnJoinedLobby() { NetService::Current().JoinRandomRoom({}, 2); }
void NetworkTestConnector::OnConnectedToMaster() { NetService::Current().JoinRandomRoom({}, 2); }

void NetworkTestConnector::OnJoinRandomFailed(short code, const std::string& message) {
    (void)code;
    (void)message;
    platform::net::RoomOptions options;
    options.maxPlayers = 2;
    NetService::Current().CreateRoom("", options);
}

void NetworkTestConnector::OnJoinedRoom() { StartWhenFull(); }
void NetworkTestConnector::OnPlayerEnteredRoom(const platform::net::NetPlayer& player) {
    (void)player;
    StartWhenFull();
}

void NetworkTestConnector::StartWhenFull() {
    const platform::net::NetRoom* room = NetService::Current().room();
    // Three callers reach this, so an object already on is left alone. A lone player gives a count
    // of 1, and the next entry asks again.
    if (room && room->playerCount() >= 2 && startWhenFull && !startWhenFull->activeSelf()) startWhenFull->SetActive(true);
}
