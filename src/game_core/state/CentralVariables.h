#pragma once

#include <string>

#include "platform/core/Enum.h"

/// The play type and the state of an online match. Plain static data, not persisted.
class CentralVariables {
public:
    CentralVariables() = delete;

    PL_NESTED_ENUM(gType, single = 0, multi = 1, none = 2)
    PL_NESTED_ENUM(MP_MODE, Theif = 0, Neighbor = 1, None = 2)
    PL_NESTED_ENUM(MP_TYPE, QuickMatch = 0, PrivateMatch = 1, None = 2)
    PL_NESTED_ENUM(MP_TS, ReachRoom = 0, CollectGiftBox = 1, Escape = 2)
    PL_NESTED_ENUM(Mission_State, PreLaunch = 0, Started = 1, TimeUp = 2, Caught = 3, Escaped = 4, Left = 5)

    /// Puts every changeable field back to its initial value (tests and a fresh start).
    static void Reset();

    /// The play type; many rules branch on multi versus single.
    static gType GAME_TYPE;
    static bool SinglePlay() { return GAME_TYPE == gType::single; }
    /// The local player's side in an online match.
    static MP_MODE GAME_MODE;
    /// The match runs against a local bot teacher.
    static bool isLocalMultiplayer;
    static MP_TYPE MULTIPLAYER_TYPE;
    /// Step of the first bot match's guidance.
    static MP_TS Tutorial_Step;
    static Mission_State Curr_Mission_State;
    /// The match entry was paid by a rewarded video: the match charges no fee and clears it.
    static bool WatchRewardedVideoToPlay;
    static std::string MISSION_OBJECTIVE;
    /// Largest age in seconds of a social invitation that is still joined.
    static int FacebookRequestTimeOutValue;

    static constexpr int MaxPlayers = 2;
    static constexpr int MinPlayers = 2;
    /// Seconds of the revive window.
    static constexpr float TIME_REVIVE = 5.0f;
    /// Declared only; the network connection uses its own version text.
    static inline const std::string _gameVersion = "1.1";

    /// Status texts the connection manager passes to its status callback.
    class CallBacks {
    public:
        static std::string NetworkIssue;
        static std::string Connecting;
        static std::string OpponentDisconneted;
        static std::string WaitingForRoom;
        static std::string OpponentFound;
        static std::string RoomJoined;
        static std::string Disconnected;
    };

    // Preference accessors left from an earlier game; nothing calls them. Integers, default 0.
    static int GOLD_SINGLE_PLAYER();
    static void GOLD_SINGLE_PLAYER(int value);
    static int ACCELERATION_UPGRADE_LEVEL();
    static void ACCELERATION_UPGRADE_LEVEL(int value);
    static int HANDLING_UPGRADE_LEVEL();
    static void HANDLING_UPGRADE_LEVEL(int value);
    static int SPEED_UPGRADE_LEVEL();
    static void SPEED_UPGRADE_LEVEL(int value);
    static int IS_CHARACTER_ONE_UNLOCK();
    static void IS_CHARACTER_ONE_UNLOCK(int value);
    static int IS_CHARACTER_TWO_UNLOCK();
    static void IS_CHARACTER_TWO_UNLOCK(int value);
    /// Over "is_first_time".
    static int IS_FIRST_TIME();
    static void IS_FIRST_TIME(int value);
};
