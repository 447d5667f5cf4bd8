#include "explore/Rules.h"

#include "explore/QuietPresses.h"
#include "explore/RulesSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

#include "game_core/hud/HUD.h"
#include "game_core/hud/PauseScreen.h"
#include "game_core/hud/Toast.h"
#include "game_core/loading/LoadingScreen.h"
#include "services/GDPRPanelHandler.h"
#include "teaser/TeaserModeTutorial.h"
#include "teaser/TeaserModeUIController.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "game_core/level/LevelData.h"
#include "game_core/hints/Assistant.h"
#include "game_core/hints/HintManager.h"
#include "game_core/screens/LevelBasedUI.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "menus/StoreMenu.h"
#include "menus/wheel/FortuneWheel.h"
#include "menus/store/GetFreeCoins.h"
#include "multiplayer/CameraFollowExampleMultiplayer.h"
#include "game_core/tutorials/TutorialPanel.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/ConnectingPopupTextHandling.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/net/NetService.h"
#include "platform/net/SocialNetwork.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/CanvasGroup.h"
#include "player/inventory/GameplayStockInventory.h"
#include "player/items/InteractableItem.h"
#include "player/items/InteractionWithView.h"
#include "player/placers/ItemPlacer.h"
#include "player/pupil/CameraFollowExample.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerCheck.h"
#include "player/pupil/PlayerController.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"

using platform::GameObject;
using platform::World;

namespace explore {

bool IsShown(const GameObject* o) { return o && o->activeInHierarchy(); }

HUD* LevelHud() {
    GameManager* hub = GameManager::Instance.get();
    if (!hub || !hub->mhud || !CentralVariables::SinglePlay()) return nullptr;
    return hub->mhud.get();
}

/// His crosshair rests on an item whose tooltip stands for it (a prop, a collectable, a placer).
bool TooltipUnderCrosshair() {
    const PlayerController* pupil = level_hub::Player();
    const InteractionWithView* view = pupil ? pupil->interactionWithView() : nullptr;
    if (!view) return false;
    auto hasTip = [](const Pranklore_5::InteractableItem* item) { return item && item->hasToolTip && !item->toolTipTex.empty(); };
    const Pranklore_5::InteractableItem* item = view->currentlyDetectedItem.get();
    return (item && item->isDetected && hasTip(item)) || hasTip(view->itemPlacer.get());
}

GameManagerMultiplayer* Match() {
    GameManagerMultiplayer* match = GameManagerMultiplayer::Instance.get();
    if (!match || CentralVariables::SinglePlay() || !match->gameObject().activeInHierarchy() ||
        !match->mUIControllerMultiplayer)
        return nullptr;
    return match;
}

std::vector<const GameObject*> MatchEndScreens(World& world, const GameManagerMultiplayer& match) {
    const MultiplayerUIController& ui = *match.mUIControllerMultiplayer;
    const auto* coins = world.FindObjectOfType<GetFreeCoins>();
    return {ui.LevelWinScreen.get(),
            ui.LevelFailScreen.get(),
            ui.LevelDrawScreen.get(),
            ui.ReplayConfirmationPopup.get(),
            ui.ResponsePopup.get(),
            ui.NotEnoughCoins.get(),
            ui.NewMatchNotEnoughCoins.get(),
            ui.OpponentLeftPopup.get(),
            ui.ErrorPopup.get(),
            ui.InternetNotAvailablePopup.get(),
            ui.waitingPopup.get(),
            ui.ConnectingMultiplayerPopup.get(),
            ui.Cinematic.get(),
            coins ? &coins->gameObject() : nullptr};
}

std::vector<const platform::Selectable*> MatchPressables(const GameManagerMultiplayer& match) {
    std::vector<const platform::Selectable*> out;
    auto add = [&](const GameObject* root) {
        if (!IsShown(root)) return;
        for (auto* b : root->GetComponentsInChildren<platform::Button>())
            if (IsPressable(*b)) out.push_back(b);
        for (auto* t : root->GetComponentsInChildren<platform::Toggle>())
            if (IsPressable(*t)) out.push_back(t);
    };
    add(&match.mUIControllerMultiplayer->gameObject());
    if (const GameManager* hub = GameManager::Instance.get(); hub && hub->mhud) add(&hub->mhud->gameObject());
    return out;
}

std::vector<const GameObject*> MatchTouchControls() {
    std::vector<const GameObject*> out;
    const GameManager* hub = GameManager::Instance.get();
    const HUD* hud = hub ? hub->mhud.get() : nullptr;
    if (!hud) return out;
    if (const platform::Joystick* stick = hud->joystickControl.get();
        stick && stick->isActiveAndEnabled() && IsDrawn(stick->gameObject()))
        out.push_back(&stick->gameObject());
    if (const platform::TouchPad* pad = hud->touchControls.get();
        pad && pad->isActiveAndEnabled() && IsDrawn(pad->gameObject()))
        out.push_back(&pad->gameObject());
    return out;
}

namespace {

constexpr const char* kCoinCurrency = "金币";
constexpr const char* kStarCurrency = "Stars";
constexpr double kStillLimit = 10.0;

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}

/// Debug and error lines the game writes at error level while nothing is wrong: the item steps'
/// trace lines, which the older interactables log as errors, and the fixed items' leftover
/// line at each use.
bool IsTraceLine(const std::string& text) {
    static const char* const kTraceLines[] = {"Applied On: ", "Setting Rotation", "Add Drop Force",
                                              "Use On interacation ", "Start Clock"};
    for (const char* t : kTraceLines)
        if (text.find(t) != std::string::npos) return true;
    return false;
}

void Walk(const platform::Transform& t, const std::function<bool(const GameObject&)>& visit) {
    for (const platform::Transform* c : t.children()) {
        const GameObject& o = c->gameObject();
        if (!o.activeInHierarchy()) continue;
        if (visit(o)) Walk(*c, visit);
    }
}

}  // namespace

bool IsDrawn(const GameObject& object) {
    if (!object.activeInHierarchy() ||
        !platform::CanvasGroup::GroupsAllow(object, &platform::CanvasGroup::blocksRaycasts))
        return false;
    for (const platform::Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (const auto* canvas = o.GetComponent<platform::Canvas>(); canvas && !canvas->enabled()) return false;
        if (const auto* group = o.GetComponent<platform::CanvasGroup>(); group && group->enabled() && group->alpha() <= 0)
            return false;
    }
    return true;
}

bool LoadingShown(World& world) {
    for (const LoadingScreen* l : world.FindObjectsOfType<LoadingScreen>())
        if (l->isActiveAndEnabled()) return true;
    return false;
}

namespace {
/// The first-run privacy panel, while it stands awaiting its answer.
const GameObject* PrivacyPanelShown(World& world) {
    const auto* consent = world.FindObjectOfType<GDPRPanelHandler>();
    return consent && IsShown(consent->GDPR_Panel.get()) ? consent->GDPR_Panel.get() : nullptr;
}
}  // namespace

const GameObject* CoverOf(World& world) {
    if (const GameObject* consent = PrivacyPanelShown(world)) return consent;
    if (const StoreMenu* store = world.FindObjectOfType<StoreMenu>(); store && IsShown(store->storeTabsMenu.get()))
        return store->storeTabsMenu.get();
    // The teaser's time-over and go-back popups open over the fortune wheel, which stands over
    // the screen it opens from.
    if (const auto* teaser = world.FindObjectOfType<TeaserModeUIController>())
        for (const GameObject* popup : {teaser->timeOverPopup.get(), teaser->goBackConfirmationpopup.get()})
            if (IsShown(popup)) return popup;
    if (const auto* wheel = world.FindObjectOfType<FortuneWheel>(); wheel && IsShown(wheel->fortuneWheelPopup.get()))
        return wheel->fortuneWheelPopup.get();
    if (const GameManagerMultiplayer* match = Match()) {
        const MultiplayerUIController& ui = *match->mUIControllerMultiplayer;
        // In front first: a popup stands before the screen it opens over. The start hint, the
        // objective reminder, the start-up error and the escape caution lie over play instead.
        const GetFreeCoins* freeCoins = world.FindObjectOfType<GetFreeCoins>();
        for (const GameObject* screen :
             {freeCoins ? &freeCoins->gameObject() : nullptr, ui.ResponsePopup.get(), ui.NotEnoughCoins.get(), ui.NewMatchNotEnoughCoins.get(),
              ui.ReplayConfirmationPopup.get(), ui.InternetNotAvailablePopup.get(), ui.PauseScreenMultiplayer.get(),
              ui.LevelWinScreen.get(), ui.LevelFailScreen.get(), ui.LevelDrawScreen.get(), ui.selectTrapPopup.get(),
              ui.gameModePopup.get(), ui.ObjectivePopup.get(), ui.waitingPopup.get(), ui.ConnectingMultiplayerPopup.get()})
            if (IsShown(screen)) return screen;
    }
    if (HUD* hud = LevelHud()) {
        if (IsShown(hud->PauseScreen.get())) return hud->PauseScreen.get();
        for (const GameObject* canvas : {hud->levelFailedParentCanvas.get(), hud->levelCompleteParentCanvas.get()}) {
            if (!IsShown(canvas)) continue;
            const auto& children = canvas->transform().children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                if ((*it)->gameObject().activeInHierarchy()) return &(*it)->gameObject();
        }
    }
    for (const LoadingScreen* l : world.FindObjectsOfType<LoadingScreen>())
        if (l->isActiveAndEnabled()) return &l->gameObject();
    // The teaser's first-visit tutorial lies over its tray: only its step's button is there.
    if (const auto* tutorial = world.FindObjectOfType<TeaserModeTutorial>()) return &tutorial->gameObject();
    return nullptr;
}

bool Within(const GameObject& object, const GameObject* cover) {
    if (!cover) return true;
    for (const platform::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == cover) return true;
    return false;
}

bool IsPressable(const platform::Selectable& s) { return s.IsActive() && s.IsInteractable() && IsDrawn(s.gameObject()); }

namespace {
bool gAllRules = false;
}  // namespace

const std::vector<WaitingFinding>& RulesWaitingForMends() {
    static const std::vector<WaitingFinding> waiting{};
    return waiting;
}

bool IsWaitingForMend(const std::string& rule, const std::string& what) {
    for (const WaitingFinding& w : RulesWaitingForMends())
        if (rule == w.rule && what.find(w.what) != std::string::npos) return true;
    return false;
}

void CheckAllRules(bool all) { gAllRules = all; }

const std::vector<std::string>& RuleNames() {
    static const std::vector<std::string> names{rule::kHeldStill, rule::kGivenBack, rule::kPaidForAReason,
                                                rule::kOneEnd,     rule::kAWayOn,    rule::kInTheWorld,
                                                rule::kNoError,    rule::kTheEndHoldsEverything,
                                                rule::kHerRoutineHolds, rule::kTheEndSaysWhy,
                                                rule::kNothingEarnedIsLost, rule::kTheWordsAreTheSteps,
                                                rule::kNoDeadControl, rule::kEveryHoldGivesBack};
    return names;
}

namespace {

/// What the match holds its player for. Its pause freezes only his controls: the match's time
/// runs on under it, the timer and the bot too.
std::string MatchHoldOf(World& world, const GameManagerMultiplayer& match, bool caught) {
    const MultiplayerUIController& ui = *match.mUIControllerMultiplayer;
    for (const GameObject* screen : {ui.LevelWinScreen.get(), ui.LevelFailScreen.get(), ui.LevelDrawScreen.get(),
                                     ui.Cinematic.get()})
        if (IsShown(screen)) return "the match's result";
    if (match.isLevelComplete) return "the match's result";
    // The bot's catch: the result follows 4 s later.
    if (caught) return "the catch";
    if (IsShown(ui.ConnectingMultiplayerPopup.get())) {
        const auto* popup = ui.ConnectingMultiplayerPopup->GetComponent<ConnectingPopupTextHandling>();
        return popup && IsShown(popup->StartingCounter.get()) ? "the versus intro" : "the matchmaking";
    }
    if (IsShown(ui.gameModePopup.get()) || IsShown(ui.ObjectivePopup.get())) return "the objective popup";
    if (IsShown(ui.selectTrapPopup.get())) return "the trap selection";
    if (IsShown(ui.PauseScreenMultiplayer.get())) return "the match pause";
    if (world.timeScale() == 0) return "a stop of time";
    return "";
}

}  // namespace

bool IsStopOfTime(const std::string& hold) { return hold.rfind("a stop of time", 0) == 0; }

const char* const kPrivacyPanelHold = "the privacy panel";

std::string HoldOf(World& world, bool caught) {
    if (LoadingShown(world)) return "";
    if (const GameManagerMultiplayer* match = Match()) return MatchHoldOf(world, *match, caught);
    HUD* hud = LevelHud();
    if (!hud) return "";
    GameManager* hub = GameManager::Instance.get();
    // The first-run privacy panel over a level entered straight away stands in front of all of
    // it and holds the game until it is answered, whatever time does under it.
    if (PrivacyPanelShown(world)) return kPrivacyPanelHold;
    if (hud->isLevelCompleted) return "the level's win";
    // A failed level holds him once its screen shows: the fail itself, like a hazard's fall
    // before it (2.5 s to the screen), stops neither his walking nor his look, as the level-end
    // and the hazard rules have it.
    if (hud->isLevelFailed && IsShown(hud->levelFailScreenCopy.get())) return "the level's fail screen";
    if (caught) return "the catch";
    // Her own navigator: a level's intro camera flies on a navigator of the same kind.
    const WayPointMovement* navigator =
        hub->neighbourController ? hub->neighbourController->wayPointMovement.get() : hub->wayPointMovement.get();
    if (navigator && navigator->isCameraEnlarged) return "her cutaway";
    if (hub->currentLevelBasedUI && IsShown(&hub->currentLevelBasedUI->gameObject()))
        return "the overlay " + hub->currentLevelBasedUI->gameObject().name();
    if (world.timeScale() == 0) {
        // Named after what shows, so a break says which screen stopped time.
        const std::pair<const GameObject*, const char*> screens[] = {
            {hud->PauseScreen.get(), "the pause"},
            {hud->rewardedPanel.get(), "the rewarded video panel"},
            {hud->energyRefillPanelOnRad.get(), "the energy refill panel"},
            {hud->energyRefillPanelOnCoins.get(), "the energy refill panel"},
            {hud->StunGunTutorial.get(), "the stun gun tutorial"},
            {hud->doorOpenButton.get(), "the door tutorial"}};
        for (const auto& [screen, name] : screens)
            if (IsShown(screen)) return std::string("a stop of time (") + name + ")";
        if (const StoreMenu* store = world.FindObjectOfType<StoreMenu>(); store && IsShown(store->storeTabsMenu.get()))
            return "a stop of time (the store)";
        return "a stop of time";
    }
    return "";
}

std::string RuleBook::Freedom::Describe() const {
    std::string out;
    auto add = [&](bool b, const char* what) { out += std::string(out.empty() ? "" : ", ") + what + (b ? " on" : " off"); };
    add(inputAllowed, "input");
    add(moves, "walking");
    add(turns, "turning");
    add(joystick, "joystick");
    add(lookPad, "look pad");
    return out;
}

namespace {

/// The event a debug line of the game's analytics helpers reports, if it is one. They write the
/// line before the analytics client hears of it, and a player who declined the privacy question
/// has the client switched off: the lines are what the game sent either way.
std::optional<platform::sdk::AnalyticsEvent> EventOfLine(const std::string& text) {
    using namespace platform::sdk;
    AnalyticsEvent e;
    if (text.rfind("event Is:: ", 0) == 0) {
        e.kind = AnalyticsEventKind::Design;
        e.eventId = text.substr(11);
        return e;
    }
    if (text.rfind("resource:: ", 0) == 0) {
        const std::string rest = text.substr(11);
        const std::size_t flowEnd = rest.find("::");
        if (flowEnd == std::string::npos) return std::nullopt;
        e.kind = AnalyticsEventKind::Resource;
        e.flow = rest.substr(0, flowEnd) == "Sink" ? ResourceFlow::Sink : ResourceFlow::Source;
        std::vector<std::string> parts;
        std::size_t at = flowEnd + 2;
        for (int i = 0; i < 3; ++i) {
            const std::size_t colon = rest.find(':', at);
            if (colon == std::string::npos) return std::nullopt;
            parts.push_back(rest.substr(at, colon - at));
            at = colon + 1;
        }
        e.currency = parts[0];
        e.amount = std::strtof(parts[1].c_str(), nullptr);
        e.itemType = parts[2];
        e.itemId = rest.substr(at);
        return e;
    }
    if (text.rfind("Prog:: ", 0) == 0) {
        e.kind = AnalyticsEventKind::Progression;
        const std::string status = text.substr(7, text.find(':', 7) - 7);
        e.status = status == "Complete" ? ProgressionStatus::Complete
                   : status == "Fail"   ? ProgressionStatus::Fail
                   : status == "Start"  ? ProgressionStatus::Start
                                        : ProgressionStatus::Undefined;
        return e;
    }
    return std::nullopt;
}

}  // namespace

RuleBook::RuleBook(World& world) : world_(world), probe_(ProbePress), tryPress_(PressDoesSomething) {
    logListener_ = platform::Log::AddListener([this](const platform::LogLine& l) {
        if (l.level == platform::LogLevel::Debug) {
            if (auto e = EventOfLine(l.text)) frameEvents_.push_back(std::move(*e));
            if (l.text == "QX >> give reward to user after watching rAd") videoRewarded_ = true;
            return;
        }
        if (l.level != platform::LogLevel::Error) return;
        // The player's own misses (a press on an object that went away) are the explorer's, not the game's.
        if (l.text.rfind("Input script: ", 0) == 0) return;
        if (IsTraceLine(l.text)) return;
        Report(rule::kNoError, "error line: " + l.text);
    });
    toastListener_ = Toast::shown.AddListener([this](std::string message) { frameToasts_.push_back(std::move(message)); });
}

RuleBook::~RuleBook() {
    platform::Log::RemoveListener(logListener_);
    Toast::shown.RemoveListener(toastListener_);
}

bool RuleBook::Broke(const std::string& name) const {
    for (const Break& b : breaks_)
        if (b.rule == name) return true;
    return false;
}

void RuleBook::Report(const char* name, const std::string& what) {
    if (Broke(name) || (!gAllRules && IsWaitingForMend(name, what))) return;
    breaks_.push_back(Break{name, world_.unscaledTime(), what});
}

void RuleBook::OnAction(const platform::InputAction& a) {
    using Kind = platform::InputAction::Kind;
    // Another press (a key, a tap) of this frame came before this one.
    const bool afterAnother = pressedThisFrame_;
    if ((a.kind == Kind::Click || a.kind == Kind::Press) && !open_.empty()) {
        // The pause button opens a panel of its own, which keeps its own account.
        const HUD* hud = LevelHud();
        const bool pauseButton = hud && hud->pauseBtn && a.path == hud->pauseBtn->transform().Path();
        bool insideOne = pauseButton;
        for (const Opened& o : open_)
            if (a.path.rfind(o.panel->transform().Path() + "/", 0) == 0) insideOne = true;
        if (!insideOne)
            for (Opened& o : open_) o.pressedBeside = true;
    }
    // A press inside an open panel (its close) and then one beside it in the same frame (the
    // button that opens it): the panel went and came back in that frame.
    if (a.kind == Kind::Click || a.kind == Kind::Press)
        for (const Opened& o : open_) {
            if (a.path.rfind(o.panel->transform().Path() + "/", 0) == 0) pressedIn_.insert(o.panel);
            else if (pressedIn_.count(o.panel)) reopened_.insert(o.panel);
        }
    // A press in the frame after a panel closed is the player's own doing (the tray's slide
    // buttons show each other), not what the closing gave back; so is the back key, which opens
    // the pause, and the pause puts the energy panel away.
    if (a.kind == Kind::Click || a.kind == Kind::Press || a.kind == Kind::Key)
        for (Closing& c : closing_) c.pressedAfter = true;
    // The back key opens a panel too (the pause): it counts among the presses of the frame.
    if (a.kind == Kind::Click || a.kind == Kind::Press || a.kind == Kind::Key) pressedSinceFrame_.push_back(a.path);
    if (a.kind == Kind::Click || a.kind == Kind::Press || a.kind == Kind::Key || a.kind == Kind::TapAt)
        pressedThisFrame_ = true;
    if (a.kind == Kind::Pause) background_ = a.paused;
    if (a.kind == Kind::Click || a.kind == Kind::Press) lastPress_ = a.path;
    // Each button of a scene is tried once, as it is first pressed; not while the level is
    // being left (its waiting background shows), when the panel's other buttons wait for the
    // scene to go. Nor after another press of the same frame, which may have changed what it
    // acts on before the game looks again (the drop button's placing leaves the interact button
    // pressable until the crosshair's next find, a tenth of a second on): it is tried at its
    // next press. So is a press the game answers with nothing on purpose then (the jammed
    // window before its key), which a later press may make act.
    const std::string tried = std::to_string(scenes_) + " " + a.path;
    if (a.kind == Kind::Click && tryPress_ && !afterAnother && !Broke(rule::kNoDeadControl) && !Leaving() &&
        (gAllRules || !IsWaitingForMend(rule::kNoDeadControl, "")) && !pressTried_.count(tried)) {
        const GameObject* o = world_.Find(a.path);
        const auto* button = o ? o->GetComponent<platform::Button>() : nullptr;
        const bool pressable = button && IsPressable(*button) && Within(*o, CoverOf(world_));
        const bool quiet = pressable && !QuietByDesign(world_, *o).empty();
        if (!quiet) pressTried_.insert(tried);
        if (pressable && !quiet && !tryPress_(world_, a.path))
            Report(rule::kNoDeadControl, a.path + " is shown and pressable and its press does nothing");
    }
}

void RuleBook::OnScene() {
    lastHold_.clear();
    lastPose_ = {};
    lastPanelWatch_ = {};
    caught_ = false;
    open_.clear();
    closing_.clear();
    panelShown_.clear();
    lastShown_.reset();
    ends_.clear();
    endedAt_ = -1;
    matchPaid_ = 0;
    paidOnce_.clear();
    offMeshSince_ = -1;
    controlsAwaySince_ = -1;
    catchStands_ = stunned_ = false;
    catchTask_ = stunTask_ = nullptr;
    stunSince_ = -1;
    hitItems_.clear();
    hit_.reset();
    chaseSightings_.clear();
    chaseSince_ = chaseAstraySince_ = -1;
    escapeFrames_ = 0;
    caughtInScene_ = false;
    fails_ = 0;
    lostBy_.clear();
    failedAtGameTime_ = -1;
    failScreenJudged_ = failScreenShown_ = false;
    earned_.clear();
    words_.clear();
    step_ = stepLabel_ = nullptr;
    stepShown_.clear();
    held_.reset();
    heldEnded_.reset();
    lastControls_.clear();
    lastPanels_.clear();
    pressedIn_.clear();
    reopened_.clear();
    lastReopened_.clear();
    lastHeld_ = false;
}

bool RuleBook::Leaving() const {
    const HUD* hud = LevelHud();
    if (!hud) return false;
    if (IsShown(hud->waitingBg.get())) return true;
    const auto* pause = hud->PauseScreen ? hud->PauseScreen->GetComponent<PauseScreen>() : nullptr;
    return pause && (IsShown(pause->waitBG.get()) || IsShown(pause->ObjectiveScreen.get()));
}

bool RuleBook::LevelEnded() const {
    if (const GameManagerMultiplayer* match = Match()) return match->isLevelComplete;
    const HUD* hud = LevelHud();
    return hud && (hud->isLevelCompleted || hud->isLevelFailed);
}

void RuleBook::AfterFrame() {
    if (world_.sceneLoads().size() != scenes_) {
        scenes_ = world_.sceneLoads().size();
        EarnedIsStored();
        OnScene();
    }
    // A step tutorial moving on shows and hides the HUD as its steps have it; not every step
    // sends an event as it starts.
    const Pranklore_5::TutorialsHandler* tutorials = Pranklore_5::TutorialsHandler::instance.get();
    const int step = tutorials ? static_cast<int>(tutorials->currentTutorial) : -1;
    bool movedNow = false;
    auto tutorialMoved = [this, &movedNow] {
        movedNow = true;
        for (Opened& o : open_) o.tutorialMoved = true;
        for (Closing& c : closing_) c.opened.tutorialMoved = true;
    };
    if (step != lastTutorial_) tutorialMoved();
    lastTutorial_ = step;
    for (const auto& e : frameEvents_)
        if (e.kind == platform::sdk::AnalyticsEventKind::Design) {
            if (e.eventId.rfind("Tutorial:", 0) == 0) tutorialMoved();
            if (e.eventId == "Gameplay:PlayerCaught") {
                if (caught_)
                    Report(rule::kHerRoutineHolds, "a second catch before the first was escaped or failed");
                caught_ = true;
                caughtAt_ = world_.time();
            }
            // An escape frees him; in the match a rematch's objective count begins afresh.
            if (e.eventId == "Gameplay:EscapeScreen:FreeEscape" || e.eventId == "Multiplayer:Objective") caught_ = false;
        }
    const std::string hold = HoldOf(world_, caught_);

    HeldStill(hold);
    HeldUnderThePrivacyPanel(hold);
    GivenBack(hold);
    // A panel opened in the frame a step began in (the pause's key beside the press that ended
    // the last step) opened over what that step shows.
    if (movedNow)
        for (Opened& o : open_) o.tutorialMoved = true;
    PaidForAReason();
    OneEnd();
    AWayOn();
    InTheWorld();
    TheEndHoldsEverything(hold);
    HerRoutineHolds();
    TheEndSaysWhy();
    NothingEarnedIsLost();
    TheWordsAreTheSteps();
    EveryHoldGivesBack(hold);
    frameEvents_.clear();
    frameToasts_.clear();
    pressedThisFrame_ = false;
    videoRewarded_ = false;
    lastPress_.clear();
    lastHold_ = hold;
    nextDue_ = world_.scheduler().NextInvokeDue();
    lastFlightFlying_ = IntroFlightFlying();
}

bool RuleBook::IntroFlightFlying() const {
    const GameManager* hub = GameManager::Instance.get();
    const Assistant* briefing = hub ? hub->assistant.get() : nullptr;
    return briefing && briefing->CineCam && !briefing->CineCam->getReady;
}

// --- held still ---------------------------------------------------------------------------

RuleBook::Pose RuleBook::PoseNow() const {
    Pose pose;
    if (const GameManagerMultiplayer* match = Match()) {
        // The thief's follow camera is not carried by his body: its rig follows his position
        // only, and the look pad turns its pivot (the camera's own animator sways it as he walks).
        const ControlsAdapter* adapter = match->mControlsAdapter.get();
        if (!adapter || !adapter->gameObject().activeInHierarchy()) return pose;
        pose.present = true;
        pose.at = adapter->transform().position();
        pose.body = adapter->transform().rotation();
        const Transform* pivot = match->myCam ? match->myCam->transform().parent() : nullptr;
        pose.look = pivot ? pivot->rotation() : pose.body;
        if (const Controller3DExampleMultiplayer* controller = adapter->player.get())
            pose.step = platform::Vector3(controller->vel.x, 0, controller->vel.z);
        const auto* body = adapter->GetComponent<platform::CharacterController>();
        const auto* hers = match->BotClone ? match->BotClone->GetComponent<platform::CapsuleCollider>() : nullptr;
        if (body && hers) {
            pose.her = match->BotClone->transform().position();
            pose.reach = body->radius() + hers->radius();
        }
        return pose;
    }
    GameManager* hub = GameManager::Instance.get();
    const PlayerController* pupil = LevelHud() && hub ? hub->playerController.get() : nullptr;
    if (!pupil || !pupil->gameObject().activeInHierarchy()) return pose;
    pose.present = true;
    pose.at = pupil->transform().position();
    pose.body = pupil->transform().rotation();
    // His look against his body: the fall of a hazard tilts the whole of him, which is neither a
    // turn nor a look about.
    pose.look = platform::Quat::Inverse(pose.body) *
                (pupil->cameraPivot ? pupil->cameraPivot->transform().rotation() : pose.body);
    return pose;
}

void RuleBook::HeldStill(const std::string& hold) {
    GameManager* hub = GameManager::Instance.get();
    const GameManagerMultiplayer* match = Match();
    const std::string who = match ? "the thief" : "the pupil";
    const Pose pose = PoseNow();
    // A stop of time that ended before this frame ran (a panel closed between frames) held
    // nothing in it: his step in it came before whatever holds him at its end (her catch as
    // time runs again), as in the first frame of any hold.
    const bool stopEnded = IsStopOfTime(lastHold_) && world_.time() != lastGameTime_;
    if (!hold.empty() && !lastHold_.empty() && !stopEnded && pose.present && lastPose_.present) {
        const platform::Vector3 d = pose.at - lastPose_.at;
        const float walked = std::sqrt(d.x * d.x + d.z * d.z);
        // His body's yaw and his look.
        // The heading of his right hand side: a fall pitches him over about it.
        auto yaw = [](const platform::Quaternion& q) {
            const platform::Vector3 r = q * platform::Vector3(1, 0, 0);
            return std::atan2(-r.z, r.x) * 57.29578f;
        };
        const float turned = std::fabs(std::remainder(yaw(pose.body) - yaw(lastPose_.body), 360.0f));
        const float looked = platform::Quat::Angle(pose.look, lastPose_.look);
        // What a hold leaves free. Her catch turns the pupil's view to her face in half a second,
        // the catch's own picture. The bot's catch only stops the thief's walking: the look pad
        // turns his camera while his controls are not frozen, until the result 4 s later freezes
        // them. A frame in which one hold gave way to another ran under the first until then, so
        // what either leaves free is free in it.
        auto lookFree = [&](const std::string& h) {
            return h == "the catch" && (match || world_.time() - caughtAt_ < 0.6);
        };
        // The thief's last step set him turning toward it, and that turn runs on to its end
        // while his controls are frozen (the pause freezes them and leaves it running): a turn
        // toward that step is that step's.
        auto offStep = [&](const platform::Quaternion& body) {
            const platform::Vector3 f = body * platform::Vector3(0, 0, 1);
            return std::fabs(std::remainder(std::atan2(f.x, f.z) - std::atan2(pose.step.x, pose.step.z), 6.2831853f));
        };
        const bool stepTurn = match && (pose.step.x != 0 || pose.step.z != 0) && pose.step == lastPose_.step &&
                              offStep(pose.body) < offStep(lastPose_.body) + 1e-4f;
        // Pushed out of her: the bot runs into him (her catch comes at 1.1 m, looked for every
        // 0.2 s of her run), and the next step of his controller, his own way held, takes him out
        // of her body: away from her, or along her to where the two touch when a wall stands
        // behind him.
        auto apart = [&](const platform::Vector3& at) {
            const platform::Vector3 a = at - pose.her;
            return std::sqrt(a.x * a.x + a.z * a.z);
        };
        const bool pushedOut = pose.reach > 0 && pose.step.x == 0 && pose.step.z == 0 && walked <= pose.reach &&
                               apart(lastPose_.at) <= pose.reach + 0.01f &&
                               (apart(pose.at) > apart(lastPose_.at) || apart(pose.at) <= pose.reach + 0.01f);
        if (walked > 0.01f && !pushedOut)
            Report(rule::kHeldStill, who + " moved " + Seconds(walked) + " m in a frame during " + hold);
        else if (turned > 0.5f && !stepTurn)
            Report(rule::kHeldStill, who + " turned " + Seconds(turned) + " degrees in a frame during " + hold);
        else if (looked > 0.5f && !lookFree(hold) && !lookFree(lastHold_))
            Report(rule::kHeldStill, who + "'s look turned " + Seconds(looked) + " degrees in a frame during " + hold);
    }
    lastPose_ = pose;
    if (hold.empty()) return;
    HUD* hud = match ? (hub ? hub->mhud.get() : nullptr) : LevelHud();
    if (!hud) return;
    const GameObject* cover = CoverOf(world_);
    if (match) {
        // Every control of the match's play, the level HUD's run button among them. A screen in
        // front holds its own buttons and puts the rest out of his reach, so a break is a
        // control pressable with none in front: the caught scene before the result's screen,
        // the result's own screens and popups aside. The bot's catch hides none of them: the
        // level's HUD hides its items for a fail in single play only, and the match's controls
        // go with the result.
        if (hold != "the catch" && !cover) {
            const std::vector<const GameObject*> own = MatchEndScreens(world_, *match);
            for (const platform::Selectable* s : MatchPressables(*match)) {
                bool ending = false;
                for (const GameObject* e : own) ending = ending || Within(s->gameObject(), e);
                if (ending) continue;
                Report(rule::kHeldStill, s->transform().Path() + " is pressable during " + hold);
                break;
            }
        }
    } else {
        // His controls: the HUD's buttons; under her catch the level's own buttons beside the
        // HUD too (the older interactables', a hide spot's: under the level and the pupil),
        // which would arm a prank or hide him while she holds him. A panel of the level that
        // stops time (a hide spot's, met in the frame she caught him) keeps its own answer.
        std::vector<const GameObject*> roots{hud->HUDITems.get()};
        if (hold == "the catch" && world_.timeScale() != 0) {
            if (const LevelData* level = level_hub::CurrentLevel()) roots.push_back(&level->gameObject());
            if (const PlayerController* pupil = level_hub::Player()) roots.push_back(&pupil->gameObject());
        }
        bool reported = false;
        for (const GameObject* root : roots) {
            if (!IsShown(root) || reported) continue;
            for (auto* button : root->GetComponentsInChildren<platform::Button>()) {
                if (!IsPressable(*button) || !Within(button->gameObject(), cover)) continue;
                Report(rule::kHeldStill, button->transform().Path() + " is pressable during " + hold);
                reported = true;
                break;
            }
        }
    }
    // A stick that drives him. Her cutaway stops the pupil's walking and leaves the stick in
    // place (her navigator's enlarge step hides the HUD items and the tray only), and the bot's
    // catch stops the thief's controller and leaves the stick: a shown stick is a break only
    // while his controller would still take it.
    platform::Joystick* stick = nullptr;
    bool walks = false;
    if (match) {
        const ControlsAdapter* adapter = match->mControlsAdapter.get();
        const Controller3DExampleMultiplayer* controller = adapter ? adapter->player.get() : nullptr;
        stick = adapter ? adapter->MovementJoystick.get() : nullptr;
        walks = controller && !adapter->DisablePlayerControls && !adapter->isAlreadySit && controller->isActive &&
                controller->enabled();
    } else {
        const PlayerController* pupil = hub ? hub->playerController.get() : nullptr;
        stick = hud->joystickControl.get();
        walks = pupil && pupil->controller3DExample && pupil->controller3DExample->isActive &&
                pupil->controller3DExample->enabled() && hub->IsInputAllowed;
    }
    // A stick under the screen in front (a level-end screen, the pause) is out of his reach.
    if (walks && stick && stick->isActiveAndEnabled() && IsDrawn(stick->gameObject()) &&
        Within(stick->gameObject(), cover))
        Report(rule::kHeldStill, "the joystick " + stick->transform().Path() + " drives " + who + " during " + hold);
    // The look pad turns the thief's view while his controls take it; the bot's catch leaves
    // it his until the result.
    if (match && hold != "the catch") {
        const ControlsAdapter* adapter = match->mControlsAdapter.get();
        const platform::TouchPad* pad = adapter ? adapter->RotateJoystick.get() : nullptr;
        if (pad && !adapter->DisablePlayerControls && adapter->isActiveAndEnabled() && pad->isActiveAndEnabled() &&
            IsDrawn(pad->gameObject()) && Within(pad->gameObject(), cover))
            Report(rule::kHeldStill, "the look pad " + pad->transform().Path() + " turns " + who + "'s view during " + hold);
    }
}

void RuleBook::HeldUnderThePrivacyPanel(const std::string& hold) {
    GameManager* hub = GameManager::Instance.get();
    const GameObject* her = hub ? hub->neighbor.get() : nullptr;
    const WayPointMovement* navigator = hub ? hub->wayPointMovement.get() : nullptr;
    PanelWatch now;
    now.held = hold == kPrivacyPanelHold;
    now.gameTime = world_.time();
    if (her && her->activeInHierarchy()) now.her = her->transform().position();
    if (navigator) now.countdown = navigator->remainingTimeToMoveToPlayer;
    const PanelWatch last = lastPanelWatch_;
    lastPanelWatch_ = now;
    if (!now.held) return;
    // Its answer sets time going, so the game holds time still under it: nothing of the level
    // may run on behind a panel the player has not answered yet.
    if (world_.timeScale() != 0) {
        Report(rule::kHeldStill, "time scale " + Seconds(world_.timeScale()) + " during " + hold);
        return;
    }
    // Judged from the frame after it stood: the level's first frame under it is the hand-over's.
    if (!last.held) return;
    if (now.gameTime != last.gameTime)
        Report(rule::kHeldStill, "the level's clock ran " + Seconds(now.gameTime - last.gameTime) + " s during " + hold);
    else if (now.her && last.her) {
        const platform::Vector3 d = *now.her - *last.her;
        if (const float walked = std::sqrt(d.x * d.x + d.z * d.z); walked > 0.01f)
            Report(rule::kHeldStill, "the teacher moved " + Seconds(walked) + " m in a frame during " + hold);
    }
    if (now.countdown && last.countdown && *now.countdown != *last.countdown)
        Report(rule::kHeldStill, "her countdown to him ran from " + std::to_string(*last.countdown) + " to " +
                                     std::to_string(*now.countdown) + " s during " + hold);
}

// --- given back ---------------------------------------------------------------------------

std::vector<std::pair<const GameObject*, std::string>> RuleBook::Panels() const {
    std::vector<std::pair<const GameObject*, std::string>> out;
    auto add = [&](const GameObject* o, const char* name) {
        if (o) out.emplace_back(o, name);
    };
    if (const GameManagerMultiplayer* match = Match()) {
        // What opens and closes over the match's play: its pause, the objective reminder of the
        // objective button and the start hint, which the first touch takes away.
        const MultiplayerUIController& ui = *match->mUIControllerMultiplayer;
        add(ui.PauseScreenMultiplayer.get(), "the match pause");
        add(ui.ObjectiveInGameplay.get(), "the objective reminder");
        add(ui.TutorialPopup.get(), "the start hint");
        return out;
    }
    HUD* hud = LevelHud();
    if (!hud) return out;
    GameManager* hub = GameManager::Instance.get();
    add(hud->PauseScreen.get(), "the pause");
    add(hud->rewardedPanel.get(), "the rewarded video panel");
    add(hud->energyRefillPanelOnRad.get(), "the energy refill panel");
    add(hud->energyRefillPanelOnCoins.get(), "the energy refill panel");
    if (hub->hintManager) add(hub->hintManager->hintPanel.get(), "the hints");
    if (hub->stockInventory) add(&hub->stockInventory->gameObject(), "the stock tray");
    if (StoreMenu* store = world_.FindObjectOfType<StoreMenu>()) add(store->storeTabsMenu.get(), "the store");
    return out;
}

std::vector<std::pair<const GameObject*, std::string>> RuleBook::TimeStoppers() const {
    std::vector<std::pair<const GameObject*, std::string>> out;
    if (Match()) return out;
    GameManager* hub = GameManager::Instance.get();
    const PlayerController* pupil = hub ? hub->playerController.get() : nullptr;
    if (const PlayerCheck* check = pupil ? pupil->GetComponent<PlayerCheck>() : nullptr; check && IsShown(check->TutorialPanel.get()))
        out.emplace_back(check->TutorialPanel.get(), "the hide spot's panel");
    for (const TutorialPanel* panel : world_.FindObjectsOfType<TutorialPanel>())
        if (IsShown(&panel->gameObject())) out.emplace_back(&panel->gameObject(), "the tutorial panel " + panel->gameObject().name());
    return out;
}

void RuleBook::TimeHeldOver(const std::string& name, const std::vector<std::pair<const GameObject*, std::string>>& stoppers,
                            float timeScale) {
    for (const auto& [stopper, over] : stoppers)
        if (IsShown(stopper) && timeScale != 0) {
            Report(rule::kGivenBack, "time scale " + Seconds(timeScale) + " under " + over + " after closing " + name +
                                         " beneath it, which holds time stopped");
            return;
        }
}

RuleBook::Shown RuleBook::ShownNow(const std::set<const GameObject*>& panels) const {
    Shown s;
    s.timeScale = world_.timeScale();
    auto walk = [&](const GameObject& root) {
        Walk(root.transform(), [&](const GameObject& o) {
            if (panels.count(&o)) return false;
            s.hud.insert(o.transform().Path());
            return true;
        });
    };
    GameManager* hub = GameManager::Instance.get();
    if (const GameManagerMultiplayer* match = Match()) {
        // The match's screens and the level's HUD under them, which holds the thief's stick.
        walk(match->mUIControllerMultiplayer->gameObject());
        if (hub && hub->mhud) walk(hub->mhud->gameObject());
        const ControlsAdapter* adapter = match->mControlsAdapter.get();
        const Controller3DExampleMultiplayer* controller = adapter ? adapter->player.get() : nullptr;
        s.ready = controller != nullptr;
        s.freedom.inputAllowed = adapter && !adapter->DisablePlayerControls;
        s.freedom.moves = controller && controller->isActive && controller->enabled();
        s.freedom.turns = match->myCam && match->myCam->isActiveAndEnabled();
        const platform::Joystick* stick = world_.FindObjectOfType<platform::Joystick>();
        const platform::TouchPad* pad = world_.FindObjectOfType<platform::TouchPad>();
        s.freedom.joystick = stick && stick->isActiveAndEnabled();
        s.freedom.lookPad = pad && pad->isActiveAndEnabled();
        return s;
    }
    HUD* hud = LevelHud();
    if (!hud) return s;
    walk(hud->gameObject());
    s.freedom.inputAllowed = hub->IsInputAllowed;
    const PlayerController* pupil = hub->playerController.get();
    s.freedom.moves = pupil && pupil->controller3DExample && pupil->controller3DExample->isActive &&
                      pupil->controller3DExample->enabled();
    const CameraFollowExample* look = hud->playerCam.get();
    s.freedom.turns = look && look->isActive && look->enabled();
    s.freedom.joystick = hud->joystickControl && hud->joystickControl->isActiveAndEnabled();
    s.freedom.lookPad = hud->touchControls && hud->touchControls->isActiveAndEnabled();
    return s;
}

void RuleBook::GivenBack(const std::string& hold) {
    const auto panels = Panels();
    if (panels.empty()) {
        lastShown_.reset();
        closing_.clear();
        closedUnderStoppers_.clear();
        pressedSinceFrame_.clear();
        return;
    }
    std::set<const GameObject*> all;
    for (const auto& p : panels) all.insert(p.first);
    const Shown now = ShownNow(all);
    const bool ended = LevelEnded();
    // The match's pause holds the thief itself: that hold is not the match moving on. Nor is a
    // stop of time, which is a panel's own doing (this one's, or one over it that keeps its own
    // account): the level does not move on while time stands.
    for (Opened& o : open_)
        if (!SameHold(hold, o.hold) && !(o.timeRuns && hold == o.name)) o.holdChanged = true;
    // Her full-screen reaction coming on or going moves the level on too: the one that ends a
    // level closes the hints and the store as it puts the HUD away for the level's end, with
    // the win still to come by its own delay.
    GameManager* hub = GameManager::Instance.get();
    const GameObject* reactionCamera =
        hub && hub->neighbourController ? hub->neighbourController->cameraForFullScreenReaction.get() : nullptr;
    const bool reaction = IsShown(reactionCamera);
    // So too in the frame after a close, over which the close is judged: her arrival at a
    // point of the level's end (the birthday cake's) puts the HUD away as she reacts, whatever
    // the closing gave back a frame before.
    if (reaction != lastReaction_) {
        for (Opened& o : open_) o.holdChanged = true;
        for (Closing& c : closing_) c.opened.holdChanged = true;
    }
    lastReaction_ = reaction;
    // Time running in the frame it closed in ran after it.
    if (!open_.empty() && IsShown(open_.back().panel) && world_.time() != lastGameTime_) {
        open_.back().timeRan = true;
        // Time only crept on under its own slow motion (the stock tray's).
        if (!(world_.timeScale() > 0 && world_.timeScale() < open_.back().before.timeScale)) open_.back().slowed = false;
    }
    // A panel closed in the frame before: what its closing did is judged over that frame and
    // this one, so a control given back a frame late counts too.
    for (const Closing& c : closing_) Judge(c, now, hold, ended);
    closing_.clear();
    // A panel opening in this frame keeps its own account of what it puts away.
    std::set<const GameObject*> opening;
    for (const auto& p : panels)
        if (auto was = panelShown_.find(p.first); IsShown(p.first) && (was == panelShown_.end() || !was->second))
            opening.insert(p.first);
    // A panel that stops time of its own (the hide spot's, the older tutorials') over one that
    // closed beneath it holds the time stopped until it closes itself, over that frame and this.
    if (!ended)
        for (const auto& [name, stoppers] : closedUnderStoppers_) TimeHeldOver(name, stoppers, now.timeScale);
    closedUnderStoppers_.clear();
    const auto stoppers = TimeStoppers();
    for (const auto& [panel, name] : panels) {
        const bool shown = IsShown(panel);
        auto was = panelShown_.find(panel);
        const bool wasShown = was != panelShown_.end() && was->second;
        panelShown_[panel] = shown;
        if (shown && !wasShown && lastShown_) {
            Opened o{panel, name, *lastShown_, lastHold_, ended, LoadingShown(world_), scenes_};
            o.timeRuns = Match() != nullptr;
            o.stoppers = lastStoppers_;
            // Another press of his outside it, in the frame it opened in, besides the one that
            // opened it (the drop button's placing, which puts the placer's tooltip away, then
            // the tray's open-store button or the back key): what changed as it opened may be
            // that press's doing.
            const std::string inside = panel->transform().Path() + "/";
            o.pressedBeside = std::count_if(pressedSinceFrame_.begin(), pressedSinceFrame_.end(), [&](const std::string& p) {
                                  return p.rfind(inside, 0) != 0;
                              }) > 1;
            // What opening it put away, to be given back. The crosshair's find runs while time
            // runs, so in this frame, before it stopped time, his walk or turn may have carried
            // the crosshair off what the tooltip was for: the tooltip went with play, unless he
            // still looks at an item with one.
            const HUD* hud = LevelHud();
            const std::string tooltip = hud && hud->descriptionBox ? hud->descriptionBox->transform().Path() : "";
            const bool tooltipLeft = !tooltip.empty() && world_.time() != lastGameTime_ && !TooltipUnderCrosshair();
            for (const std::string& p : lastShown_->hud)
                if (!now.hud.count(p) && !(tooltipLeft && (p == tooltip || p.rfind(tooltip + "/", 0) == 0)))
                    o.putAway.insert(p);
            open_.push_back(std::move(o));
        } else if (!shown && wasShown && lastShown_) {
            for (std::size_t i = open_.size(); i-- > 0;) {
                if (open_[i].panel != panel) continue;
                // Closed under a panel that stops time of its own, opened over it and standing
                // still: what it gives back comes with that one's close, the time held stopped
                // meanwhile.
                const bool underStopper = lastShown_->timeScale == 0 && stoppers.size() > open_[i].stoppers &&
                                          lastStoppers_ == stoppers.size();
                if (underStopper && !ended) {
                    TimeHeldOver(name, stoppers, now.timeScale);
                    closedUnderStoppers_.emplace_back(name, stoppers);
                }
                if (underStopper) {
                    open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
                // Panels opened over it and still open keep their own account; one that stops
                // time keeps away what its closing gives back until it closes itself.
                if (i + 1 == open_.size()) {
                    closing_.push_back(Closing{open_[i], *lastShown_, world_.scheduler().NextInvokeDue(),
                                               world_.time() >= nextDue_, lastFlightFlying_});
                    // Another panel he opened in the frame this one closed in (the stock tray
                    // pressed after the hints' close) puts away what it puts away: what this
                    // one's closing gave back is not seen at the frame's end.
                    closing_.back().pressedAfter = !opening.empty();
                    // Another press of his outside it in the frame it closed in, besides the one
                    // that closed it (the tray's down toggle pressed with the stock tray's close
                    // slides the tray down and hides itself): what changed as it closed may be
                    // that press's doing.
                    const std::string inside = panel->transform().Path() + "/";
                    const auto within = static_cast<std::size_t>(
                        std::count_if(pressedSinceFrame_.begin(), pressedSinceFrame_.end(),
                                      [&](const std::string& p) { return p.rfind(inside, 0) == 0; }));
                    if (pressedSinceFrame_.size() - within > (within > 0 ? 0u : 1u))
                        closing_.back().pressedAfter = true;
                    // Unpressed, as the HUD's buttons went away in the same frame: the level put
                    // the HUD away and the panel with it (a prank's reaction that ends the level
                    // hides the HUD, then the hints and the store). What comes back is that
                    // hold's to give at its end, not the panel's.
                    const HUD* hud = LevelHud();
                    const std::string items = hud && hud->HUDITems ? hud->HUDITems->transform().Path() : "";
                    closing_.back().byTheLevel = !pressedThisFrame_ && !items.empty() &&
                                                 lastShown_->hud.count(items) && !now.hud.count(items);
                }
                else if (world_.timeScale() == 0)
                    for (std::size_t j = i + 1; j < open_.size(); ++j) open_[j].beneathClosed = true;
                open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    lastShown_ = now;
    lastStoppers_ = stoppers.size();
    pressedSinceFrame_.clear();
}

bool RuleBook::SameHold(const std::string& a, const std::string& b) {
    return (IsStopOfTime(a) ? "" : a) == (IsStopOfTime(b) ? "" : b);
}

void RuleBook::Judge(const Closing& c, const Shown& now, const std::string& hold, bool ended) {
    const Opened& o = c.opened;
    // The level moved on under it (it ended, a hold began or ended, the loading screen stood in
    // front of it, a button under it leaves the level, a step tutorial moved on, the match began
    // under it): nothing to give back to.
    if (o.ended != ended || ended || o.holdChanged || !SameHold(hold, o.hold) || o.loading || LoadingShown(world_) ||
        Leaving() || o.tutorialMoved || o.scenes != scenes_ || !o.before.ready || o.beneathClosed || c.pressedAfter ||
        c.byTheLevel)
        return;
    std::string what;
    // What its closing shows must be what was there before it opened: no more. A delayed call of
    // the level that comes due as time runs again (the skip button of a replayed intro, the
    // revive screen 4 s into a catch) shows what it shows on its own account.
    // The intro flight's end is such a timer too: an event of its clip ends the briefing
    // (HUD/Assistant) and hands the HUD back.
    const bool timerRan = c.timerRan || world_.time() >= c.dueAfter || (c.flightFlying && !IntroFlightFlying());
    // While time runs some of the HUD follows play itself, not the panel: the crosshair's tooltip
    // what the crosshair meets (under the store, which stops no time, and the tray's slow motion
    // too), the screen effects what befalls him (a trap he walks into as time runs again hurts).
    std::vector<std::string> followsPlay;
    if (const HUD* hud = LevelHud(); hud && now.timeScale > 0)
        for (const GameObject* o : {hud->descriptionBox.get(), hud->screenHurtEffect.get(), hud->screenElectricEffect.get(),
                                    hud->screenExplosionEffect.get(), hud->BombExplosionEffect.get()})
            if (o) followsPlay.push_back(o->transform().Path());
    auto levels = [&](const std::string& p) {
        if (timerRan) return true;
        for (const std::string& f : followsPlay)
            if (p == f || p.rfind(f + "/", 0) == 0) return true;
        return false;
    };
    // A press of his beside the one that opened it, in the frame it opened in, may have shown
    // what the opening then put away (the hint panel's close gives the stick back, the stock
    // tray pressed after it hides it again): the frame before does not say what stood as it
    // opened, so what its closing shows is not judged against it.
    for (const std::string& p : now.hud)
        if (!o.pressedBeside && !levels(p) && !c.beforeClose.hud.count(p) && !o.before.hud.count(p)) {
            what = p + " is shown after closing " + o.name + ", hidden before it opened";
            break;
        }
    // What its closing hides was not shown by its opening.
    if (what.empty())
        for (const std::string& p : c.beforeClose.hud)
            if (!levels(p) && !now.hud.count(p) && o.before.hud.count(p)) {
                what = p + " is hidden after closing " + o.name + ", shown before it opened";
                break;
            }
    // And what its opening put away comes back, unless the level or the player moved on
    // meanwhile (time ran, or a press beside it). The match's time runs on under its panels by
    // its rules (its pause freezes his controls only): what moves it on there is a hold
    // beginning or ending, its catch or its result.
    // A panel under which time only crept on in its own slow motion (the stock tray's) is
    // judged as one that stopped it: the level did not move on under it.
    const bool stood = (!o.timeRan || o.timeRuns || o.slowed) && !o.pressedBeside;
    if (what.empty() && stood)
        for (const std::string& p : o.putAway)
            if (!now.hud.count(p)) {
                what = p + " stays hidden after closing " + o.name + ", shown before it opened";
                break;
            }
    if (what.empty() && stood && now.timeScale != o.before.timeScale)
        what = "time scale " + Seconds(now.timeScale) + " after closing " + o.name + ", " + Seconds(o.before.timeScale) +
               " before it opened";
    if (what.empty() && stood && !(now.freedom == o.before.freedom))
        what = std::string(o.timeRuns ? "the thief's " : "the pupil's ") + now.freedom.Describe() + " after closing " +
               o.name + "; " + o.before.freedom.Describe() + " before it opened";
    if (!what.empty()) Report(rule::kGivenBack, what + (o.hold.empty() ? "" : " (during " + o.hold + ")"));
}

// --- paid for a reason --------------------------------------------------------------------

void RuleBook::PaidForAReason() {
    platform::PreferenceStore* store = platform::PreferenceStore::Installed();
    if (!store) return;
    const int coins = store->GetInt("CURRENTBALANCE", 0);
    const int stars = store->GetInt("CURRENTSTARSBALANCE", 0);
    float coinEvents = 0, starEvents = 0;
    std::string reasons;
    for (const auto& e : frameEvents_) {
        if (e.kind != platform::sdk::AnalyticsEventKind::Resource) continue;
        const float signedAmount = e.flow == platform::sdk::ResourceFlow::Sink ? -e.amount : e.amount;
        if (e.currency == kCoinCurrency) coinEvents += signedAmount;
        else if (e.currency == kStarCurrency) starEvents += signedAmount;
        reasons += (reasons.empty() ? "" : ", ") + e.currency + " " + Seconds(signedAmount) + " " + e.itemId;
        if (e.flow == platform::sdk::ResourceFlow::Source) {
            // A level's result and its doubling are paid once a level.
            if ((e.itemId == "LevelComplete" || e.itemId == "LevelComplete_rAd") && ++paidOnce_[e.itemId] > 1)
                Report(rule::kPaidForAReason, e.itemId + " paid twice in one level");
        }
    }
    // The menu's daily bonus pays 100 coins and 10 stars and sends no analytics event, as the
    // daily gifts' rules have it; its toast tells it apart.
    for (const std::string& t : frameToasts_)
        if (t == "添加了100枚金币和10颗星星!") {
            coinEvents += 100;
            starEvents += 10;
        }
    auto check = [&](std::optional<int>& last, int now, float events, const char* what) {
        if (last && std::lround(events) != now - *last)
            Report(rule::kPaidForAReason, std::string(what) + " went from " + std::to_string(*last) + " to " +
                                              std::to_string(now) + " with resource events of " +
                                              Seconds(events) + (reasons.empty() ? "" : " (" + reasons + ")"));
        last = now;
    };
    check(coins_, coins, coinEvents, "the coins");
    check(stars_, stars, starEvents, "the stars");
}

// --- one end ------------------------------------------------------------------------------

void RuleBook::OneEnd() {
    using platform::sdk::ProgressionStatus;
    for (const auto& e : frameEvents_) {
        // A match (each begins with its objective popup, a rematch too) pays its result once.
        if (e.kind == platform::sdk::AnalyticsEventKind::Design && e.eventId == "Multiplayer:Objective") matchPaid_ = 0;
        if (e.kind == platform::sdk::AnalyticsEventKind::Resource && e.flow == platform::sdk::ResourceFlow::Source &&
            e.itemId.rfind("MultiplayerRewardFor", 0) == 0 && ++matchPaid_ > 1)
            Report(rule::kOneEnd, "a match paid its result twice (" + e.itemId + ")");
        if (e.kind == platform::sdk::AnalyticsEventKind::Progression &&
            (e.status == ProgressionStatus::Complete || e.status == ProgressionStatus::Fail)) {
            ends_.push_back(e.status);
            if (ends_.size() == 1) {
                endedAt_ = world_.unscaledTime();
                continue;
            }
            // A win after a failure is carried out: the level-end rules let the win override a
            // fail screen that a late hazard or catch put up first.
            const bool winOverFail = ends_.size() == 2 && ends_[0] == ProgressionStatus::Fail &&
                                     e.status == ProgressionStatus::Complete;
            if (!winOverFail)
                Report(rule::kOneEnd, "a second level end (" + platform::EnumName(e.status) + " after " +
                                          platform::EnumName(ends_[ends_.size() - 2]) + ")");
        }
        // After the end only what the end screens offer is paid: the result and its doubling.
        // The store stands over everything and sells as before while it is open, and a video
        // watched from it pays when it ends, open or not.
        const StoreMenu* store = world_.FindObjectOfType<StoreMenu>();
        const bool storeOpen = (store && IsShown(store->storeTabsMenu.get())) || videoRewarded_;
        if (endedAt_ >= 0 && !storeOpen && e.kind == platform::sdk::AnalyticsEventKind::Resource &&
            e.flow == platform::sdk::ResourceFlow::Source && e.itemId != "LevelComplete" &&
            e.itemId != "LevelComplete_rAd")
            Report(rule::kOneEnd, e.currency + " " + Seconds(e.amount) + " paid for " + e.itemId +
                                      " after the level ended");
    }
}

// --- a way on -----------------------------------------------------------------------------

namespace {

/// What is shown, as one number: a change means something happened.
std::size_t ShownSignature(const World& world) {
    std::size_t signature = world.creations();
    for (const auto& o : world.objects())
        if (o->activeInHierarchy()) signature = signature * 31 + reinterpret_cast<std::uintptr_t>(o.get());
    return signature;
}

}  // namespace

namespace {
/// In a forked copy of the game: a copy in memory of the installed store becomes the current
/// one, so what the copy pays or stores leaves the game played on as it was.
std::unique_ptr<platform::PreferenceStore> UseStoreCopyInMemory() {
    std::unique_ptr<platform::PreferenceStore> copy = platform::PreferenceStore::OpenInMemory();
    if (platform::PreferenceStore* store = platform::PreferenceStore::Installed(); store && copy) {
        for (const auto& e : store->Entries()) {
            switch (e.type) {
                case platform::PreferenceType::Int: copy->SetInt(e.key, store->GetInt(e.key)); break;
                case platform::PreferenceType::Float: copy->SetFloat(e.key, store->GetFloat(e.key)); break;
                default: copy->SetString(e.key, e.value); break;
            }
        }
        platform::PreferenceStore::SetCurrent(copy.get());
    }
    return copy;
}

/// In a forked copy of a game online: the copy would read the frames meant for the game played
/// on (its pongs among them, so that game counted its server lost) and speak for it (a catch
/// it never made, a room it never made); the connection is left to that game alone.
void KeepCopyOffTheServer() { platform::net::NetService::Current().LetGoOfServerInCopy(); }
}  // namespace

bool ProbePress(World& world, const std::string& path) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return true;  // cannot tell: no break on a guess
    if (pid == 0) {
        // The press is tried in a copy of the game; its store is a copy in memory, so the
        // game played on is left as it was.
        const std::unique_ptr<platform::PreferenceStore> copy = UseStoreCopyInMemory();
        KeepCopyOffTheServer();
        const double gameTime = world.time();
        const std::size_t before = ShownSignature(world);
        std::vector<platform::LoadError> errors;
        auto script = platform::InputScript::Parse(platform::Json::array({platform::Json{{"click", path}}}), "probe", errors);
        if (script) script->ApplyDue(world);
        for (int i = 0; i < 60; ++i) {
            world.RunFrame();
            if (world.time() != gameTime || ShownSignature(world) != before || world.hasQuit()) _exit(0);
        }
        _exit(1);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return true;
    return !WIFEXITED(status) || WEXITSTATUS(status) == 0;
}

namespace {

/// Plays `frames` frames in a forked copy of the game, with a press of `path` first or not,
/// and returns, through `out`, one number for what came of it: what is shown (buttons greyed or
/// not among it), the game time, the scenes loaded, the store, the sounds, the toasts, the log
/// lines (the analytics events and the network's calls among them) and the social network's
/// calls. False when no copy could be made.
bool PlayCopy(World& world, const std::string& path, bool press, int frames, std::uint64_t& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        const std::unique_ptr<platform::PreferenceStore> copy = UseStoreCopyInMemory();
        KeepCopyOffTheServer();
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        auto mixText = [&](const std::string& t) {
            for (unsigned char c : t) mix(c);
            mix(0xff);
        };
        platform::Log::AddListener([&](const platform::LogLine& l) { mixText(l.text); });
        // A toast is an answer even when a later one has replaced it by the end.
        Toast::shown.AddListener([&](std::string message) { mixText("toast " + message); });
        auto& audio = world.GetOrAddSystem<platform::AudioSystem>().log();
        const std::size_t sounds = audio.records().size();
        // A button that acts while held (its pointer's down and up) is held a moment, as a
        // player's finger does; the rest are tapped.
        const GameObject* target = world.Find(path);
        const auto* button = target ? target->GetComponent<platform::Button>() : nullptr;
        const bool held = button && button->onClick.listenerCount() == 0 && button->onClick.persistentCalls().empty() &&
                          (button->onPointerDown.listenerCount() > 0 || !button->onPointerDown.persistentCalls().empty());
        std::optional<platform::InputScript> script;
        if (press) {
            std::vector<platform::LoadError> errors;
            const platform::Json actions =
                held ? platform::Json::array({platform::Json{{"press", path}}, platform::Json{{"wait", 0.25}},
                                              platform::Json{{"release", path}}})
                     : platform::Json::array({platform::Json{{"click", path}}});
            script = platform::InputScript::Parse(actions, "press", errors);
        }
        // What is shown: where each thing shown stands and how it is turned and sized, and the
        // words and pictures of the screens.
        auto q = [](float v) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v * 1000.0f))); };
        auto mixShown = [&] {
            mix(ShownSignature(world));
            for (const auto& o : world.objects()) {
                if (!o->activeInHierarchy()) continue;
                const platform::Transform& t = o->transform();
                const platform::Vector3 p = t.position(), s = t.localScale();
                const platform::Quaternion r = t.rotation();
                for (float v : {p.x, p.y, p.z, s.x, s.y, s.z, r.x, r.y, r.z, r.w}) mix(q(v));
                if (const auto* text = o->GetComponent<platform::Text>()) mixText(text->text);
                // A button greyed or made pressable again shows so.
                if (const auto* sel = o->GetComponent<platform::Selectable>()) mix(sel->IsInteractable() ? 3 : 2);
                if (const auto* image = o->GetComponent<platform::Image>()) {
                    mix(image->enabled() ? 1 : 0);
                    for (float v : {image->color.r, image->color.g, image->color.b, image->color.a, image->fillAmount()})
                        mix(q(v));
                    mixText(image->activeSprite().name);
                }
            }
        };
        // Looked at right after the press's own frame and every quarter of the way too: what
        // the press showed counts even when the level puts the same away before the end (a
        // catch closing the panel it had closed, a sixth of a second on).
        for (int i = 0; i < frames && !world.hasQuit(); ++i) {
            if (script) script->ApplyDue(world);
            world.RunFrame();
            if ((i == 0 || (i + 1) % std::max(1, frames / 4) == 0) && i + 1 < frames) mixShown();
        }
        mixShown();
        mix(static_cast<std::uint64_t>(world.time() * 1e6));
        mix(world.sceneLoads().size());
        mix(world.hasQuit() ? 1 : 0);
        for (std::size_t i = sounds; i < audio.records().size(); ++i) mixText(audio.records()[i].ToString());
        if (const platform::PreferenceStore* store = platform::PreferenceStore::Installed())
            for (const auto& e : store->Entries()) mixText(e.key + "=" + e.value);
        // The social network's calls (an invitation sent, a graph query, a login).
        const platform::net::SocialNetwork& social = platform::net::SocialNetwork::Current();
        mix(social.sentRequests().size());
        mix(social.graphPaths().size());
        mix(social.IsLoggedIn() ? 1 : 0);
        mix(static_cast<std::uint64_t>(social.loginsAsked()));
        [[maybe_unused]] const ssize_t wrote = write(fds[1], &h, sizeof h);
        _exit(0);
    }
    close(fds[1]);
    const ssize_t got = read(fds[0], &out, sizeof out);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got == static_cast<ssize_t>(sizeof out);
}

}  // namespace

bool PressDoesSomething(World& world, const std::string& path) {
    std::uint64_t pressed = 0, left = 0;
    if (!PlayCopy(world, path, true, 60, pressed) || !PlayCopy(world, path, false, 60, left)) return true;
    return pressed != left;
}

void RuleBook::ControlsAway(bool timeRuns) {
    // A level in play, nothing holding him, time running: something of his controls is his (a
    // button in front, the stick that walks him or the look pad). All of them away for 10 s
    // of play is a level he can no longer play (after an escape, a tray's close).
    HUD* hud = LevelHud();
    GameManager* hub = GameManager::Instance.get();
    if (!hud || !timeRuns || background_ || LevelEnded() || LoadingShown(world_) || Leaving() ||
        !HoldOf(world_, caught_).empty()) {
        controlsAwaySince_ = -1;
        return;
    }
    const GameObject* cover = CoverOf(world_);
    bool any = false;
    for (auto* b : world_.FindObjectsOfType<platform::Button>())
        if (IsPressable(*b) && Within(b->gameObject(), cover)) {
            any = true;
            break;
        }
    const PlayerController* pupil = hub->playerController.get();
    const bool walks = pupil && pupil->controller3DExample && pupil->controller3DExample->isActive &&
                       pupil->controller3DExample->enabled() && hub->IsInputAllowed;
    const platform::Joystick* stick = hud->joystickControl.get();
    any = any || (walks && stick && stick->isActiveAndEnabled() && IsDrawn(stick->gameObject()));
    any = any || (hud->touchControls && hud->touchControls->isActiveAndEnabled() && IsDrawn(hud->touchControls->gameObject()));
    if (any) {
        controlsAwaySince_ = -1;
        return;
    }
    if (controlsAwaySince_ < 0) controlsAwaySince_ = world_.time();
    else if (world_.time() - controlsAwaySince_ >= kStillLimit)
        Report(rule::kAWayOn, "his controls have been away for " + Seconds(world_.time() - controlsAwaySince_) +
                                  " s of play: no button, stick or look pad is his");
}

void RuleBook::AWayOn() {
    const double now = world_.unscaledTime();
    const bool timeRuns = world_.time() != lastGameTime_;
    lastGameTime_ = world_.time();
    ControlsAway(timeRuns);
    if (timeRuns || background_ || LevelEnded() || world_.hasQuit()) {
        stillSince_ = -1;
        return;
    }
    const std::size_t signature = ShownSignature(world_);
    if (stillSince_ < 0 || signature != stillSignature_) {
        stillSince_ = now;
        stillSignature_ = signature;
        return;
    }
    if (now - stillSince_ < kStillLimit) return;
    // Ten seconds with time standing and nothing shown changing: is there a press that would?
    std::vector<std::string> pressable;
    const GameObject* cover = CoverOf(world_);
    for (auto* b : world_.FindObjectsOfType<platform::Button>()) {
        if (!IsPressable(*b) || !Within(b->gameObject(), cover)) continue;
        const std::string path = b->transform().Path();
        if (world_.Find(path) == &b->gameObject()) pressable.push_back(path);
    }
    bool wayOn = false;
    for (const std::string& path : pressable)
        if (probe_(world_, path)) {
            wayOn = true;
            break;
        }
    if (!wayOn)
        Report(rule::kAWayOn, "time has stood still for " + Seconds(now - stillSince_) + " s and " +
                                  (pressable.empty() ? std::string("no button is shown")
                                                     : "none of the " + std::to_string(pressable.size()) +
                                                           " buttons shown changes anything"));
    stillSince_ = now;
}

// --- in the world -------------------------------------------------------------------------

void RuleBook::InTheWorld() {
    GameManager* hub = GameManager::Instance.get();
    if (!hub || !CentralVariables::SinglePlay()) return;
    GameObject* walls = world_.Find("House/GardenWalls");
    float minX = -1e9f, maxX = 1e9f, minZ = -1e9f, maxZ = 1e9f;
    if (walls && !walls->transform().children().empty()) {
        minX = minZ = 1e9f;
        maxX = maxZ = -1e9f;
        for (const platform::Transform* w : walls->transform().children()) {
            const platform::Vector3 p = w->position();
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        }
    }
    auto inside = [&](const platform::Vector3& p) { return p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ; };
    auto at = [](const platform::Vector3& p) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                      static_cast<double>(p.z));
        return std::string(buf);
    };
    if (const PlayerController* pupil = hub->playerController.get(); pupil && pupil->gameObject().activeInHierarchy()) {
        const platform::Vector3 p = pupil->transform().position();
        if (!inside(p)) Report(rule::kInTheWorld, "the pupil stands outside the garden walls at " + at(p));
        else if (p.y < -0.5f) Report(rule::kInTheWorld, "the pupil is below the ground at " + at(p));
    }
    const NeighbourController* teacher = hub->neighbourController.get();
    if (teacher && teacher->gameObject().activeInHierarchy()) {
        const platform::Vector3 p = teacher->transform().position();
        if (!inside(p)) Report(rule::kInTheWorld, "the teacher stands outside the garden walls at " + at(p));
        const platform::NavMeshAgent* agent = teacher->NavAgent.get();
        if (agent && agent->isActiveAndEnabled() && !agent->isOnNavMesh()) {
            if (offMeshSince_ < 0) offMeshSince_ = world_.time();
            // An agent placed off the mesh is placed again a moment later.
            else if (world_.time() - offMeshSince_ > 2.0)
                Report(rule::kInTheWorld, "the teacher has been off her mesh for 2 s at " + at(p));
        } else {
            offMeshSince_ = -1;
        }
    }
}

}  // namespace explore
