#pragma once

// What a run came to, printed after its timeline: the level played and the variant built, its
// result and the popup its fail screen showed, the coins earned and the balance, the stars collected, the online matches' results, the play time and
// the frames run.

#include <cstdio>
#include <string>
#include <vector>

namespace platform {
class World;
namespace sdk {
struct AnalyticsEvent;
}
}  // namespace platform

class RunSummary {
public:
    /// `balanceBefore`: the store's coin balance when the run began.
    explicit RunSummary(int balanceBefore) : balanceBefore_(balanceBefore) {}

    /// Hears the run's analytics: a level's start, win and failure.
    void OnAnalytics(const platform::sdk::AnalyticsEvent& e, const platform::World& world);
    /// Continue handed the level over: its play time counts from here.
    void OnContinue(const platform::World& world);

    /// Watches the online match's result screens: each one that opens is a match's result; and
    /// the level's fail screen, for the popup it shows.
    void OnFrame(const platform::World& world);

    /// The game quit at unscaled time `now`: the run ends there.
    void OnQuit(double now) { quitAt_ = now; }

    bool levelPlayed() const { return episode_ >= 0; }
    bool matchPlayed() const { return !matches_.empty(); }
    bool quit() const { return quitAt_ >= 0; }
    bool won() const { return result_ == Result::Won; }
    /// The popups the level's fail screen showed as it opened ("none"), empty until it opens.
    const std::string& failPopups() const { return failPopups_; }
    /// The block of lines, for a run that ended at scaled time `now` after `frames` frames;
    /// `balanceAfter` is the store's balance once the run ended.
    void Print(std::FILE* out, double now, int frames, int balanceAfter) const;

private:
    enum class Result { Unfinished, Won, Failed };
    int balanceBefore_;
    int episode_ = -1, level_ = -1;
    /// The template of the variant built; the popups the level's fail screen shows, by name.
    std::string variant_, failPopups_;
    Result result_ = Result::Unfinished;
    int stars_ = 0;
    double playStart_ = -1, playEnd_ = -1;
    double quitAt_ = -1;
    /// The online matches' results, in order ("won, Caught"); the screen shown last frame.
    std::vector<std::string> matches_;
    const void* shownScreen_ = nullptr;
};
