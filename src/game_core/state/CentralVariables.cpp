/*
 * Holds the match state as static fields and offers integer accessors over the preference store.
 * The state comes from one macro table that is expanded twice, into the definitions and into the
 * assignments of Reset, so both give a field the same value. The accessors share none of that
 * state: each call goes to the current store, and Reset leaves the stored numbers alone.
 */
#include "game_core/state/CentralVariables.h"

#include "platform/Engine.h"
#include "platform/storage/PreferenceStore.h"

// Every changeable field with its initial value, once: the definitions and Reset both expand it.
#define PL_CENTRAL_STATE(X)                                              \
    X(CentralVariables::gType, GAME_TYPE, gType::none)                   \
    X(CentralVariables::MP_MODE, GAME_MODE, MP_MODE::None)               \
    X(bool, isLocalMultiplayer, false)                                   \
    X(CentralVariables::MP_TYPE, MULTIPLAYER_TYPE, MP_TYPE::None)        \
    X(CentralVariables::MP_TS, Tutorial_Step, MP_TS::ReachRoom)          \
    X(CentralVariables::Mission_State, Curr_Mission_State, Mission_State::PreLaunch) \
    X(bool, WatchRewardedVideoToPlay, false)                             \
    X(std::string, MISSION_OBJECTIVE, "")                                \
    X(int, FacebookRequestTimeOutValue, 180)                             \
    X(std::string, CallBacks::NetworkIssue, "")                          \
    X(std::string, CallBacks::Connecting, "")                            \
    X(std::string, CallBacks::OpponentDisconneted, "")                   \
    X(std::string, CallBacks::WaitingForRoom, "")                        \
    X(std::string, CallBacks::OpponentFound, "")                         \
    X(std::string, CallBacks::RoomJoined, "")                            \
    X(std::string, CallBacks::Disconnected, "")

// The qualified name puts the initial value in class scope, so gType::none resolves there without
// the CentralVariables prefix that the type in front needs.
#define PL_DEFINE(type, name, initial) type CentralVariables::name = initial;
#define PL_RESET(type, name, initial) CentralVariables::name = initial;

PL_CENTRAL_STATE(PL_DEFINE)

void CentralVariables::Reset() { PL_CENTRAL_STATE(PL_RESET) }

#undef PL_DEFINE
#undef PL_RESET
#undef PL_CENTRAL_STATE

// One use yields a getter and a setter overloaded on the same name; an unset key reads 0. The key
// is given apart from the name, so renaming an accessor keeps its saved value.
#define PL_INT_PREFERENCE(name, key)                                                             \
    int CentralVariables::name() { return platform::PreferenceStore::Current().GetInt(key, 0); } \
    void CentralVariables::name(int value) { platform::PreferenceStore::Current().SetInt(key, value); }

PL_INT_PREFERENCE(GOLD_SINGLE_PLAYER, "GOLD_SINGLE_PLAYER")
PL_INT_PREFERENCE(ACCELERATION_UPGRADE_LEVEL, "ACCELERATION_UPGRADE_LEVEL")
PL_INT_PREFERENCE(HANDLING_UPGRADE_LEVEL, "HANDLING_UPGRADE_LEVEL")
PL_INT_PREFERENCE(SPEED_UPGRADE_LEVEL, "SPEED_UPGRADE_LEVEL")
PL_INT_PREFERENCE(IS_CHARACTER_ONE_UNLOCK, "IS_CHARACTER_ONE_UNLOCK")
PL_INT_PREFERENCE(IS_CHARACTER_TWO_UNLOCK, "IS_CHARACTER_TWO_UNLOCK")
PL_INT_PREFERENCE(IS_FIRST_TIME, "is_first_time")

#undef PL_INT_PREFERENCE
