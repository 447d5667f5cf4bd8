/*
 * Plays a scene of the game frame by frame and prints what happens as a timeline. PlayCommand
 * checks options, input files and content first, then opens the preference store, builds the
 * World, hooks listeners to it and loops until the time is up, the game quits or the demo's script
 * ends. Events arrive in two ways, pushed by listeners or found by small pollers that compare the
 * world with what they last showed, and both print through one shared function. The listeners are
 * removed before the World is destroyed, and the World goes before the store it may still save to.
 */
#include <stdlib.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <thread>
#include <vector>
#include <optional>
#include <set>
#include <memory>
#include <string>

#include "Args.h"
#include "Commands.h"
#include "NavMap.h"
#include "PupilTimeline.h"
#include "RunSummary.h"
#include "TeacherTimeline.h"
#include "explore/LevelLists.h"
#include "Timeline.h"
#include "game/Game.h"
#include "game_core/hud/Toast.h"
#include "game_core/level/LevelEntry.h"
#include "game_core/level/LevelSpawner.h"
#include "game_core/state/UtilityMethods.h"
#include "multiplayer/TextClass.h"
#include "multiplayer/MultiplayerUIController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputScript.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/NativeToast.h"
#include "platform/core/ContentCheckRecord.h"
#include "platform/core/Log.h"
#include "platform/core/Validate.h"
#include "platform/core/World.h"
#include "platform/net/NetListener.h"
#include "platform/net/NetService.h"
#include "platform/net/NetworkTransformView.h"
#include "platform/net/NetworkView.h"
#include "platform/net/SocialNetwork.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/Analytics.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// Goes to stdout for --help and to stderr after an option error. Limits and defaults such as 10,
// 120 and 86400 seconds are typed out here by hand, so a change to the checks in PlayCommand needs
// the same change in this text.
const char* kHelp =
    "usage: pranklore play [--scene NAME [--episode E] [--level L] [--variant V]] [--seconds S]\n"
    "                      [--save PATH]\n"
    "                      [--seed N] [--script FILE] [--trace FILE.svg] [--verbose] [--low-memory T]\n"
    "                      [--device FILE] [--network FILE] [--server HOST:PORT] [--heartbeat S] [--realtime [FACTOR]]\n"
    "                      [--tokens FILE] [--app-requests DIR]\n"
    "                      [--content DIR]\n"
    "       pranklore play --demo [--seed N] [--seconds S] [--verbose] [--low-memory T] [--trace FILE.svg]\n"
    "                      [--device FILE] [--network FILE] [--content DIR]\n"
    "\n"
    "Loads the first scene named in content/project.json, or the scene given, and steps it in\n"
    "frames of 1/60 s (or of the frame rate the game asks for), printing a timeline of scene loads, analytics events, log lines, toasts,\n"
    "typed texts, sounds, input actions, the level hand-over, each change of the game's time\n"
    "scale as a frame leaves it (\"clock     time scale 0\" while a screen freezes the level),\n"
    "what the teacher does (the\n"
    "task she sets off for, her arrival, her pose, her full-screen cutaway), what befalls the\n"
    "pupil (each change of his state, the hand models he shows, the hazard overlays, his fall)\n"
    "and the level-fail screen as it opens with its popup. Each line is the time, the source\n"
    "and the event. Quiet lines (footsteps, the hint button's blinks, the\n"
    "fortune wheel's ticks) are folded into a count, and debug log lines that repeat an\n"
    "analytics event are left out.\n"
    "A run that entered a level ends with a summary: the level, the variant built, its result,\n"
    "the popup of its fail screen, the coins, the stars, the play time from Continue to the\n"
    "result, and the frames run. When the game\n"
    "quits (the menu's quit confirmation), the run ends there, with a line saying so in the\n"
    "timeline and in the summary. Content that\n"
    "'pranklore validate' finds errors in is refused before anything runs; content this program\n"
    "found sound before, file for file, is not checked again (the record of it is kept in\n"
    "$XDG_CACHE_HOME/pranklore/checked-content, else ~/.cache/pranklore/checked-content).\n"
    "\n"
    "  --demo         play the demo, content/scripts/demo.json, from a fresh store in a\n"
    "                 temporary folder (removed afterwards): the splash, the menu, the loading\n"
    "                 screen, level 1 won by its prank, the win screen and back to the menu. The\n"
    "                 run lasts until the script has ended (at most --seconds, default 120) and\n"
    "                 fails unless it ended with the level won\n"
    "  --verbose      print every line, quiet ones and repeated ones too\n"
    "  --low-memory T the platform reports that it runs short of memory at T s\n"
    "  --scene NAME   load this scene straight away, in single play, as the loading screen would\n"
    "  --episode E    with --scene: the episode in play, Constant.currentEpisode (default 1);\n"
    "                 given, the episode and the level must be ones the content's level\n"
    "                 spawner lists\n"
    "  --level L      with --scene: the level in play, Constant.CurrLevel (default 1); the\n"
    "                 gameplay scene builds that level of that episode\n"
"                 The loading screen that normally hands the scene over is not run, so the\n"
    "                 runner does its part: the scene's first frame runs at time scale 0 (every\n"
    "                 component starts and the level is built), then, as Continue does, one\n"
    "                 more play of the level is counted for the teacher's memory\n"
    "                 (EnemyAI.IncreaseLevelPlayIterations) and the time scale goes back to 1.\n"
    "                 The level's delayed steps (traps and locks after 1.5 s) thus read a play\n"
    "                 counter that includes this play. On a store that never answered the\n"
    "                 splash's privacy panel, the panel stands over the level and time stays\n"
    "                 stopped until it is answered (a script clicks\n"
    "                 GDPR/GDPR_Panel/AcceptButton, as the shipped ones do).\n"
    "  --variant V    with --scene: build this variant of the level, by its letter (A or a\n"
    "                 the first, B, C) or its template name (Ep1Level3C), and refuse one the\n"
    "                 level lacks, naming those it has. Without it the level chooses as it\n"
    "                 does in play: a tutorial level its first variant until it is marked played,\n"
    "                 then one of the others at random; any other level any one at random.\n"
        "  --seconds S    how long to run (default 10, at most 86400)\n"
    "  --save PATH    the preference store file (default under $XDG_DATA_HOME/pranklore)\n"
    "                 A damaged store is renamed to PATH.damaged-<UTC time> and play starts\n"
    "                 from defaults; another program's file is refused and left as it is.\n"
    "  --seed N       seed of the random source (default 1)\n"
    "  --script FILE  an input script: a JSON list of actions such as {\"wait\": 1},\n"
    "                 {\"click\": \"Canvas/Button\"}, {\"press\": PATH}, {\"release\": PATH},\n"
    "                 {\"joystick\": [x, y]}, {\"look\": [x, y]}, {\"look\": null}, {\"key\": \"Escape\"},\n"
    "                 {\"waitFor\": PATH} (until that object is shown) and {\"script\": NAME}\n"
    "                 (plays the script NAME.json beside it in place); a script that had not\n"
    "                 ended when the run did says where it stopped\n"
    "  --trace FILE   draws the navigation mesh from above with the walls, doors and waypoints,\n"
    "                 and the paths the teacher (red) and the player (blue) walked, as SVG\n"
    "  --content DIR  the content folder\n"
    "  --device FILE  how the device's ad network answers: a JSON profile such as\n"
    "                 content/devices/no_fill.json (default: every request filled after 0.5 s)\n"
    "  --network FILE how the network around the device behaves: a JSON profile such as\n"
    "                 content/network/offline.json or content/network/peer_joins.json (an\n"
    "                 opponent who joins the room, sends remote calls and leaves). Default:\n"
    "                 online, connected after 0.5 s, and nobody else online, so a quick match\n"
    "                 falls back to the bot\n"
    "  --tokens FILE  the social network's logins issue the tokens of this table (the room\n"
    "                 server's --auth tokens --tokens FILE), so the server verifies them\n"
    "  --app-requests DIR  the social network's app requests (invitations) go through this\n"
    "                 folder: each one sent is written there, and a game given the same folder\n"
    "                 finds the other users' requests there when it comes back from the\n"
    "                 background, as if opened through the invitation\n"
    "  --server HOST:PORT  play online through the room server there (apps/room_server) instead\n"
    "                 of the simulated network (default: the project's \"roomServer\", if set);\n"
    "                 the timeline then shows the network: connected,\n"
    "                 rooms joined, players entering and leaving, the master, remote calls and\n"
    "                 networked creations\n"
    "  --heartbeat S  the room server's heartbeat (its --heartbeat, default 10): a server that\n"
    "                 has not answered for S wall seconds counts as lost, and a match in play\n"
    "                 ends as lost by this player's connection\n"
    "  --realtime [FACTOR]  pace the frames to wall time (FACTOR game seconds per wall second,\n"
    "                 default 1), so two players' games keep the same time; unpaced by default\n";

/// The network test scene's result texts, each as it changes: what the remote calls delivered.
class NetTestTexts {
public:
    // The callback is kept as long as the object, so whatever it captures by reference must live
    // at least as long. The same holds for the other pollers and the network listener below.
    explicit NetTestTexts(std::function<void(const std::string&)> line) : line_(std::move(line)) {}
    // Compares each label with the text remembered for it and reports a change unless the new text
    // is empty. The empty text is still remembered, so "5", then nothing, then "5" gives two
    // lines. While the scene has no TextClass the memory stays as it was.
    void Poll(platform::World& world) {
        TextClass* texts = world.FindObjectOfType<TextClass>();
        if (!texts) return;
        // The position in this array is also the slot in shown_, so adding a label here means
        // enlarging shown_ too.
        const Ref<platform::Text>* all[] = {&texts->statusText, &texts->numberText, &texts->StringText,
                                            &texts->floatText, &texts->boolText};
        for (std::size_t i = 0; i < std::size(all); ++i) {
            // A reference that is not set counts as an empty text, which clears the slot and
            // prints nothing.
            const std::string now = *all[i] ? (*all[i])->text : std::string();
            if (now != shown_[i] && !now.empty()) line_(now);
            shown_[i] = now;
        }
    }

private:
    std::function<void(const std::string&)> line_;
    std::string shown_[5];
};

/// The online match's assistant line (the thief's cues), each time it changes.
class MatchAssistantLines {
public:
    explicit MatchAssistantLines(std::function<void(const std::string&)> line) : line_(std::move(line)) {}
    // A missing screen or label is treated as an empty text, not as a reason to return early. The
    // memory is therefore cleared when the screen goes away, and the same cue is printed again
    // when it comes back.
    void Poll(platform::World& world) {
        auto* screens = world.FindObjectOfType<MultiplayerUIController>();
        const platform::Text* text =
            screens && screens->Assistant ? screens->Assistant->GetComponentInChildren<platform::Text>(true) : nullptr;
        const std::string now = text ? text->text : std::string();
        if (now != shown_ && !now.empty()) line_("assistant: " + now);
        shown_ = now;
    }

private:
    std::function<void(const std::string&)> line_;
    std::string shown_;
};

/// Copies of other players' objects as their poses move them: a line each time one has moved
/// two units on from where it was last shown, so the timeline shows the opponent walking.
class NetPoseLines {
public:
    explicit NetPoseLines(std::function<void(const std::string&)> line) : line_(std::move(line)) {}
    // Walks over the synchronised objects and compares each one's position with the place last
    // shown for its view. The comparison is with that place and not with the previous frame, so a
    // slow walk adds up to a line as surely as a fast one.
    void Poll(platform::World& world) {
        for (auto* sync : world.FindObjectsOfType<platform::net::NetworkTransformView>()) {
            const platform::net::NetworkView* view = sync->gameObject().GetComponent<platform::net::NetworkView>();
            // This player's own objects are skipped, and so is a copy that has received no pose
            // yet, so that the first remembered place is one taken after a pose has arrived.
            if (!view || view->IsMine() || sync->received() == 0) continue;
            const Vector3 at = sync->transform().position();
            // try_emplace stores the position only for a view not seen before, and that first
            // sighting is silent. Starting from x 0, a copy at 1.5 prints nothing; at 2.1 it
            // prints a line.
            auto [it, fresh] = shown_.try_emplace(view->viewID, at);
            if (fresh || platform::Distance(it->second, at) < 2.0f) continue;
            // Moved on only when a line is printed; updating it each frame would keep the distance
            // below two units for good.
            it->second = at;
            char where[64];
            std::snprintf(where, sizeof where, "(%.1f, %.1f)", static_cast<double>(at.x), static_cast<double>(at.z));
            line_(sync->gameObject().name() + " of player " + std::to_string(view->ownerActor()) + " moved to " + where +
                  " (" + std::to_string(sync->received()) + " poses)");
        }
    }

private:
    std::function<void(const std::string&)> line_;
    // Keyed by view ID, holding the place last shown rather than the latest one.
    std::map<int, Vector3> shown_;
};

/// The network as the timeline shows it, when the game plays through a room server.
class NetTimeline : public platform::net::NetListener {
public:
    explicit NetTimeline(std::function<void(const std::string&)> line) : line_(std::move(line)) {}
    // Takes the listener off the service so that no pointer to a destroyed object stays behind. An
    // early return from PlayCommand after registration relies on this; a run that reaches its end
    // has already removed it.
    ~NetTimeline() override { platform::net::NetService::Current().RemoveCallbackTarget(this); }
    void OnConnected() override { line_("connected to " + platform::net::NetService::Current().serverAddress()); }
    // Lists the players already in the room, this one included if the room holds it, as in "joined
    // room R: A (1, master), B (2)". Later arrivals come through OnPlayerEnteredRoom.
    void OnJoinedRoom() override {
        const auto* room = platform::net::NetService::Current().room();
        if (!room) return;
        std::string players;
        for (const auto& [actor, p] : room->players)
            players += (players.empty() ? "" : ", ") + p.nickName + " (" + std::to_string(actor) +
                       (actor == room->masterActor ? ", master" : "") + ")";
        line_("joined room " + room->name + ": " + players);
    }
    void OnJoinRoomFailed(short code, const std::string& message) override {
        line_("join failed (" + std::to_string(code) + "): " + message);
    }
    void OnJoinRandomFailed(short code, const std::string& message) override {
        line_("random join failed (" + std::to_string(code) + "): " + message);
    }
    void OnPlayerEnteredRoom(const platform::net::NetPlayer& p) override {
        line_("player entered: " + p.nickName + " (" + std::to_string(p.actorNumber) + ")");
    }
    void OnPlayerLeftRoom(const platform::net::NetPlayer& p) override {
        line_("player left: " + p.nickName + " (" + std::to_string(p.actorNumber) + ")");
    }
    void OnMasterClientSwitched(const platform::net::NetPlayer& p) override {
        line_("master is now " + p.nickName + " (" + std::to_string(p.actorNumber) + ")");
    }
    void OnNetworkInstantiate(platform::GameObject& object, int owner) override {
        line_("created " + object.name() + " for player " + std::to_string(owner));
    }
    // Reports calls in both directions. An outgoing one reads "sent Name(1, 2)"; an incoming one
    // reads "received Name(1, 2) from 3", and only then is the actor number used.
    void OnRemoteCall(const std::string& method, const platform::net::NetArgs& args, int actor, bool sent) override {
        std::string call = method + "(";
        for (std::size_t i = 0; i < args.size(); ++i) call += (i ? ", " : "") + platform::net::NetValueText(args[i]);
        call += ")";
        line_(sent ? "sent " + call : "received " + call + " from " + std::to_string(actor));
    }
    void OnCustomAuthenticationFailed(const std::string& message) override { line_("authentication failed: " + message); }
    void OnDisconnected(platform::net::DisconnectCause cause) override {
        line_("disconnected (" + platform::EnumName(cause) + ")");
    }

private:
    std::function<void(const std::string&)> line_;
};

// Long enough for any run anyone waits for, and its frame count fits an int.
constexpr double kMostSeconds = 24 * 3600;

// Reduces the lists to the number of levels in each episode. An episode without levels keeps its
// slot with a 0, so the index still equals the episode number.
std::vector<std::size_t> EpisodeSizes(const EpisodeLists& lists) {
    std::vector<std::size_t> sizes;
    for (const auto& episode : lists) sizes.push_back(episode.size());
    return sizes;
}

/// The letter of a level's variant: A for the first, then B, C, as its template names it.
std::string VariantLetter(std::size_t index) { return std::string(1, static_cast<char>('A' + index)); }

/// The template of the variant `asked` (its letter, in either case, or its template name) among
/// `variants`, or empty when it is none of them.
std::string VariantNamed(const std::vector<std::string>& variants, const std::string& asked) {
    // Only a single character is put in upper case: "c" finds the third variant, while a template
    // name has to match exactly, capitals included.
    std::string upper = asked;
    // The cast matters because toupper is undefined for a negative char, which a byte outside
    // ASCII can be.
    if (upper.size() == 1) upper[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[0])));
    for (std::size_t i = 0; i < variants.size(); ++i)
        if (asked == variants[i] || upper == VariantLetter(i)) return variants[i];
    return "";
}

/// Why the content has no level `level` of episode `episode`, or empty when it has.
std::string MissingLevel(const std::vector<std::size_t>& sizes, int episode, int level) {
    if (sizes.empty()) return "no scene of the content has a level spawner, so it has no episodes";
    std::string episodes;
    // Episodes without levels are left out of the list shown to the user: sizes 0, 5, 5 give "1,
    // 2".
    for (std::size_t e = 0; e < sizes.size(); ++e)
        if (sizes[e]) episodes += (episodes.empty() ? "" : ", ") + std::to_string(e);
    // The negative test comes before the cast to an unsigned type, which would turn -1 into a huge
    // number. With sizes 0, 5, 5, episode 3 gives "--episode 3: the content has episodes 1, 2",
    // the comma in the list deciding the plural.
    if (episode < 0 || static_cast<std::size_t>(episode) >= sizes.size() || !sizes[static_cast<std::size_t>(episode)])
        return "--episode " + std::to_string(episode) + ": the content has episode" +
               (episodes.find(',') == std::string::npos ? " " : "s ") + (episodes.empty() ? "none" : episodes);
    const std::size_t count = sizes[static_cast<std::size_t>(episode)];
    // Levels count from 1, unlike episodes, which are used as the index directly. Passing this
    // test is what lets PlayCommand index the lists with level - 1.
    if (level < 1 || static_cast<std::size_t>(level) > count)
        return "--level " + std::to_string(level) + ": episode " + std::to_string(episode) + " has levels 1 to " +
               std::to_string(count);
    return "";
}

/// The store key of the coin balance.
constexpr const char* kBalanceKey = "CURRENTBALANCE";

// Fills up with spaces on the right and returns a longer text whole, never cut.
std::string Padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The %g form drops needless zeros, so 1 prints as "1" and 0.5 as "0.5". It keeps six significant
// digits, so 1234567 prints as "1.23457e+06".
std::string Amount(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

// The --content option wins over the folder fixed at build time. The function stands between the
// two unnamed namespaces so that other source files can link to it.
std::string ContentDir(const Args& args) {
    if (auto dir = args.Value("content")) return *dir;
    return PRANKLORE_CONTENT_DIR;
}

namespace {

/// A folder of its own under the system's temporary folder, removed with this object.
class TemporaryFolder {
public:
    // Does not throw when the folder cannot be made; path_ then stays empty, and the user of the
    // object has to test for that.
    TemporaryFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "pranklore-demo-XXXXXX").string();
        if (ec) return;
        // mkdtemp overwrites the six X's in place with a unique ending, so it needs a writable
        // buffer with a closing zero byte.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) path_ = name.data();
    }
    ~TemporaryFolder() {
        std::error_code ec;
        // Without the empty test a failed construction would ask for an empty path to be removed.
        // The error code form keeps a failed removal from throwing out of a destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

// Runs the whole command and returns the exit status. The order of the local variables matters,
// because they are destroyed in reverse: the temporary folder is declared before the store inside
// it, the store before the World, and the World and timeline before the guard that takes the
// listeners off. Moving one of these declarations can leave a callback or a component with
// something already destroyed.
int PlayCommand(int argc, char** argv) {
    // These options take a value; the flags added to `known` below take none. The factor of
    // --realtime is optional, which neither set can express, so it is read by hand before Args
    // sees the words.
    const std::set<std::string> options{"seconds", "save",  "seed",  "script", "content",
                                         "scene",   "episode", "level", "variant", "trace", "low-memory", "device",
                                         "network", "server", "heartbeat", "tokens", "app-requests"};
    std::set<std::string> known = options;
    known.insert({"demo", "verbose", "realtime"});
    // --realtime takes an optional factor: a number right after it is the factor.
    std::optional<double> realtime;
    // A copy of the pointers, so that a factor can be taken out without changing the caller's
    // array.
    std::vector<char*> argl(argv, argv + argc);
    // Starts after the program name and the command name, as Args does below.
    for (std::size_t i = 2; i < argl.size(); ++i) {
        if (std::string(argl[i]) != "--realtime") continue;
        realtime = 1.0;
        if (i + 1 < argl.size()) {
            const std::string next = argl[i + 1];
            // A following word that is neither an option nor a number is refused here with a
            // message that names the factor, rather than left over as a stray argument.
            if (next.rfind("--", 0) != 0 && !ParseNumber(next)) {
                std::fprintf(stderr,
                             "pranklore play: --realtime takes an optional factor, a number above 0 and at most 100, "
                             "not '%s'\n",
                             Timeline::Printable(next).c_str());
                return 2;
            }
            if (auto f = ParseNumber(next)) {
                // Written as a negated range so that a NaN, for which both comparisons are false,
                // is refused as well.
                if (!(*f > 0 && *f <= 100)) {
                    std::fprintf(stderr, "pranklore play: --realtime takes a factor above 0 and at most 100, not '%s'\n",
                                 argl[i + 1]);
                    return 2;
                }
                realtime = *f;
                // Once read, the factor is removed: "--realtime 2 --seed 5" goes on as "--realtime
                // --seed 5". The index i still points at --realtime, so the loop carries on with
                // the next option.
                argl.erase(argl.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            }
        }
    }
    // A paced run is watched as it goes (scripts/play-online follows both players' timelines).
    if (realtime) std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Args args(static_cast<int>(argl.size()), argl.data(), 2, options);
    // Tested before Problem, because "help" is not in the known set and because a mistake
    // elsewhere on the line should not keep the help from showing.
    if (args.Has("help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (const std::string problem = args.Problem(known); !problem.empty()) {
        std::fprintf(stderr, "pranklore play: %s\n\n%s", Timeline::Printable(problem).c_str(), kHelp);
        return 2;
    }
    const bool demo = args.Has("demo");
    // The demo fixes the script, the scene and the store itself, so an option that would set one
    // of them is refused, not silently ignored.
    if (demo) {
        for (const char* other : {"script", "scene", "episode", "level", "variant", "save"})
            if (args.Has(other)) {
                std::fprintf(stderr, "pranklore play: --demo plays its own script from a fresh store; it takes no --%s\n",
                             other);
                return 2;
            }
    }
    const bool verbose = args.Has("verbose");
    // For the demo this is an upper limit, since its loop also stops when the script has ended; an
    // ordinary run uses up its whole time unless the game quits.
    double seconds = demo ? 120 : 10;
    if (auto s = args.Value("seconds")) {
        auto v = ParseNumber(*s);
        // Zero is allowed: the scene is loaded, no frame of the loop runs, and the closing lines
        // are still printed.
        if (!v || *v < 0 || *v > kMostSeconds) {
            std::fprintf(stderr, "pranklore play: --seconds takes a number of seconds from 0 to %g, not '%s'\n",
                         kMostSeconds, s->c_str());
            return 2;
        }
        seconds = *v;
    }
    std::optional<double> heartbeat;
    if (auto s = args.Value("heartbeat")) {
        auto v = ParseNumber(*s);
        if (!v || *v < 1 || *v > 120) {
            std::fprintf(stderr, "pranklore play: --heartbeat takes 1 to 120 seconds, not '%s'\n", s->c_str());
            return 2;
        }
        heartbeat = *v;
    }
    // Serves as the time and as the mark that the report is still due; the loop clears it once it
    // has been sent.
    std::optional<double> lowMemoryAt;
    if (auto s = args.Value("low-memory")) {
        auto v = ParseNumber(*s);
        if (!v || *v < 0 || *v > kMostSeconds) {
            std::fprintf(stderr, "pranklore play: --low-memory takes a time in seconds from 0 to %g, not '%s'\n",
                         kMostSeconds, s->c_str());
            return 2;
        }
        lowMemoryAt = *v;
    }
    std::uint32_t seed = 1;
    if (auto s = args.Value("seed")) {
        auto v = ParseInteger(*s);
        // The upper limit is the largest 32-bit value, 4294967295, so the cast below keeps the
        // number as typed.
        if (!v || *v < 0 || *v > 0xffffffffLL) {
            std::fprintf(stderr, "pranklore play: --seed takes a whole number, not '%s'\n", s->c_str());
            return 2;
        }
        seed = static_cast<std::uint32_t>(*v);
    }

    const std::optional<std::string> sceneOption = args.Value("scene");
    const std::optional<std::string> variantOption = args.Value("variant");
    // The level and variant are handed to the game only in the branch for a given scene, so
    // without --scene these options could have no effect.
    if (!sceneOption && (args.Has("episode") || args.Has("level") || variantOption)) {
        std::fprintf(stderr, "pranklore play: --episode, --level and --variant go with --scene\n");
        return 2;
    }
    int episode = 1, level = 1;
    // One loop reads both options, each into the int its pointer names; an option not given leaves
    // the default 1. This is only a rough range: level 0 passes here and is refused later by
    // MissingLevel, while episode 0 is valid if the content has levels for it.
    for (const auto& [name, target] : {std::pair<const char*, int*>{"episode", &episode}, {"level", &level}}) {
        if (auto s = args.Value(name)) {
            auto v = ParseInteger(*s);
            if (!v || *v < 0 || *v > 1000) {
                std::fprintf(stderr, "pranklore play: --%s takes a whole number, not '%s'\n", name, s->c_str());
                return 2;
            }
            *target = static_cast<int>(*v);
        }
    }

    // Checked before anything starts: a run is not played only to find its drawing unwritable.
    const std::optional<std::string> traceFile = args.Value("trace");
    if (traceFile) {
        // Its folder is made as the store's is, so a run into a new folder keeps both files.
        std::error_code made;
        // A bare file name has no parent folder, and nothing is made for it. A failure to make the
        // folder is not reported at this point; NavMapFileProblem then finds the folder missing
        // and says so.
        if (const std::filesystem::path folder = std::filesystem::path(*traceFile).parent_path(); !folder.empty())
            std::filesystem::create_directories(folder, made);
        if (const std::string why = NavMapFileProblem(*traceFile); !why.empty()) {
            std::fprintf(stderr, "pranklore play: --trace '%s' %s\n", Timeline::Printable(*traceFile).c_str(),
                         why.c_str());
            return 1;
        }
    }

    // Shared by the loaders below. Each one stops the command when it fails, so the list is
    // printed at the first failure.
    std::vector<LoadError> errors;
    std::optional<InputScript> script;
    // The demo's script is looked up in the content folder by path, because the content itself is
    // not opened until later.
    const std::optional<std::string> scriptFile =
        demo ? std::optional<std::string>((std::filesystem::path(ContentDir(args)) / "scripts" / "demo.json").string())
             : args.Value("script");
    if (scriptFile) {
        script = InputScript::Load(*scriptFile, errors);
        if (!script) {
            for (const auto& e : errors) std::fprintf(stderr, "pranklore play: %s\n", Timeline::Printable(e.ToString()).c_str());
            return 1;
        }
    }
    if (auto file = args.Value("device")) {
        auto profile = sdk::AdDeviceProfile::Load(*file, errors);
        if (!profile) {
            for (const auto& e : errors) std::fprintf(stderr, "pranklore play: %s\n", Timeline::Printable(e.ToString()).c_str());
            return 1;
        }
        // Set before the World exists, so that requests made while the scene starts already meet
        // this profile.
        sdk::AdNetwork::Current().SetProfile(std::move(*profile));
    }
    if (auto file = args.Value("network")) {
        auto profile = net::NetProfile::Load(*file, errors);
        if (!profile) {
            for (const auto& e : errors) std::fprintf(stderr, "pranklore play: %s\n", Timeline::Printable(e.ToString()).c_str());
            return 1;
        }
        net::NetService::Current().SetProfile(std::move(*profile));
    }
    // Held to the end of the process, which the runner ends without freeing it (main.cpp): the
    // templates the start-up check parsed are many small blocks the system takes back at once.
    static std::shared_ptr<Content> content;
    content = Content::Open(ContentDir(args), errors);
    if (!content) {
        for (const auto& e : errors) std::fprintf(stderr, "pranklore play: %s\n", Timeline::Printable(e.ToString()).c_str());
        return 1;
    }
    // Only a name from the command line is looked up in the project here; for the project's own
    // first scene just an empty name is refused.
    const std::string scene = sceneOption ? *sceneOption : content->project().firstScene;
    if (sceneOption && !content->HasScene(scene)) {
        std::fprintf(stderr, "pranklore play: the project has no scene '%s'\n", Timeline::Printable(scene).c_str());
        return 1;
    }
    if (scene.empty()) {
        std::fprintf(stderr, "pranklore play: the project names no first scene\n");
        return 1;
    }
    // Broken content is refused before it runs: play would meet the same problems part-way.
    // Content this program already found sound, file for file, is not checked again.
    const ContentCheckRecord checked(ContentCheckRecord::DefaultPath());
    // Has no value when no fingerprint could be made. The content is then checked on this run and
    // nothing is recorded, so the next run checks it again.
    const std::optional<std::string> fingerprint = ContentCheckRecord::Fingerprint(*content);
    if (!fingerprint || !checked.Holds(*fingerprint)) {
        // Its templates are kept for the run, which places many of them.
        const ValidationReport report = ValidateContent(content, true);
        if (!report.errors.empty()) {
            for (const auto& e : report.errors)
                std::fprintf(stderr, "pranklore play: %s\n", Timeline::Printable(e.ToString()).c_str());
            std::fprintf(stderr, "pranklore play: the content has %zu errors; nothing was played\n", report.errors.size());
            return 1;
        }
        // Recorded only if no file changed while it was checked.
        if (fingerprint && ContentCheckRecord::Fingerprint(*content) == fingerprint) checked.Add(*fingerprint);
    }
    // Stays empty unless --variant names one, and an empty text leaves the choice to the level.
    std::string variant;
    // A plain --scene skips this check: the scene may have nothing to do with levels, and the
    // defaults of 1 and 1 are then merely passed along. Once an episode, level or variant is asked
    // for, it must exist.
    if (args.Has("episode") || args.Has("level") || variantOption) {
        const EpisodeLists lists = EpisodeLevels(content, scene);
        const std::string missing = MissingLevel(EpisodeSizes(lists), episode, level);
        if (!missing.empty()) {
            std::fprintf(stderr, "pranklore play: %s\n", missing.c_str());
            return 2;
        }
        if (variantOption) {
            // MissingLevel has shown both indexes to be in range. The episode is used as it is and
            // the level one lower: level 3 is element 2.
            const auto& variants = lists[static_cast<std::size_t>(episode)][static_cast<std::size_t>(level - 1)];
            variant = VariantNamed(variants, *variantOption);
            if (variant.empty()) {
                // The refusal lists what could have been asked for, letter and template name
                // together, as in "C (Ep1Level3C)", since either form is accepted.
                std::string named;
                for (std::size_t i = 0; i < variants.size(); ++i)
                    named += (i ? ", " : "") + VariantLetter(i) + " (" + variants[i] + ")";
                std::fprintf(stderr, "pranklore play: --variant %s: episode %d level %d has the variants %s\n",
                             Timeline::Printable(*variantOption).c_str(), episode, level, named.c_str());
                return 2;
            }
        }
    }

    // The demo never touches the player's own store.
    std::optional<TemporaryFolder> demoFolder;
    // The folder is made only for the demo. It outlives the store opened inside it, because it is
    // declared first, so the store is gone before the folder is removed.
    if (demo) {
        demoFolder.emplace();
        if (demoFolder->path().empty()) {
            std::fprintf(stderr, "pranklore play: cannot make a temporary folder for the demo's store\n");
            return 1;
        }
    }
    // The demo's folder comes first, then --save, then the default place. The default can be empty
    // when no data folder is known, which the next test catches.
    const std::filesystem::path savePath = demo                ? demoFolder->path() / "prefs.db"
                                           : args.Value("save") ? std::filesystem::path(*args.Value("save"))
                                                                : PreferenceStore::DefaultPath();
    if (savePath.empty()) {
        std::fprintf(stderr, "pranklore play: no store file given and no data folder known; use --save PATH\n");
        return 1;
    }
    // A damaged store is set aside rather than played on; another program's file is refused.
    auto opened = PreferenceStore::OpenMovingDamagedAside(savePath);
    if (!opened) {
        std::fprintf(stderr, "pranklore play: %s\n", Timeline::Printable(opened.error).c_str());
        return 1;
    }
    // The global store is a plain pointer to what `opened` owns. It is set before analytics and
    // the World start, so code that asks for the current store from here on gets this run's.
    PreferenceStore::SetCurrent(opened.store.get());
    sdk::Analytics::Current().Initialize();
    // The balance is read before the game can change it; the end of the run reads it again, which
    // gives the summary both ends.
    RunSummary summary(opened.store->GetInt(kBalanceKey));

    WorldSettings settings;
    settings.seed = seed;
    // Held by a pointer so that release() can end the World before the function returns. The
    // reference `world` must not be used after that.
    auto worldOwner = std::make_unique<World>(content, settings);
    World& world = *worldOwner;
    // Log lines reach the output through the listener below, in the timeline's format, so the
    // log's own echo is turned off.
    Log::SetEcho(false);
    Timeline timeline(stdout, verbose);
    // The one way into the timeline for listeners and pollers alike. It stamps lines with unscaled
    // time, which runs on while the game's time scale is 0, so events on a frozen screen still get
    // distinct times.
    auto line = [&](const std::string& source, const std::string& event) {
        timeline.Line(world.unscaledTime(), source, event);
    };
    const int logListener = Log::AddListener([&](const LogLine& l) {
        // A debug line that only restates an analytics event is dropped, because the analytics
        // listener prints that event already; --verbose shows both.
        if (l.level == LogLevel::Debug && Timeline::RepeatsAnalytics(l.text)) {
            if (verbose) line("log", Padded(LogLevelName(l.level), 7) + " " + l.text);
            return;
        }
        line("log", Padded(LogLevelName(l.level), 7) + " " + l.text);
    });
    const int analyticsListener = sdk::Analytics::Current().AddListener([&](const sdk::AnalyticsEvent& e) {
        // The summary gets every event before the switch, including kinds that print no line, so
        // its result does not depend on what the timeline shows.
        summary.OnAnalytics(e, world);
        switch (e.kind) {
            case sdk::AnalyticsEventKind::Design:
                line("design", e.eventId);
                break;
            case sdk::AnalyticsEventKind::Resource:
                line("resource", EnumName(e.flow) + " " + e.currency + " " + Amount(e.amount) + " " + e.itemType + " " +
                                     e.itemId);
                break;
            case sdk::AnalyticsEventKind::Progression:
                line("progress", EnumName(e.status) + " " + e.progression01 + " " + e.progression02 + " " +
                                     e.progression03 + " " + std::to_string(e.score));
                break;
            default:
                break;
        }
    });
    world.AddSceneLoadedListener(
        [&](const SceneLoadRecord& r) { line("scene", r.scene + (r.async ? " (async)" : "")); });

    // The number returned is kept because this event is static and outlives the run: release()
    // needs it to take the listener off again. The two events below work the same way.
    const auto toastListener = Toast::shown.AddListener([&](std::string message) { line("toast", message); });
    const auto continueListener = LevelEntry::continued.AddListener([&](LevelEntry::CountedPlay play) {
        summary.OnContinue(world);
        line("continue", "level " + std::to_string(play.level) + ", play " + std::to_string(play.plays));
    });
    const auto typedListener = Pranklore_5::UtilityMethods::typed.AddListener([&](std::string text) {
        // A step tutorial empties its label when a step ends: nothing was typed.
        if (!text.empty()) line("typed", text);
    });
    sdk::NativeToast::SetListener([&](const std::string& text) { line("toast", "(native) " + text); });
    // A null pointer stands for the cancelling of all pending notifications, so it must be tested
    // before the fields are read.
    sdk::LocalNotifications::SetListener([&](const sdk::ScheduledNotification* n) {
        if (n) line("notify", n->due.ToString() + " " + n->request.title + ": " + n->request.text);
        else line("notify", "cancelled every pending notification");
    });
    // A clip that QuietSound gives a group name for goes to Quiet, which can fold repeats into a
    // count; the rest print at once. This listener is not removed in release(), since the audio
    // system belongs to the World and ends with it.
    world.GetOrAddSystem<AudioSystem>().log().AddListener([&](const AudioRecord& r) {
        const std::string event = EnumName(r.operation) + " " + r.source + (r.clip.empty() ? "" : " ") + r.clip;
        const std::string quiet = Timeline::QuietSound(r.clip);
        if (quiet.empty()) line("audio", event);
        else timeline.Quiet(world.unscaledTime(), quiet, "audio", event);
    });
    // However the run ends, the listeners above go before what they print to, and the scene
    // ends while the timeline still stands (its components log on the way out).
    bool released = false;
    // Does its work once and is then a no-op, as it is called by hand at the end of a full run and
    // again by the guard below. Listeners go first and the World last.
    auto release = [&] {
        if (released) return;
        released = true;
        Log::RemoveListener(logListener);
        Toast::shown.RemoveListener(toastListener);
        LevelEntry::continued.RemoveListener(continueListener);
        Pranklore_5::UtilityMethods::typed.RemoveListener(typedListener);
        sdk::NativeToast::SetListener(nullptr);
        sdk::LocalNotifications::SetListener(nullptr);
        sdk::Analytics::Current().RemoveListener(analyticsListener);
        // The scene ends with the run: what its components save on the way out goes to this store.
        worldOwner.reset();
    };
    // Covers the early returns further down, such as a bad server address, with the same clean-up
    // as a full run. The guard stores a copy of the lambda, but the copy refers to the same
    // `released` flag, so the second call does nothing.
    struct ReleaseOnExit {
        std::function<void()> release;
        ~ReleaseOnExit() { release(); }
    } releaseOnExit{release};
    // Waits are left out of the timeline: they act on nothing, and the times of the neighbouring
    // lines show them.
    auto echo = [&](const InputAction& a) {
        if (a.kind != InputAction::Kind::Wait) line("input", a.Describe());
    };

    // Comes before the level and variant are chosen below, because those choices are static state
    // that has to last until the scene loads.
    ResetGameStatics();
    // Declared outside the branch so that it lives through the run; the service holds a pointer
    // into it from registration on. It stays empty when no room server is used, and later code
    // tests it for that.
    std::optional<NetTimeline> netTimeline;
    // The option, else the project's setting; neither: the simulated network.
    const std::optional<std::string> server =
        args.Value("server") ? args.Value("server")
        : content->project().roomServer.empty() ? std::nullopt
                                                 : std::optional<std::string>(content->project().roomServer);
    if (server) {
        std::string problem;
        if (!net::NetService::Current().UseServer(*server, problem)) {
            std::fprintf(stderr, "pranklore play: %s: %s\n", args.Value("server") ? "--server" : "the project's roomServer",
                         problem.c_str());
            return 2;
        }
        // Applied after UseServer has accepted the address, and before the scene starts.
        if (heartbeat) net::NetService::Current().SetServerHeartbeat(*heartbeat);
        netTimeline.emplace([&](const std::string& event) { line("net", event); });
        net::NetService::Current().AddCallbackTarget(&*netTimeline);
    }
    if (const auto tokens = args.Value("tokens")) {
        std::string problem;
        if (!net::SocialNetwork::Current().UseTokenTable(*tokens, problem)) {
            std::fprintf(stderr, "pranklore play: --tokens %s: %s\n", Timeline::Printable(*tokens).c_str(),
                         problem.c_str());
            return 2;
        }
    }
    if (const auto folder = args.Value("app-requests")) {
        std::string problem;
        if (!net::SocialNetwork::Current().UseRequestFolder(*folder, problem)) {
            std::fprintf(stderr, "pranklore play: --app-requests %s: %s\n", Timeline::Printable(*folder).c_str(),
                         problem.c_str());
            return 2;
        }
    }
    if (demo) {
        std::printf("pranklore: playing the demo from a fresh store (seed %u)\n", seed);
    } else if (sceneOption) {
        // The level is chosen before the scene is loaded, because the scene builds its level as it
        // starts. With neither option given this is episode 1, level 1.
        LevelEntry::ChooseLevel(episode, level);
        LevelSpawner::requestedVariant = variant;
        std::printf("pranklore: playing %s, episode %d level %d%s, for %g s (seed %u, store %s)\n",
                    Timeline::Printable(scene).c_str(), episode, level,
                    variant.empty() ? "" : (" variant " + variant).c_str(), seconds, seed,
                    Timeline::Printable(savePath.string()).c_str());
    } else {
        std::printf("pranklore: playing %s for %g s (seed %u, store %s)\n", Timeline::Printable(scene).c_str(),
                    seconds, seed, Timeline::Printable(savePath.string()).c_str());
    }
    // The damage was found when the store was opened, before there was a timeline, so it is
    // reported here, after the heading line.
    if (!opened.movedAside.empty())
        line("store", "damaged (" + opened.damage + "): moved to " + opened.movedAside.string() +
                          "; starting from defaults");
    // These pollers only read the World, and the loop calls them once a frame. Their callbacks
    // refer to `line`, which is declared earlier and so outlives them.
    TeacherTimeline teacher([&](const std::string& event) { line("teacher", event); });
    PupilTimeline pupil([&](const std::string& event) { line("pupil", event); });
    NetTestTexts testTexts([&](const std::string& event) { line("text", event); });
    MatchAssistantLines assistant([&](const std::string& event) { line("text", event); });
    NetPoseLines poses([&](const std::string& event) { line("net", event); });
    // The order is relied on below: record() writes the teacher's positions to element 0 and the
    // player's to element 1.
    std::vector<NavMapPath> paths{{"teacher", "#d03030", {}}, {"player", "#3050d0", {}}};
    // Adds one point for each of the two that is in the scene at the moment. While one is missing
    // nothing is added, so its drawn path joins the points before and after the gap with a
    // straight line.
    auto record = [&] {
        for (auto& [tag, path] : {std::pair{"Enemy", &paths[0]}, {"Player", &paths[1]}})
            if (GameObject* o = world.FindWithTag(tag)) path->points.push_back(o->transform().position());
    };
    // A failed load does not return at once: the loop and the drawing are skipped, and the run
    // goes through the usual closing steps before it returns 1.
    const bool loaded = LevelEntry::LoadThroughFirstScene(world, scene);
    // Taken after the load, so that the time spent loading does not put a paced run behind from
    // the start.
    const auto wallStart = std::chrono::steady_clock::now();
    // The game's speed as each frame leaves it: a screen that freezes the level shows as 0.
    float timeScale = world.timeScale();
    if (loaded) {
        // By time, not by a count of frames: the game may change the frame rate it asks for.
        for (int i = 0; world.unscaledTime() < seconds - 1e-6; ++i) {
            // Tested before the frame, so no extra frame runs once the script is through. The
            // script is set whenever demo is, since a failed load of it has already returned.
            if (demo && script->ended(world)) break;
            // Input goes in before the frame runs, so that this frame reacts to it.
            if (script) script->ApplyDue(world, echo);
            // The same margin makes a report due at 2 s go out before the frame that starts at 2
            // s, even if the sum of steps reads slightly less. It is cleared before sending, so it
            // goes out once.
            if (lowMemoryAt && world.unscaledTime() + 1e-6 >= *lowMemoryAt) {
                lowMemoryAt.reset();
                line("platform", "low memory");
                world.SendLowMemory();
            }
            // With --scene the loading screen is bypassed, so the very first frame goes through
            // the hand-over in its place. A run from the first scene uses ordinary frames
            // throughout.
            if (!sceneOption || i > 0) {
                world.RunFrame();
            } else {
                LevelEntry::RunFirstFrameAndContinue(world);
            }
            // Compared once a frame, after it has run: a scale that is changed and put back within
            // one frame leaves no line.
            if (world.timeScale() != timeScale) {
                timeScale = world.timeScale();
                line("clock", "time scale " + Amount(timeScale));
            }
            // From here to the end of the pass the state left by the frame is read, so the pollers
            // must stay behind RunFrame. Polled earlier, they would stamp each change one frame
            // late.
            teacher.Poll(world);
            pupil.Poll(world);
            // Remembered before OnFrame, which may fill in the popups. The line is printed on the
            // frame where they go from none to some, and not on later frames while they stay set.
            const bool failScreenSeen = !summary.failPopups().empty();
            summary.OnFrame(world);
            if (!failScreenSeen && !summary.failPopups().empty())
                line("screen", "level fail, showing " + summary.failPopups());
            testTexts.Poll(world);
            assistant.Poll(world);
            // Opponents' moves are followed only when a room server is in use.
            if (netTimeline) poses.Poll(world);
            // Every sixth pass, starting with the first, which is ten points a second at 60 frames
            // a second.
            if (traceFile && i % 6 == 0) record();
            // Stands after the polls so that what happened in the last frame is still printed
            // before the line about quitting.
            if (world.hasQuit()) {
                // The game closed itself: the run ends with it, as the phone's would.
                line("platform", "the game quit");
                summary.OnQuit(world.unscaledTime());
                break;
            }
            if (realtime) {
                // The due time is worked out from the start of the run and not from the last
                // frame, so delays do not add up. With factor 2, game time 10 s is due 5 s after
                // the start. When the run is behind, sleep_until returns at once and the frames
                // catch up.
                const auto due = wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(world.unscaledTime() / *realtime));
                std::this_thread::sleep_until(due);
            }
        }
    }
    // Must run while the World still exists, since the walls, doors and waypoints are read from
    // it. A run that failed to load or asked for no drawing counts as traced, so that only a
    // failed write turns this false.
    const bool traced = !loaded || !traceFile || WriteNavMap(world, paths, *traceFile);
    // A script that waits for a screen that never showed says where it stopped.
    if (loaded && script && !script->ended(world) && !world.hasQuit()) {
        // A null action here means that no step is left to start, yet the script has not ended, so
        // its closing wait is still running.
        const InputAction* at = script->current();
        line("script", !at                                 ? "not ended: its last wait runs on"
                       : at->kind == InputAction::Kind::WaitFor ? "not ended: still waiting for " + at->path
                                                                : "not ended: next is " + at->Describe());
    }
    // Quiet lines still held as a count are printed now; otherwise they would be missing or appear
    // after the closing line.
    timeline.Flush(world.unscaledTime());
    std::printf("%9.3fs  ended after %d frames\n", world.unscaledTime(), world.frameCount());
    // This value and the two below are copied out because release() destroys the World, while the
    // summary and the exit status still need them. A run without --demo counts as ended whatever
    // its script did.
    const bool scriptEnded = !demo || script->ended(world);
    const double endTime = world.time();
    const int endFrames = world.frameCount();

    if (netTimeline) {
        // Hang up cleanly, so the other player hears of it at once rather than at the timeout.
        net::NetService::Current().RemoveCallbackTarget(&*netTimeline);
        // The listener has been taken off first, so this deliberate hang-up does not show in the
        // timeline as a lost connection.
        net::NetService::Current().Disconnect();
    }
    // Called before the balance is read for the summary, because components may save to the store
    // as the scene ends.
    release();
    // A run that reached no level or match and did not quit has nothing to sum up. The demo gets
    // its summary in any case, since it is judged by the result.
    if (summary.levelPlayed() || summary.matchPlayed() || summary.quit() || demo)
        summary.Print(stdout, endTime, endFrames, opened.store->GetInt(kBalanceKey));
    // Flushed before the messages below go to stderr, so that the timeline and summary come out
    // ahead of them.
    std::fflush(stdout);
    // Clears the global pointer while the store still exists; `opened` destroys it on return.
    PreferenceStore::SetCurrent(nullptr);
    // The status is decided only after everything has been printed, so a failed run still shows
    // its timeline. A failed load or an unwritten drawing counts for all runs; the two tests below
    // apply to the demo alone.
    if (!loaded || !traced) return 1;
    if (demo && !scriptEnded) {
        std::fprintf(stderr, "pranklore play: the demo's script had not ended after %g s\n", seconds);
        return 1;
    }
    // Comes after the test for the script, so that a demo cut off by its time limit is reported as
    // unfinished and not as lost.
    if (demo && !summary.won()) {
        std::fprintf(stderr, "pranklore play: the demo did not end with the level won\n");
        return 1;
    }
    return 0;
}
