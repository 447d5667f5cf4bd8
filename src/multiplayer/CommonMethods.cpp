/*
 * Sends the match's remote calls and words its results, both depending on the shared state in
 * CentralVariables. Call_RPC returns nothing, so a call that could not be sent shows up only as a
 * warning in the log.
 */
#include "multiplayer/CommonMethods.h"

#include "platform/Engine.h"
#include "platform/net/NetworkView.h"

void CommonMethods::Log(const std::string& msg) { platform::Log::Debug(msg); }

void CommonMethods::Call_RPC(platform::net::NetworkView* view, const std::string& methodname,
                             platform::net::RpcTarget target, const platform::net::NetArgs& args) {
    // Tested before the view, so a local match without network views drops its calls without a
    // warning.
    if (CentralVariables::isLocalMultiplayer) return;
    if (!view) {
        platform::Log::Warning("CommonMethods: no network view to send \"" + methodname + "\"");
        return;
    }
    // A refused send is logged and not retried.
    if (!view->RPC(methodname, target, args))
        platform::Log::Warning("CommonMethods: \"" + methodname + "\" not sent (not in a room)");
}

std::string CommonMethods::GetResultStringForStatus(CentralVariables::MP_MODE pWinner,
                                                    CentralVariables::Mission_State pMissionStats) {
    using State = CentralVariables::Mission_State;
    // Comparing the winner with the local role lets both clients pass the same arguments: for
    // Caught with Neighbor as winner, the neighbour's client reads "You have caught the player"
    // and the thief's "You have been caught".
    const bool won = pWinner == CentralVariables::GAME_MODE;
    switch (pMissionStats) {
        case State::TimeUp:
            return "Your time is up. Try to hurry next time.";
        case State::Caught:
            return won ? "You have caught the player. Good Job!"
                       : "You have been caught by Vexa. Better luck next time.";
        case State::Escaped:
            return won ? "Congrats! You have successfully stolen the item."
                       : "The intruder has stolen from your house and has escape.";
        case State::Left:
            return won ? "Your Opponent could not beat you and left."
                       : "You lost the match due to slow internet connection.";
        default:
            return {};
    }
}
