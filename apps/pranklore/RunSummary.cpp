/*
 * Collects the facts of a run while it goes on and prints them as one block at the end.
 * Progression events open and settle the account of a level, the per-frame watch picks up fail
 * popups and match screens, and Continue starts the play time. OnContinue has to come after the
 * Start it belongs to, because Start clears both times. Match results and the opening balance
 * outlast a new Start, so they cover the whole run. A negative time or episode means it has not
 * happened yet.
 */
#include "RunSummary.h"

#include "game_core/level/GameManager.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/screens/LevelFail.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/core/World.h"
#include "platform/sdk/Analytics.h"

using platform::sdk::AnalyticsEventKind;
using platform::sdk::ProgressionStatus;

void RunSummary::OnAnalytics(const platform::sdk::AnalyticsEvent& e, const platform::World& world) {
    if (e.kind != AnalyticsEventKind::Progression) return;
    if (e.status == ProgressionStatus::Start) {
        // A level entered again (Retry, Next) starts a new account.
        episode_ = Constant::currentEpisode;
        level_ = Constant::CurrLevel;
        GameManager* hub = GameManager::Instance.get();
        variant_ = hub && hub->levelSpawner ? hub->levelSpawner->BuiltVariantName() : "";
        failPopups_.clear();
        result_ = Result::Unfinished;
        stars_ = 0;
        playStart_ = playEnd_ = -1;
    } else if ((e.status == ProgressionStatus::Complete || e.status == ProgressionStatus::Fail) &&
               result_ == Result::Unfinished && levelPlayed()) {
        // Only the first Complete or Fail after a Start gets here. Once the result is set, later
        // events leave it, the end time and the stars alone.
        result_ = e.status == ProgressionStatus::Complete ? Result::Won : Result::Failed;
        playEnd_ = world.time();
        if (GameManager* hub = GameManager::Instance.get()) stars_ = hub->STARS();
    }
}

void RunSummary::OnFrame(const platform::World& world) {
    // The fail screen shows its popup as it opens; what it shows then is its reason.
    if (levelPlayed() && failPopups_.empty())
        if (const LevelFail* fail = world.FindObjectOfType<LevelFail>()) {
            std::string shown;
            for (const GameObject* popup : {fail->prankFailPopup.get(), fail->prankDetectedPopup.get()})
                if (popup && popup->activeInHierarchy()) shown += (shown.empty() ? "" : ", ") + popup->name();
            // "none" is not empty, so it also ends the search: the popups are sampled once, on the
            // first frame that finds the fail screen, until the next Start empties the string.
            failPopups_ = shown.empty() ? "none" : shown;
        }
    GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get();
    MultiplayerUIController* screens = match ? match->mUIControllerMultiplayer.get() : nullptr;
    const void* shown = nullptr;
    const char* result = nullptr;
    if (screens) {
        const std::pair<GameObject*, const char*> all[] = {{screens->LevelWinScreen.get(), "won"},
                                                           {screens->LevelFailScreen.get(), "lost"},
                                                           {screens->LevelDrawScreen.get(), "draw"}};
        // Were several screens active at once, the last one in the list would count.
        for (const auto& [screen, name] : all)
            if (screen && screen->activeInHierarchy()) {
                shown = screen;
                result = name;
            }
    }
    if (shown && shown != shownScreen_)
        matches_.push_back(std::string(result) + ", " + platform::EnumName(CentralVariables::Curr_Mission_State) +
                           (CentralVariables::isLocalMultiplayer ? ", against the bot" : ", online as ") +
                           (CentralVariables::isLocalMultiplayer ? "" : platform::EnumName(CentralVariables::GAME_MODE)));
    // Stored on each frame, null included. A win screen that stays up for 100 frames gives one
    // match entry, and one that closes and opens again gives a second.
    shownScreen_ = shown;
}

void RunSummary::OnContinue(const platform::World& world) {
    // Only the first Continue since the last Start counts.
    if (playStart_ < 0) playStart_ = world.time();
}

void RunSummary::Print(std::FILE* out, double now, int frames, int balanceAfter) const {
    const char* result = result_ == Result::Won ? "won" : result_ == Result::Failed ? "failed" : "unfinished";
    // A time that was never set is replaced by now. With play started at 3.5, no result and now at
    // 10, the play time is 6.50 s. With no Continue, start is now and the time prints as 0.00.
    const double start = playStart_ < 0 ? now : playStart_;
    const double end = playEnd_ < 0 ? now : playEnd_;
    std::fprintf(out, "\nsummary\n");
    if (levelPlayed()) std::fprintf(out, "  level      episode %d level %d\n", episode_, level_);
    else std::fprintf(out, "  level      none\n");
    if (!variant_.empty()) std::fprintf(out, "  variant    %s\n", variant_.c_str());
    std::fprintf(out, "  result     %s\n", result);
    if (!failPopups_.empty()) std::fprintf(out, "  popup      %s\n", failPopups_.c_str());
    // The sign is always printed: 120 coins before and 150 after give "+30, balance 150".
    std::fprintf(out, "  coins      %+d, balance %d\n", balanceAfter - balanceBefore_, balanceAfter);
    std::fprintf(out, "  stars      %d\n", stars_);
    for (const std::string& m : matches_) std::fprintf(out, "  match      %s\n", m.c_str());
    std::fprintf(out, "  play time  %.2f s\n", end > start ? end - start : 0.0);
    std::fprintf(out, "  frames     %d\n", frames);
    if (quit()) std::fprintf(out, "  ended      the game quit at %.3f s\n", quitAt_);
}
