#include "explore/Run.h"

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <fstream>
#include <sstream>
#include <random>
#include <regex>
#include <set>

#include "explore/Cells.h"
#include "explore/LevelLists.h"
#include "explore/Online.h"
#include "game/Game.h"
#include "game_core/level/LevelEntry.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/state/Constant.h"
#include "platform/core/Content.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "player/items/InteractableItem.h"
#include "teacher/routine/WayPoint.h"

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
        case Kind::Click:
            j["click"] = a.path;
            if (a.ifShown) j["ifShown"] = true;
            break;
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

/// A video shown full screen (a rewarded or an interstitial ad) stands in front of the whole
/// game: no button, stick or key of the game's can be reached until it closes.
bool VideoCoversScreen() { return sdk::AdNetwork::Current().showing(); }

/// The random player: what a player could do now, as input-script actions.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint32_t seed) : rng_(seed * 2654435761u + 97u) {}

    /// The next actions (possibly none: a plain wait) and how long to wait after them. A walk
    /// (`walk` true) is played as a script of its own, steering to its end before the next choice.
    std::vector<Json> Next(World& world, double& waitAfter, bool& walk) {
        std::vector<Json> out;
        walk = false;
        if (background_) {
            background_ = false;
            out.push_back({{"pause", false}});
            waitAfter = Uniform(0.05, 1.0);
            return out;
        }
        if (VideoCoversScreen()) {
            // He can only wait for it, or send the app to the background.
            if (Uniform(0, 1) < 0.05) {
                background_ = true;
                out.push_back({{"pause", true}});
            }
            waitAfter = std::round(Uniform(0.05, 1.0) * 60) / 60;
            return out;
        }
        std::vector<std::string> buttons = Pressable(world);
        // A walk that ended looking at something presses what the crosshair meets, if it can.
        if (aimed_) {
            aimed_ = false;
            for (const std::string& b : buttons)
                if (b == "HUD/HUDItems/InteractButton" && Uniform(0, 1) < 0.8) {
                    out.push_back({{"click", b}});
                    waitAfter = std::round(Uniform(0.05, 1.0) * 60) / 60;
                    return out;
                }
        }
        Joystick* stick = world.FindObjectOfType<Joystick>();
        TouchPad* pad = world.FindObjectOfType<TouchPad>();
        // The sticks take a new touch only where no screen stands in front of them.
        const GameObject* cover = CoverOf(world);
        auto reached = [&](const Component* control) { return Within(control->gameObject(), cover); };
        const bool frozen = world.timeScale() == 0;
        const double roll = Uniform(0, 1);
        // Where time stands still the buttons are the way on; elsewhere walking and looking matter too.
        const double clickShare = buttons.empty() ? 0 : frozen ? 0.7 : 0.35;
        if (roll < clickShare) {
            out.push_back({{"click", Pick(buttons)}});
        } else if (roll < clickShare + 0.2 && stick) {
            Json j = {{"joystick", Uniform(0, 1) < 0.2 ? Json::array({0.0, 0.0})
                                                       : Json::array({Round(Uniform(-1, 1)), Round(Uniform(-1, 1))})}};
            // A finger on a stick a screen has come over may still be lifted, not put down.
            if (!reached(stick)) j["joystick"] = Json::array({0.0, 0.0});
            out.push_back(j);
        } else if (roll < clickShare + 0.32 && pad) {
            if (Uniform(0, 1) < 0.3 || !reached(pad)) out.push_back({{"look", nullptr}});
            else out.push_back({{"look", Json::array({Round(Uniform(-1, 1)), Round(Uniform(-0.5, 0.5))})}});
        } else if (roll < clickShare + 0.36) {
            out.push_back({{"key", "Escape"}});
        } else if (roll < clickShare + 0.39) {
            background_ = true;
            out.push_back({{"pause", true}});
        } else if (!frozen && stick && reached(stick) && roll < clickShare + 0.52) {
            out = Walk(world);
            walk = !out.empty();
            aimed_ = walk && out.back().contains("lookAt");
        }
        const double w = Uniform(0, 1);
        waitAfter = w < 0.7 ? Uniform(0.05, 1.0) : w < 0.95 ? Uniform(1.0, 4.0) : Uniform(4.0, 12.0);
        waitAfter = std::round(waitAfter * 60) / 60;  // whole frames
        return out;
    }

private:
    /// A walk over the navigation mesh to a point drawn from the rooms, the doors and her task
    /// points, turning at each corner of the way, then a look at the nearest interactable there:
    /// the next choices may press what the crosshair meets.
    std::vector<Json> Walk(World& world) {
        std::vector<Json> out;
        GameObject* pupil = world.FindWithTag(Constant::TAG::PLAYER);
        NavMeshSystem* nav = world.GetSystem<NavMeshSystem>();
        if (!pupil || !nav || !nav->hasMesh()) return out;
        if (rooms_.first != world.sceneLoads().size()) rooms_ = {world.sceneLoads().size(), RoomMap(world).spots()};
        std::vector<Vector3> points;
        for (const auto& spot : rooms_.second) points.push_back(spot.second);
        for (WayPoint* w : world.FindObjectsOfType<WayPoint>())
            if (w->gameObject().activeInHierarchy()) points.push_back(w->transform().position());
        if (points.empty()) return out;
        const Vector3 target = points[Index(points.size())];
        std::vector<Vector3> corners;
        if (!nav->CalculatePath(pupil->transform().position(), target, corners) || corners.empty()) return out;
        // The first corner is where he stands; a long way is cut short, the rest is another walk's.
        for (std::size_t i = 1; i < corners.size() && i <= 6; ++i)
            out.push_back({{"walkTo", Json::array({Round(corners[i].x), Round(corners[i].z)})}, {"within", 0.5}});
        if (out.empty()) return out;
        const Vector3 end = corners[std::min<std::size_t>(corners.size() - 1, 6)];
        const GameObject* nearest = nullptr;
        float best = 9;  // within 3 m
        auto consider = [&](const GameObject& go) {
            if (!go.activeInHierarchy()) return;
            const Vector3 at = go.transform().position();
            const float dx = at.x - end.x, dz = at.z - end.z, d = dx * dx + dz * dz;
            if (d < best) best = d, nearest = &go;
        };
        for (Pranklore_5::InteractableItem* item : world.FindObjectsOfType<Pranklore_5::InteractableItem>())
            consider(item->gameObject());
        if (nearest) {
            const Vector3 at = nearest->transform().position();
            out.push_back({{"lookAt", Json::array({Round(at.x), Round(at.y), Round(at.z)})}, {"within", 4}});
        }
        return out;
    }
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
    /// The last walk ended with a look at an interactable.
    bool aimed_ = false;
    /// The spots to walk to, read once a scene.
    std::pair<std::size_t, std::vector<std::pair<std::string, Vector3>>> rooms_{~std::size_t(0), {}};
};

/// A script's actions, flattened (the scripts it plays in place inlined), as JSON.
Json Flattened(const InputScript& script) {
    Json out = Json::array();
    for (const InputAction& a : script.actions()) {
        Json j = ActionJson(a);
        if (!j.is_null()) out.push_back(j);
    }
    return out;
}

/// The first `count` actions of a script, the last of them a wait cut to `fraction` of itself.
Json CutAt(const Json& actions, std::size_t count, double fraction) {
    Json out = Json::array();
    for (std::size_t i = 0; i < count && i < actions.size(); ++i) out.push_back(actions[i]);
    if (!out.empty() && out.back().contains("wait"))
        out.back()["wait"] = std::round(out.back()["wait"].get<double>() * fraction * 60) / 60;
    return out;
}

/// The scripted road into a start that random input would seldom find: the menu's way into the
/// match against the bot, past the first level's win; a script's start plays its script to a
/// moment the seed draws (every fourth seed, 1, 5, 9 ..., to its end: a level's win or fail).
std::optional<Json> PrefixOf(const Start& start, std::uint32_t seed, const std::shared_ptr<Content>& content) {
    if (start.kind != Start::Kind::Match && start.kind != Start::Kind::Script) return std::nullopt;
    std::vector<LoadError> errors;
    const std::string file = start.kind == Start::Kind::Match ? "open_online_match" : start.script;
    auto script = InputScript::Load(content->root() / "scripts" / (file + ".json"), errors);
    if (!script) return std::nullopt;
    Json out = Flattened(*script);
    if (start.kind == Start::Kind::Script) {
        if (seed % 4 == 1) return out;
        std::mt19937 rng(seed * 2246822519u + 3266489917u);
        const std::size_t count = std::uniform_int_distribution<std::size_t>(1, std::max<std::size_t>(out.size(), 1))(rng);
        return CutAt(out, count, std::uniform_real_distribution<double>(0, 1)(rng));
    }
    out.push_back({{"click", "MainMenu/Canvas/MenuFrontScreen/MultiplayerButton"}});
    out.push_back({{"waitFor", "MatchSet/MatchScreens/HUDItems"}});
    return out;
}

/// How the shipped scripts are run, by their file names: the first row that matches counts.
/// `args` names the pattern's groups as $1, $2: E episode, L level, V variant, D a device.
struct ScriptRow {
    const char* pattern;
    const char* args;
};
const ScriptRow kScriptRows[] = {
    // A variant's own script, ep<E>_level<N><V>_<prank>: that variant of that level.
    {R"(ep(\d+)_level(\d+)([a-z])_[a-z0-9_]+)", "E$1 L$2 V$3"},
    // She finds the prank done the wrong way in the variant it was made in.
    {R"(ep(\d+)_detected_in_level(\d+))", "E$1 L$2 VB"},
    // A level's script on a device profile of the content.
    {R"(ep(\d+)_[a-z0-9_]+_in_level(\d+)_on_([a-z0-9_]+))", "E$1 L$2 D$3"},
    // A losing script made in one variant names its letter after the level.
    {R"(ep(\d+)_[a-z_]+_in_level(\d+)([a-z]))", "E$1 L$2 V$3"},
    // A level's script starts in that level, as the loading screen hands it over.
    {R"(ep(\d+)_(?:[a-z0-9_]+_)?level(\d+)(?:_[a-z0-9_]+)?)", "E$1 L$2"},
    // The two sides of an online match play through a room server, never alone.
    {R"(online_[a-z0-9_]+_(?:thief|teacher|host|guest))", "pair"},
    // Its level 2 is the variant its script wins only with some seeds.
    {R"(online_match_bot_rematch(?:_[a-z_]+)?)", "S12"},
    // Any other starts where a player starts the game.
    {R"(.+)", ""},
};

}  // namespace

std::optional<Start> ScriptStart(const std::string& name) {
    for (const ScriptRow& row : kScriptRows) {
        std::smatch m;
        if (!std::regex_match(name, m, std::regex(row.pattern))) continue;
        std::string args = row.args;
        if (args == "pair") return std::nullopt;
        for (std::size_t g = 1; g < m.size(); ++g)
            for (std::size_t at; (at = args.find("$" + std::to_string(g))) != std::string::npos;)
                args.replace(at, 2, m[g].str());
        Start s;
        s.kind = Start::Kind::Script;
        s.script = name;
        std::istringstream in(args);
        for (std::string word; in >> word;) {
            const std::string value = word.substr(1);
            switch (word[0]) {
                case 'E': s.episode = std::stoi(value), s.inLevel = true; break;
                case 'L': s.level = std::stoi(value); break;
                case 'V': s.variant = std::string(1, static_cast<char>(std::toupper(value[0]))); break;
                case 'D': s.device = "devices/" + value + ".json"; break;
                case 'S': s.scriptSeed = static_cast<std::uint32_t>(std::stoul(value)); break;
            }
        }
        return s;
    }
    return std::nullopt;
}

namespace {

/// The shipped scripts a single game plays, each from its start: all but those two games play
/// together.
std::vector<Start> ScriptStarts(const std::shared_ptr<Content>& content) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(content->root() / "scripts", ec))
        if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
    std::vector<Start> out;
    for (const std::string& name : names)
        if (auto s = ScriptStart(name)) out.push_back(*s);
    return out;
}

}  // namespace

std::string Start::Name() const {
    switch (kind) {
        case Kind::Menu:
            return std::string(played ? "menu-played" : "menu") +
                   (device.empty() ? "" : "-on-" + std::filesystem::path(device).stem().string());
        case Kind::Teaser: return "teaser";
        case Kind::Match: return "match";
        case Kind::Script: return "script:" + script;
        case Kind::Level: break;
    }
    return "ep" + std::to_string(episode) + "-level" + std::to_string(level) + variant + (played ? "-played" : "");
}

std::string Start::PlayArgs(std::uint32_t seed, const std::filesystem::path& content) const {
    std::string scene;
    if (kind == Kind::Teaser) scene = "--scene GamePlayTeaserMode ";
    if (kind == Kind::Level || (kind == Kind::Script && inLevel))
        scene = "--scene GamePlay --episode " + std::to_string(episode) + " --level " + std::to_string(level) +
                (variant.empty() ? "" : " --variant " + variant) + " ";
    std::string out = "play " + scene + "--seed " + std::to_string(GameSeed(seed));
    if (!device.empty()) out += " --device " + (content / device).string();
    return out + " --content " + content.string();
}

double Start::Seconds() const {
    switch (kind) {
        case Kind::Menu: return 180;
        case Kind::Teaser: return 120;
        case Kind::Match: return 240;
        case Kind::Script: return inLevel ? 200 : 420;
        case Kind::Level: break;
    }
    return 90;
}

double Start::RandomSeconds() const {
    if (kind == Kind::Script) return inLevel ? 40 : 60;
    return Seconds();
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
    // The menu of a player who has played a while: stars enough to unlock a level, the match
    // open and coins too few for its fee (its free entry by a video); and the same on a device
    // no video fills, where the level's unlock is offered for stars instead.
    for (const char* device : {"", "devices/no_fill.json"}) {
        Start s;
        s.kind = Start::Kind::Menu;
        s.played = true;
        s.device = device;
        out.push_back(s);
    }
    for (const Start& s : ScriptStarts(content)) out.push_back(s);
    return out;
}

void FillStore(const Start& start, const std::filesystem::path& path) {
    // The menu, the road into the match and the shipped scripts start from a store never
    // played: the splash asks its privacy question there. Elsewhere it was answered before.
    if (start.FreshStore()) return;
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
    if (start.kind == Start::Kind::Menu) {
        s.SetInt("CURRENTSTARSBALANCE", 30);
        s.SetInt("CURRENTBALANCE", 20);
        s.SetInt("MultiplayerUnlockedFirstTime", 1);
        s.SetInt("Multiplayer", 1);
    }
}

Json RoadOf(const Outcome& outcome, const Outcome::Reached& reached) {
    Json road = Json::array();
    for (std::size_t k = 0; k < reached.upto && k < outcome.actions.size(); ++k) road.push_back(outcome.actions[k]);
    const double wait = std::max(0.0, std::round(reached.wait * 1e6) / 1e6);
    if (reached.cutLast && !road.empty()) road.back() = Json{{"wait", wait}};
    else if (reached.wait > 1e-9) road.push_back({{"wait", wait}});
    return road;
}

Outcome Play(const std::shared_ptr<Content>& content, const Start& start, std::uint32_t seed,
             const RunOptions& options, const std::filesystem::path& storePath) {
    Outcome out;
    std::error_code ec;
    if (options.storeFrom) std::filesystem::copy_file(*options.storeFrom, storePath, ec);
    else FillStore(start, storePath);
    auto opened = PreferenceStore::OpenMovingDamagedAside(storePath);
    if (!opened) {
        out.breaks.push_back(Break{rule::kNoError, 0, "the store could not be opened: " + opened.error});
        return out;
    }
    PreferenceStore::SetCurrent(opened.store.get());
    sdk::Analytics::Current().Initialize();
    Log::SetEcho(false);
    ResetGameStatics();
    if (!start.device.empty()) {
        std::vector<LoadError> errors;
        auto profile = sdk::AdDeviceProfile::Load(content->root() / start.device, errors);
        if (!profile) {
            out.breaks.push_back(Break{rule::kNoError, 0, "the device profile " + start.device + " does not load"});
            return out;
        }
        sdk::AdNetwork::Current().SetProfile(std::move(*profile));
    }
    const bool inLevel = start.kind == Start::Kind::Level || (start.kind == Start::Kind::Script && start.inLevel);
    if (inLevel) {
        LevelEntry::ChooseLevel(start.episode, start.level);
        const EpisodeLists lists = EpisodeLevels(content, "GamePlay");
        const std::size_t e = static_cast<std::size_t>(start.episode), l = static_cast<std::size_t>(start.level - 1);
        const std::size_t v = start.variant.empty() ? ~std::size_t(0) : static_cast<std::size_t>(start.variant[0] - 'A');
        LevelSpawner::requestedVariant =
            e < lists.size() && l < lists[e].size() && v < lists[e][l].size() ? lists[e][l][v] : "";
    }
    WorldSettings settings;
    settings.seed = start.GameSeed(seed);
    auto world = std::make_unique<World>(content, settings);
    const std::string scene = inLevel                               ? "GamePlay"
                              : start.kind == Start::Kind::Teaser ? "GamePlayTeaserMode"
                                                                  : content->project().firstScene;
    const bool direct = inLevel || start.kind == Start::Kind::Teaser;
    auto rules = std::make_unique<RuleBook>(*world);
    CellWatch cells(*world);
    std::optional<MatchWatch> match;
    if (options.matchLog) match.emplace(*world);
    const auto wallStart = std::chrono::steady_clock::now();
    if (!LevelEntry::LoadThroughFirstScene(*world, scene)) {
        out.breaks.push_back(Break{rule::kNoError, 0, "the scene " + scene + " did not load"});
        return out;
    }
    const double seconds = options.seconds.value_or(start.Seconds());

    // The script played: the replay, else the road given, else the start's prefix; then random input.
    std::optional<InputScript> script;
    const std::optional<Json> prefix = options.replay   ? options.replay
                                       : options.prefix ? options.prefix
                                                        : PrefixOf(start, seed, content);
    if (prefix) {
        std::vector<LoadError> errors;
        script = InputScript::Parse(*prefix, (content->root() / "scripts" / "explore.json").string(), errors);
        if (!script) {
            out.breaks.push_back(Break{rule::kNoError, 0, "the replay does not parse: " +
                                                              (errors.empty() ? "" : errors.front().ToString())});
            return out;
        }
        // Flattened, so the actions applied count along it (a script played in place inlined).
        out.actions = Flattened(*script);
        if (!options.replay) out.prefix = out.actions.size();
    }
    // Each start plays its own choices for a seed, not the same presses everywhere.
    std::uint32_t mixed = 2166136261u;
    for (char c : start.Name()) mixed = (mixed ^ static_cast<unsigned char>(c)) * 16777619u;
    RandomPlayer player(seed ^ mixed);
    double lastAction = 0, nextDecision = 0, randomEnds = seconds;
    bool prefixDone = !script || options.replay;
    // The walk under way, played as a script of its own.
    std::optional<InputScript> walk;

    // How far the script's actions have been applied, and when the last was: the road back to
    // a moment is what was applied by then.
    std::size_t applied = 0;
    double appliedAt = 0;
    auto echo = [&](const InputAction& a) {
        if (options.strictPresses && applied >= out.prefix && out.unpressable.empty() &&
            a.kind == InputAction::Kind::Click) {
            const GameObject* target = world->Find(a.path);
            const Selectable* button = target ? target->GetComponent<Selectable>() : nullptr;
            if (!button || !IsPressable(*button) || !Within(*target, CoverOf(*world)) || VideoCoversScreen())
                out.unpressable = a.path;
        }
        ++applied;
        appliedAt = world->unscaledTime();
        rules->OnAction(a);
    };
    auto roadTo = [&](double now) {
        Outcome::Reached r;
        r.at = now;
        if (prefixDone) {
            r.upto = out.actions.size();
            if (!walk) r.wait = now - lastAction;
            return r;
        }
        r.upto = std::min(applied, out.actions.size());
        const InputAction* current = script->current();
        // A steering begun plays to its end; a wait begun is cut to now.
        if (current && (current->kind == InputAction::Kind::WalkTo || current->kind == InputAction::Kind::LookAt ||
                        current->kind == InputAction::Kind::SwipeAt))
            return r;
        r.wait = now - appliedAt;
        r.cutLast = r.upto > 0 && out.actions[r.upto - 1].contains("wait");
        return r;
    };
    auto apply = [&](const Json& action) {
        std::vector<LoadError> errors;
        auto one = InputScript::Parse(Json::array({action}), "explore", errors);
        if (!one) return;
        one->ApplyDue(*world, [&](const InputAction& a) { rules->OnAction(a); });
    };
    for (int i = 0; world->unscaledTime() < std::min(seconds, randomEnds) - 1e-6; ++i) {
        const double now = world->unscaledTime();
        if (script) script->ApplyDue(*world, echo);
        if (!out.unpressable.empty()) break;
        if (!options.replay) {
            if (!prefixDone && script->ended(*world)) {
                prefixDone = true;
                lastAction = nextDecision = now;
                if (out.prefix) randomEnds = now + options.randomSeconds.value_or(start.RandomSeconds());
            }
            if (walk) {
                walk->ApplyDue(*world, [&](const InputAction& a) { rules->OnAction(a); });
                // The next wait counts from the walk's end, as a replay's does.
                if (walk->ended(*world)) walk.reset(), lastAction = nextDecision = now;
            }
            // Nothing is pressed before the first frame has shown the scene. A level started
            // directly is handed over by Continue in its first frame, before her first step has
            // begun her intro cutaway; on a player's road the loading screen stands in front
            // until that cutaway has begun, so a level's first presses wait for those frames.
            const int firstPress = inLevel ? 3 : 1;
            if (prefixDone && !walk && i >= firstPress && now + 1e-6 >= nextDecision) {
                double wait = 0;
                bool walking = false;
                const std::vector<Json> actions = player.Next(*world, wait, walking);
                if (!actions.empty()) {
                    if (now - lastAction > 1e-9) out.actions.push_back({{"wait", now - lastAction}});
                    for (const Json& a : actions) out.actions.push_back(a);
                    if (walking) {
                        std::vector<LoadError> errors;
                        walk = InputScript::Parse(Json(actions), "explore", errors);
                        if (walk) walk->ApplyDue(*world, [&](const InputAction& a) { rules->OnAction(a); });
                    } else {
                        for (const Json& a : actions) apply(a);
                    }
                    lastAction = now;
                }
                nextDecision = now + wait;
            }
        }
        if (direct && i == 0) LevelEntry::RunFirstFrameAndContinue(*world);
        else world->RunFrame();
        rules->AfterFrame();
        if (match) match->AfterFrame();
        if (options.realtime)
            std::this_thread::sleep_until(wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                          std::chrono::duration<double>(world->unscaledTime() / *options.realtime)));
        if (cells.AfterFrame()) {
            out.cells.push_back(roadTo(world->unscaledTime()));
            out.cells.back().cell = CellKey(cells.now());
        }
        if (world->hasQuit()) break;
        if (!options.stopAt.empty() && rules->Broke(options.stopAt)) break;
    }
    out.seconds = world->unscaledTime();
    out.frames = world->frameCount();
    out.breaks = rules->breaks();
    out.kinds.assign(cells.kinds().begin(), cells.kinds().end());
    if (match) out.match = match->log();
    match.reset();
    rules.reset();
    world.reset();
    PreferenceStore::SetCurrent(nullptr);
    return out;
}

Json BreaksJson(const std::vector<Break>& breaks) {
    Json j = Json::array();
    for (const Break& b : breaks) j.push_back({{"rule", b.rule}, {"at", b.at}, {"what", b.what}});
    return j;
}

std::vector<Break> BreaksOf(const Json& j) {
    std::vector<Break> out;
    for (const Json& b : j)
        out.push_back(Break{b.at("rule").get<std::string>(), b.at("at").get<double>(), b.at("what").get<std::string>()});
    return out;
}

std::optional<std::size_t> WaitForRun(std::map<pid_t, std::size_t>& running, int* status) {
    while (true) {
        const pid_t pid = waitpid(-1, status, 0);
        if (pid < 0) return std::nullopt;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        const std::size_t i = it->second;
        running.erase(it);
        return i;
    }
}

Json OutcomeJson(const Outcome& o) {
    Json j;
    j["breaks"] = BreaksJson(o.breaks);
    j["actions"] = o.actions;
    j["prefix"] = o.prefix;
    j["seconds"] = o.seconds;
    j["frames"] = o.frames;
    j["cells"] = Json::array();
    for (const auto& c : o.cells)
        j["cells"].push_back({{"cell", c.cell}, {"at", c.at}, {"upto", c.upto}, {"wait", c.wait}, {"cutLast", c.cutLast}});
    j["kinds"] = o.kinds;
    j["unpressable"] = o.unpressable;
    j["match"] = o.match;
    return j;
}

Outcome OutcomeOf(const Json& j) {
    Outcome o;
    o.breaks = BreaksOf(j.at("breaks"));
    o.actions = j.at("actions");
    o.prefix = j.at("prefix").get<std::size_t>();
    o.seconds = j.at("seconds").get<double>();
    o.frames = j.at("frames").get<int>();
    for (const Json& c : j.at("cells"))
        o.cells.push_back({c.at("cell").get<std::string>(), c.at("at").get<double>(), c.at("upto").get<std::size_t>(),
                           c.at("wait").get<double>(), c.at("cutLast").get<bool>()});
    o.kinds = j.at("kinds").get<std::vector<std::string>>();
    o.unpressable = j.at("unpressable").get<std::string>();
    o.match = j.at("match");
    return o;
}

}  // namespace explore
