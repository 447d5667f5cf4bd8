#pragma once

// The game's rules as a random player checks them after every frame: what a level holds still,
// what a panel gives back, what is paid and why, how a level ends, that play can go on, where the
// characters stand and that nothing logs an error. They read the world as the player sees it
// (the active objects, the buttons shown and pressable, the HUD, the time scale, the pupil) and
// the game's outputs (the store, the analytics events, the log); the game knows nothing of them.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/sdk/Analytics.h"

namespace platform {
class World;
class GameObject;
class Selectable;
struct InputAction;
}  // namespace platform

namespace explore {

/// One rule seen broken: its short name, when (the run's unscaled time) and what was seen.
struct Break {
    std::string rule;
    double at = 0;
    std::string what;
};

/// The short names, as the break lines give them.
namespace rule {
inline constexpr const char* kHeldStill = "held still";
inline constexpr const char* kGivenBack = "given back";
inline constexpr const char* kPaidForAReason = "paid for a reason";
inline constexpr const char* kOneEnd = "one end";
inline constexpr const char* kAWayOn = "a way on";
inline constexpr const char* kInTheWorld = "in the world";
inline constexpr const char* kNoError = "no error";
inline constexpr const char* kTheEndHoldsEverything = "the end holds everything";
inline constexpr const char* kHerRoutineHolds = "her routine holds";
inline constexpr const char* kTheEndSaysWhy = "the end says why";
inline constexpr const char* kNothingEarnedIsLost = "nothing earned is lost";
inline constexpr const char* kTheWordsAreTheSteps = "the words are the step's";
inline constexpr const char* kNoDeadControl = "no dead control";
inline constexpr const char* kEveryHoldGivesBack = "every hold gives back";
}  // namespace rule
/// Every rule's name, in the order the docs give them.
const std::vector<std::string>& RuleNames();
/// A finding that still waits for the game's mend: a rule, and a part of what its break says
/// (empty for all of the rule's breaks).
struct WaitingFinding {
    const char* rule;
    const char* what;
};
/// The findings reported only when asked for (`explore --all-rules`), so that the set CI runs
/// stays a gate.
const std::vector<WaitingFinding>& RulesWaitingForMends();
bool IsWaitingForMend(const std::string& rule, const std::string& what);
/// Whether the rule books made from now on check those too.
void CheckAllRules(bool all);

/// Shown to the player: active, every canvas above it enabled, no canvas group above it
/// transparent, and taking touches.
bool IsDrawn(const platform::GameObject& object);
/// A button a player can press now: enabled on an active object, interactable, drawn (every
/// canvas above it enabled, no canvas group above it transparent) and taking touches.
bool IsPressable(const platform::Selectable& s);

/// The screen in front of everything else, whose buttons alone a player can reach, or null:
/// the privacy panel, the store, the pause, a level-end screen, the loading screen (the
/// gameplay scene's objective screen is one too). The panels of the HUD (hints, stock tray,
/// rewarded video, energy) leave the pause button beside them, so they cover nothing here.
const platform::GameObject* CoverOf(platform::World& world);
/// The loading screen stands in front of the level (before Continue, or while the next scene
/// loads): the level is not in the player's hands.
bool LoadingShown(platform::World& world);
/// Under `cover` (or anywhere when it is null).
bool Within(const platform::GameObject& object, const platform::GameObject* cover);

/// Whether a press of the button at `path` changes anything within a second (time runs, or what
/// is shown changes), tried in a forked copy of the game that is thrown away after.
bool ProbePress(platform::World& world, const std::string& path);

/// What the level holds the pupil for at the end of a frame, or empty when he is free.
std::string HoldOf(platform::World& world, bool caught);
/// Whether a hold HoldOf named is a stop of time, which a panel stopping time makes.
bool IsStopOfTime(const std::string& hold);

/// Whether a press of the button at `path` does anything within a second: two forked copies of
/// the game play on, one with the press and one without, and what they show, their time, their
/// store, their sounds, their log lines (events and network calls among them) and the social
/// network's calls are compared.
bool PressDoesSomething(platform::World& world, const std::string& path);

/// The rules over one world. Listens to the log (the game's analytics lines among it) and the
/// toasts from construction on; call
/// AfterFrame after every frame and OnAction before each player action is applied. Each rule
/// reports its first break of the run only: later ones are mostly the same fault again.
class RuleBook {
public:
    explicit RuleBook(platform::World& world);
    ~RuleBook();
    RuleBook(const RuleBook&) = delete;
    RuleBook& operator=(const RuleBook&) = delete;

    void AfterFrame();
    void OnAction(const platform::InputAction& action);
    /// The app went to the background or came back (the way-on rule waits for no one then).
    const std::vector<Break>& breaks() const { return breaks_; }
    bool Broke(const std::string& name) const;

    struct Pose {
        platform::Vector3 at{0.0f};
        platform::Quaternion body{1, 0, 0, 0};
        platform::Quaternion look{1, 0, 0, 0};
        /// The thief's last step (its horizontal part): the way he turns toward.
        platform::Vector3 step{0.0f};
        /// Where the bot teacher stands, and how near the two may come before their bodies
        /// meet (none without her).
        platform::Vector3 her{0.0f};
        float reach = 0;
        bool present = false;
    };
    /// The pupil's freedom: what lets him move and turn.
    struct Freedom {
        bool inputAllowed = true, moves = true, turns = true, joystick = true, lookPad = true;
        bool operator==(const Freedom&) const = default;
        std::string Describe() const;
    };
    /// What a panel must give back: the objects shown under the HUD (the panels themselves
    /// left out), the time scale and the pupil's freedom.
    struct Shown {
        std::set<std::string> hud;
        float timeScale = 1;
        Freedom freedom;
        /// His controls are taken up: the thief's avatar takes its controller as it starts, a
        /// frame after the match's start created it.
        bool ready = true;
    };

private:
    void Report(const char* name, const std::string& what);
    void OnScene();
    /// The one he steers: the pupil of a level, the thief's avatar in the match.
    Pose PoseNow() const;
    void HeldStill(const std::string& hold);
    /// Under the first-run privacy panel in a level: time stands, and her with it.
    void HeldUnderThePrivacyPanel(const std::string& hold);
    void GivenBack(const std::string& hold);
    void PaidForAReason();
    void OneEnd();
    void AWayOn();
    void ControlsAway(bool timeRuns);
    void InTheWorld();
    void TheEndHoldsEverything(const std::string& hold);
    void HerRoutineHolds();
    void TheEndSaysWhy();
    void NothingEarnedIsLost();
    /// At a scene change, before the new scene's account begins: what the last one earned is stored.
    void EarnedIsStored();
    void TheWordsAreTheSteps();
    void EveryHoldGivesBack(const std::string& hold);

    Shown ShownNow(const std::set<const platform::GameObject*>& panels) const;
    std::vector<std::pair<const platform::GameObject*, std::string>> Panels() const;
    /// The panels shown now that stop time of their own, outside the HUD's account of panels.
    std::vector<std::pair<const platform::GameObject*, std::string>> TimeStoppers() const;
    /// Breaks when one of `stoppers` still shows and time runs after `name` closed beneath it.
    void TimeHeldOver(const std::string& name,
                      const std::vector<std::pair<const platform::GameObject*, std::string>>& stoppers, float timeScale);
    bool LevelEnded() const;
    /// A button under a panel leaves the level (Retry, Home): its waiting background shows.
    bool Leaving() const;

    platform::World& world_;
    std::vector<Break> breaks_;
    int logListener_ = -1;
    std::size_t scenes_ = 0;

    // held still
    std::string lastHold_;
    Pose lastPose_;
    /// The level as the last frame left it, for the privacy panel's hold.
    struct PanelWatch {
        bool held = false;
        double gameTime = 0;
        std::optional<platform::Vector3> her;
        std::optional<int> countdown;
    };
    PanelWatch lastPanelWatch_;
    bool caught_ = false;
    double caughtAt_ = 0;

    // given back
    struct Opened {
        const platform::GameObject* panel;
        std::string name;
        Shown before;
        std::string hold;
        bool ended;
        bool loading;
        std::size_t scenes;
        /// The player pressed something of the level beside it: what changed may be his doing.
        bool pressedBeside = false;
        /// A step tutorial moved on while it was open: its steps show and hide the HUD themselves.
        bool tutorialMoved = false;
        bool holdChanged = false;
        /// A panel beneath it closed while it stood: what that one gave back comes with its close.
        bool beneathClosed = false;
        /// Game time ran while it was the innermost one open.
        bool timeRan = false;
        /// Every frame time ran under it, it ran slowed below what it was before it opened.
        bool slowed = true;
        /// A panel of the match, under which time runs on by the match's rules.
        bool timeRuns = false;
        /// What its opening hid under the HUD.
        std::set<std::string> putAway;
        /// How many panels that stop time of their own showed as it opened.
        std::size_t stoppers = 0;
    };
    std::vector<Opened> open_;
    /// Panels closed in the last frame under panels that stop time of their own, and those.
    std::vector<std::pair<std::string, std::vector<std::pair<const platform::GameObject*, std::string>>>>
        closedUnderStoppers_;
    /// How many such panels showed as the last frame ended.
    std::size_t lastStoppers_ = 0;
    struct Closing {
        Opened opened;
        Shown beforeClose;
        /// When the level's first delayed call came due as it closed.
        double dueAfter;
        /// A delayed call of the level came due in the frame it closed in.
        bool timerRan;
        /// The level's intro flight had not ended by the frame before it closed.
        bool flightFlying;
        /// The player pressed something in the frame after it closed, before it was judged, or
        /// opened another panel or pressed beside its close in the frame it closed in.
        bool pressedAfter = false;
        /// The level closed it, unpressed, as it put the HUD's buttons away in that frame.
        bool byTheLevel = false;
    };
    /// The paths the player pressed since the last frame ended.
    std::vector<std::string> pressedSinceFrame_;
    /// The player pressed or keyed something before this frame ran.
    bool pressedThisFrame_ = false;
    /// When the first delayed call of the level was due as the last frame ended.
    double nextDue_ = 0;
    /// The step tutorial's current step as the last frame ended; -1 when none runs.
    int lastTutorial_ = -1;
    /// The level's intro camera still flew as the last frame ended.
    bool lastFlightFlying_ = false;
    bool IntroFlightFlying() const;
    /// Her full-screen reaction camera showed as the last frame ended.
    bool lastReaction_ = false;
    std::vector<Closing> closing_;
    void Judge(const Closing& c, const Shown& now, const std::string& hold, bool ended);
    /// Two holds alike but for a stop of time, which is the panels' own doing.
    static bool SameHold(const std::string& a, const std::string& b);
    std::map<const platform::GameObject*, bool> panelShown_;
    std::optional<Shown> lastShown_;

    // paid for a reason
    std::vector<platform::sdk::AnalyticsEvent> frameEvents_;
    std::optional<int> coins_, stars_;
    std::map<std::string, int> paidOnce_;
    std::vector<std::string> frameToasts_;
    int toastListener_ = -1;

    // one end
    std::vector<platform::sdk::ProgressionStatus> ends_;
    double endedAt_ = -1;
    /// A rewarded video paid its watcher this frame.
    bool videoRewarded_ = false;
    int matchPaid_ = 0;

    // a way on
    double stillSince_ = -1;
    double lastGameTime_ = -1;
    std::size_t stillSignature_ = 0;
    bool background_ = false;
    std::function<bool(platform::World&, const std::string&)> probe_;
    double controlsAwaySince_ = -1;

    // in the world
    double offMeshSince_ = -1;

    // her routine holds
    /// Her task and pose as the catch found them; the catch stands until its revive or fail screen.
    bool catchStands_ = false;
    const void* catchTask_ = nullptr;
    int catchPose_ = -1;
    const void* stunTask_ = nullptr;
    bool stunned_ = false;
    /// When her stun began (game time) and where it found her.
    double stunSince_ = -1;
    platform::Vector3 stunAt_{0.0f};
    /// A thrown item that stops her, as the last frame saw it: how long each of its hits holds her,
    /// and the poses and lines that tell a face hit from a body hit.
    struct HitItem {
        const char* kind;
        float face, body;
        std::vector<int> facePoses, bodyPoses;
        std::vector<std::string> faceLines, bodyLines;
        /// Where it was as the frame ended, and how fast it flew.
        platform::Vector3 where, velocity;
    };
    std::map<const void*, HitItem> hitItems_;
    /// The hit that holds her: since when (game time), the least and most time it holds her (the
    /// same unless a hit could not be told face from body), what hit where, and where it found her.
    struct Hit {
        double since;
        float least, most;
        std::string what;
        platform::Vector3 at;
    };
    std::optional<Hit> hit_;
    /// Where the pupil stood through the chase running (game time), and whether she could see him.
    struct Sighting {
        double at;
        platform::Vector3 where;
        bool seen;
    };
    std::vector<Sighting> chaseSightings_;
    double chaseSince_ = -1;
    double chaseAstraySince_ = -1;
    /// Her object was switched off in her chase, which ended its loop.
    bool chaseSwitchedOff_ = false;
    /// The escape's frame and the one after it: she stands at the respawn point it named.
    int escapeFrames_ = 0;
    platform::Vector3 escapePoint_{0.0f};
    bool escapeEither_ = false;
    bool escapeToPoint_ = false;
    platform::Vector3 escapeOther_{0.0f};
    /// Her catch came in this scene, and the fails the level sent.
    bool caughtInScene_ = false;
    int fails_ = 0;

    // the end says why
    /// How the level was lost, as the rule saw it ("a catch", "a found prank"), once it failed.
    std::string lostBy_;
    double failedAtGameTime_ = -1;
    bool failScreenJudged_ = false;
    bool failScreenShown_ = false;

    // nothing earned is lost
    /// A rewarded video's offer as its screen named it: what its reward pays, and the store's
    /// counts it pays into. The ad interface runs the callback of the last show call only.
    struct VideoOffer {
        enum class Pays { Coins, Stars, Drink, Spin, Unlock, Double, Gift };
        Pays pays = Pays::Coins;
        std::string what;
        /// The unlock's tile's episode; `named` is the one its event names (the episode in play).
        int amount = 0, episode = 0, level = 0, named = 0;
        std::size_t scene = 0;
    };
    /// What was earned in this scene and must be in the store once it has changed: each a
    /// description and the check, which says what is missing (empty when stored).
    struct Earned {
        std::string what;
        /// What of it is not in the store, given whether its payment was made in the scene.
        std::function<std::string(bool paid)> missing;
        /// Paid in this scene (the spin ended, the result paid).
        bool kept = false;
        /// When it is judged (the run's unscaled time), if not as the scene changes: a video that
        /// pays after its offer's scene has gone is judged a moment after its reward.
        double judgeAt = -1;
        /// A video's coins, stars, doubled result or spin, paid as its event shows: kept once seen.
        std::optional<VideoOffer::Pays> payment;
        int amount = 0;
    };
    std::optional<VideoOffer> videoOffer_;
    /// The store's counts a video's reward adds to, as the last frame ended.
    struct VideoCounts {
        int drinks = 0, gifts = 0, videosNeeded = 0, open = 0;
    };
    VideoCounts videoCountsBefore_;
    VideoCounts VideoCountsNow(const VideoOffer& offer) const;
    std::string lastPress_;
    void VideoOffers();
    std::vector<Earned> earned_;
    /// What a wheel's prize adds to, as the frame before found it.
    std::string prizeHoldingsBefore_;
    std::optional<int> firstEp1Unlocked_;
    /// The level open in each episode as the scene began.
    std::optional<std::map<int, int>> openAtScene_;

    // the words are the step's
    std::map<const void*, std::string> words_;
    /// The running step (its entry), since when (game time), and what its panel showed since when.
    const void* step_ = nullptr;
    double stepSince_ = 0;
    const void* stepLabel_ = nullptr;
    std::string stepShown_;
    double stepShownSince_ = 0;

    // every hold gives back
    /// The controls shown and his freedom before the first of a run of holds began, and what
    /// was shown the frame before: its end is judged over its frame and the next.
    struct Held {
        std::set<std::string> controls;
        Freedom freedom;
        std::string hold;
        /// The panels shown while it held.
        std::set<const platform::GameObject*> panels;
        /// Those opened in the frame the first hold began.
        std::set<const platform::GameObject*> openedAsItBegan;
    };
    std::optional<Held> held_;
    std::optional<Held> heldEnded_;
    std::set<std::string> lastControls_;
    Freedom lastFreedom_;
    std::set<const platform::GameObject*> lastPanels_;
    /// The open panels he pressed inside this frame, and those he then pressed beside in it
    /// (closed and opened again at once), this frame's and the last's.
    std::set<const platform::GameObject*> pressedIn_, reopened_, lastReopened_;
    /// A hold of this rule's stood as the last frame ended.
    bool lastHeld_ = false;
    std::set<std::string> ControlsShown() const;

    // no dead control
    std::set<std::string> pressTried_;
    std::function<bool(platform::World&, const std::string&)> tryPress_;
};

}  // namespace explore
