#include "explore/Run.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "explore/LevelLists.h"
#include "game/Game.h"
#include "game_core/level/LevelEntry.h"
#include "game_core/level/LevelSpawner.h"
#include "platform/core/Content.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

using namespace platform;

namespace explore {
namespace {

std::string Letter(std::size_t i) { return std::string(1, static_cast<char>('A' + i)); }

/// One action as an input script writes it.
Json ActionJson(const InputAction& a) {
    using Kind = InputAction::Kind;
    auto pair = [](const Vector2& v) { return Json::array({v.x, v.y}); };
    auto point = [](const Vector3& v) { return Json::array({v.x, v.y, v.z}); };
    Json j = Json::object();
    switch (a.kind) {
        case Kind::Wait: j["wait"] = a.seconds; break;
        case Kind::Press: j["press"] = a.path; break;
        case Kind::Release: j["release"] = a.path; break;
        case Kind::Click: j["click"] = a.path; break;
        case Kind::WaitFor: j["waitFor"] = a.path; break;
        case Kind::Joystick:
            j["joystick"] = pair(a.value);
            if (!a.path.empty()) j["path"] = a.path;
            break;
        case Kind::Look:
            j["look"] = pair(a.value);
            if (!a.path.empty()) j["path"] = a.path;
            break;
        case Kind::LookRelease:
            j["look"] = nullptr;
            if (!a.path.empty()) j["path"] = a.path;
            break;
        case Kind::Key: j["key"] = EnumName(a.key); break;
        case Kind::Pause: j["pause"] = a.paused; break;
        case Kind::WalkTo:
            j["walkTo"] = pair(a.value);
            j["within"] = a.within;
            if (a.tag != "Player") j["tag"] = a.tag;
            if (!a.path.empty()) j["path"] = a.path;
            break;
        case Kind::LookAt:
            j["lookAt"] = point(a.point);
            j["within"] = a.within;
            if (a.tag != "Player") j["tag"] = a.tag;
            if (!a.path.empty()) j["path"] = a.path;
            break;
        case Kind::TapAt:
            j["tapAt"] = point(a.point);
            if (!a.camera.empty()) j["camera"] = a.camera;
            break;
        case Kind::SwipeAt:
            j["swipeAt"] = point(a.point);
            j["by"] = pair(a.value);
            if (!a.camera.empty()) j["camera"] = a.camera;
            break;
        case Kind::Script: return Json();  // its actions follow it in the flattened list
    }
    return j;
}

/// The random player: what a player could do now, as input-script actions.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint32_t seed) : rng_(seed * 2654435761u + 97u) {}

    /// The next actions (possibly none: a plain wait) and how long to wait after them.
    std::vector<Json> Next(World& world, double& waitAfter) {
        std::vector<Json> out;
        if (background_) {
            background_ = false;
            out.push_back({{"pause", false}});
            waitAfter = Uniform(0.05, 1.0);
            return out;
        }
        std::vector<std::string> buttons = Pressable(world);
        Joystick* stick = world.FindObjectOfType<Joystick>();
        TouchPad* pad = world.FindObjectOfType<TouchPad>();
        const bool frozen = world.timeScale() == 0;
        const double roll = Uniform(0, 1);
        // Where time stands still the buttons are the way on; elsewhere walking and looking matter too.
        const double clickShare = buttons.empty() ? 0 : frozen ? 0.7 : 0.35;
        if (roll < clickShare) {
            out.push_back({{"click", Pick(buttons)}});
        } else if (roll < clickShare + 0.2 && stick) {
            Json j = {{"joystick", Uniform(0, 1) < 0.2 ? Json::array({0.0, 0.0})
                                                       : Json::array({Round(Uniform(-1, 1)), Round(Uniform(-1, 1))})}};
            out.push_back(j);
        } else if (roll < clickShare + 0.32 && pad) {
            if (Uniform(0, 1) < 0.3) out.push_back({{"look", nullptr}});
            else out.push_back({{"look", Json::array({Round(Uniform(-1, 1)), Round(Uniform(-0.5, 0.5))})}});
        } else if (roll < clickShare + 0.36) {
            out.push_back({{"key", "Escape"}});
        } else if (roll < clickShare + 0.39) {
            background_ = true;
            out.push_back({{"pause", true}});
        }
        const double w = Uniform(0, 1);
        waitAfter = w < 0.7 ? Uniform(0.05, 1.0) : w < 0.95 ? Uniform(1.0, 4.0) : Uniform(4.0, 12.0);
        waitAfter = std::round(waitAfter * 60) / 60;  // whole frames
        return out;
    }

private:
    /// The paths of the buttons shown and pressable now that name them alone.
    static std::vector<std::string> Pressable(World& world) {
        std::vector<std::string> out;
        const GameObject* cover = CoverOf(world);
        auto consider = [&](Selectable* s) {
            if (!IsPressable(*s) || !Within(s->gameObject(), cover)) return;
            std::string path = s->transform().Path();
            if (world.Find(path) != &s->gameObject()) return;
            out.push_back(std::move(path));
        };
        for (Button* b : world.FindObjectsOfType<Button>()) consider(b);
        for (Toggle* t : world.FindObjectsOfType<Toggle>()) consider(t);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    /// A button, those that leave the scene for the menu or quit less often than the others:
    /// the rest of the scene is what there is to explore.
    std::string Pick(const std::vector<std::string>& buttons) {
        std::vector<double> weights;
        for (const std::string& b : buttons) {
            const std::string name = b.substr(b.rfind('/') + 1);
            const bool leaves = name.find("Home") != std::string::npos || name.find("Quit") != std::string::npos ||
                                name.find("Exit") != std::string::npos;
            weights.push_back(leaves ? 0.2 : 1.0);
        }
        return buttons[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng_)];
    }
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
    std::size_t Index(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    static double Round(double v) { return std::round(v * 100) / 100; }

    std::mt19937 rng_;
    bool background_ = false;
};

/// The scripted road into a start that random input would seldom find: the menu's way into the
/// match against the bot, past the first level's win.
std::optional<Json> PrefixOf(const Start& start, const std::shared_ptr<Content>& content) {
    if (start.kind != Start::Kind::Match) return std::nullopt;
    std::vector<LoadError> errors;
    auto script = InputScript::Load(content->root() / "scripts" / "open_online_match.json", errors);
    if (!script) return std::nullopt;
    Json out = Json::array();
    for (const InputAction& a : script->actions()) {
        Json j = ActionJson(a);
        if (!j.is_null()) out.push_back(j);
    }
    out.push_back({{"click", "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"}});
    out.push_back({{"waitFor", "MatchSet/MatchScreens/HUDItems"}});
    return out;
}

}  // namespace

std::string Start::Name() const {
    switch (kind) {
        case Kind::Menu: return "menu";
        case Kind::Teaser: return "teaser";
        case Kind::Match: return "match";
        case Kind::Level: break;
    }
    return "ep" + std::to_string(episode) + "-level" + std::to_string(level) + variant + (played ? "-played" : "");
}

std::string Start::PlayArgs(std::uint32_t seed) const {
    std::string scene;
    switch (kind) {
        case Kind::Menu:
        case Kind::Match: break;
        case Kind::Teaser: scene = "--scene GamePlayTeaserMode "; break;
        case Kind::Level:
            scene = "--scene GamePlay --episode " + std::to_string(episode) + " --level " + std::to_string(level) +
                    " --variant " + variant + " ";
            break;
    }
    return "play " + scene + "--seed " + std::to_string(seed);
}

double Start::Seconds() const {
    switch (kind) {
        case Kind::Menu: return 180;
        case Kind::Teaser: return 120;
        case Kind::Match: return 240;
        case Kind::Level: break;
    }
    return 90;
}

std::vector<Start> AllStarts(const std::shared_ptr<Content>& content) {
    std::vector<Start> out;
    const EpisodeLists lists = EpisodeLevels(content, "GamePlay");
    for (bool played : {false, true})
        for (int e : {1, 2, 3, 0}) {
            if (static_cast<std::size_t>(e) >= lists.size()) continue;
            for (std::size_t l = 0; l < lists[static_cast<std::size_t>(e)].size(); ++l)
                for (std::size_t v = 0; v < lists[static_cast<std::size_t>(e)][l].size(); ++v) {
                    Start s;
                    s.episode = e;
                    s.level = static_cast<int>(l) + 1;
                    s.variant = Letter(v);
                    s.played = played;
                    out.push_back(s);
                }
        }
    for (Start::Kind k : {Start::Kind::Menu, Start::Kind::Teaser, Start::Kind::Match}) {
        Start s;
        s.kind = k;
        out.push_back(s);
    }
    return out;
}

void FillStore(const Start& start, const std::filesystem::path& path) {
    // The menu and the road into the match start from a store never played: the splash asks
    // its privacy question there. Elsewhere it was answered at the splash before.
    if (start.kind == Start::Kind::Menu || start.kind == Start::Kind::Match) return;
    auto opened = PreferenceStore::OpenMovingDamagedAside(path);
    if (!opened) return;
    PreferenceStore& s = *opened.store;
    s.SetInt("is_privacy_policy_shown", 1);
    s.SetInt("is_privacy_policy_accept", 1);
    s.SetInt("AdNetwork:UserConsent", 1);
    if (!start.played) return;
    // As the first plays leave it (the keys a first play of level 1 writes, taken from one),
    // and some more: levels of each episode won, coins and stars earned and some spent, every
    // tutorial seen, the stun gun's two charges used up, the teacher's memory of earlier plays.
    const std::pair<const char*, int> ints[] = {
        {"COLLECT_ITEM_TUTORIAL", 1}, {"CURRENTBALANCE", 340}, {"CURRENTSTARSBALANCE", 3},
        {"FOOTSTEP_TUTORIAL", 1}, {"FirstTimeGiftPopUpShown", 1}, {"ForwardTutorial", 1}, {"HINT_TUTORIAL", 1},
        {"ITLP0", 1}, {"ITLP1", 1}, {"ITLP2", 1}, {"LOOK_CAMERA_TUTORIAL", 1}, {"Level1", 6}, {"Level2", 3},
        {"Level3", 3}, {"LevelLockedEP1", 6}, {"LevelLockedEP2", 3}, {"LevelLockedEP3", 3},
        {"LevelLockedEP0", 2}, {"OLD_VALUES", 1}, {"REVEAL_HINT_TUTORIAL", 1}, {"USE_HINT_TUTORIAL", 1},
        {"STUNCOUNTER", 0}, {"is_Game_Played_First_Time", 0}, {"KeyTutorial", 1}};
    for (const auto& [key, value] : ints) s.SetInt(key, value);
    s.SetFloat("playerenergy", 100);
    s.SetString("TrackOfLevelPlayIterations", "[3,2,2,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]");
    s.SetString("TrackOfEnemyObservedItem", R"({"CAKE":100.0,"NEEDLE":100.0,"BEAR_TRAP":100.0,"RADIO":100.0})");
}

Outcome Play(const std::shared_ptr<Content>& content, const Start& start, std::uint32_t seed,
             const RunOptions& options, const std::filesystem::path& storePath) {
    Outcome out;
    FillStore(start, storePath);
    auto opened = PreferenceStore::OpenMovingDamagedAside(storePath);
    if (!opened) {
        out.breaks.push_back(Break{rule::kNoError, 0, "the store could not be opened: " + opened.error});
        return out;
    }
    PreferenceStore::SetCurrent(opened.store.get());
    sdk::Analytics::Current().Initialize();
    Log::SetEcho(false);
    ResetGameStatics();
    if (start.kind == Start::Kind::Level) {
        LevelEntry::ChooseLevel(start.episode, start.level);
        const EpisodeLists lists = EpisodeLevels(content, "GamePlay");
        const auto& variants = lists[static_cast<std::size_t>(start.episode)][static_cast<std::size_t>(start.level - 1)];
        const std::size_t v = static_cast<std::size_t>(start.variant[0] - 'A');
        LevelSpawner::requestedVariant = v < variants.size() ? variants[v] : "";
    }
    WorldSettings settings;
    settings.seed = seed;
    auto world = std::make_unique<World>(content, settings);
    const std::string scene = start.kind == Start::Kind::Level    ? "GamePlay"
                              : start.kind == Start::Kind::Teaser ? "GamePlayTeaserMode"
                                                                  : content->project().firstScene;
    const bool direct = start.kind == Start::Kind::Level || start.kind == Start::Kind::Teaser;
    auto rules = std::make_unique<RuleBook>(*world);
    if (!LevelEntry::LoadThroughFirstScene(*world, scene)) {
        out.breaks.push_back(Break{rule::kNoError, 0, "the scene " + scene + " did not load"});
        return out;
    }
    const double seconds = options.seconds.value_or(start.Seconds());

    // The script played: the replay, else the start's prefix; then random input.
    std::optional<InputScript> script;
    const std::optional<Json> prefix = options.replay ? options.replay : PrefixOf(start, content);
    if (prefix) {
        std::vector<LoadError> errors;
        script = InputScript::Parse(*prefix, (content->root() / "scripts" / "explore.json").string(), errors);
        if (!script) {
            out.breaks.push_back(Break{rule::kNoError, 0, "the replay does not parse: " +
                                                              (errors.empty() ? "" : errors.front().ToString())});
            return out;
        }
        if (!options.replay) {
            out.actions = *prefix;
            out.prefix = prefix->size();
        } else {
            out.actions = *options.replay;
        }
    }
    // Each start plays its own choices for a seed, not the same presses everywhere.
    std::uint32_t mixed = 2166136261u;
    for (char c : start.Name()) mixed = (mixed ^ static_cast<unsigned char>(c)) * 16777619u;
    RandomPlayer player(seed ^ mixed);
    double lastAction = 0, nextDecision = 0;
    bool prefixDone = !script || options.replay;
    auto apply = [&](const Json& action) {
        std::vector<LoadError> errors;
        auto one = InputScript::Parse(Json::array({action}), "explore", errors);
        if (!one) return;
        one->ApplyDue(*world, [&](const InputAction& a) { rules->OnAction(a); });
    };
    for (int i = 0; world->unscaledTime() < seconds - 1e-6; ++i) {
        const double now = world->unscaledTime();
        if (script) script->ApplyDue(*world, [&](const InputAction& a) { rules->OnAction(a); });
        if (!options.replay) {
            if (!prefixDone && script->ended(*world)) {
                prefixDone = true;
                lastAction = nextDecision = now;
            }
            // Nothing is pressed before the first frame has shown the scene. A level started
            // directly is handed over by Continue in its first frame, before her first step has
            // begun her intro cutaway; on a player's road the loading screen stands in front
            // until that cutaway has begun, so a level's first presses wait for those frames.
            const int firstPress = start.kind == Start::Kind::Level ? 3 : 1;
            if (prefixDone && i >= firstPress && now + 1e-6 >= nextDecision) {
                double wait = 0;
                const std::vector<Json> actions = player.Next(*world, wait);
                if (!actions.empty()) {
                    if (now - lastAction > 1e-9) out.actions.push_back({{"wait", now - lastAction}});
                    for (const Json& a : actions) {
                        out.actions.push_back(a);
                        apply(a);
                    }
                    lastAction = now;
                }
                nextDecision = now + wait;
            }
        }
        if (direct && i == 0) LevelEntry::RunFirstFrameAndContinue(*world);
        else world->RunFrame();
        rules->AfterFrame();
        if (world->hasQuit()) break;
        if (!options.stopAt.empty() && rules->Broke(options.stopAt)) break;
    }
    out.seconds = world->unscaledTime();
    out.frames = world->frameCount();
    out.breaks = rules->breaks();
    rules.reset();
    world.reset();
    PreferenceStore::SetCurrent(nullptr);
    return out;
}

}  // namespace explore
