/*
 * Boils the running game down to a small map of named parts, so a run can tell a new situation
 * from one it has been in. A log listener queues analytics events as they are logged; once a frame
 * AfterFrame has Observe drain that queue and read the world, then notes the parts and looks the
 * cell's key up among those seen. The room map is rebuilt at each change in the scene load count,
 * and a catch is remembered across frames. The world is held by reference and must outlive the
 * watch.
 */
#include "explore/Cells.h"

#include <cmath>
#include <cstdio>

#include "explore/Rules.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/Constant.h"
#include "game_core/state/TutorialType.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "player/pupil/PlayerController.h"
#include "teacher/TeacherEnums.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"

using namespace platform;

namespace explore {

// The map keeps its parts sorted by kind, so equal cells give equal keys whatever order they were
// filled in.
std::string CellKey(const Cell& cell) {
    std::string out;
    for (const auto& [kind, value] : cell) out += (out.empty() ? "" : ";") + kind + "=" + value;
    return out;
}

namespace {

void Collect(const Transform& t, std::vector<const Transform*>& out) {
    out.push_back(&t);
    for (const Transform* c : t.children()) Collect(*c, out);
}

/// What she does, from her controller, her navigator and her body's animation.
std::string HerState(bool caught) {
    // The tests below run from strongest to weakest and the first that holds wins: a catch hides a
    // stun, and a stun hides a chase. With no hub, or neither a controller nor a navigator, the
    // result is empty and the cell gets no "her" part.
    GameManager* hub = GameManager::Instance.get();
    if (!hub) return "";
    NeighbourController* her = hub->neighbourController.get();
    // Her controller's navigator is used when she has a controller; the hub's own stands in only
    // without one.
    const WayPointMovement* navigator = her ? her->wayPointMovement.get() : hub->wayPointMovement.get();
    if (!her && !navigator) return "";
    if (caught) return "catch";
    if (navigator && navigator->isCameraEnlarged) return "cinematic";
    if (her && her->stunned) return "stun";
    if (her && her->isAlert) return "chase";
    if (navigator && navigator->isMovingToPlayer) return "walk to the pupil";
    if (navigator && navigator->isDistracted) return "distraction";
    if (her && her->EnemyAnimator) {
        using S = Enemy_States;
        // Animation states not listed here fall through to "routine".
        switch (static_cast<S>(her->EnemyAnimator->GetInteger("State"))) {
            case S::CakeHitOnFaceReaction:
            case S::CakeHitOnBodyReaction:
            case S::ItemHitInBelly: return "hit";
            case S::HandStuckInMouseTrap:
            case S::FootStepInAnimalTrap:
            case S::StuckInJello:
            case S::OilSlip: return "trap";
            default: break;
        }
    }
    return "routine";
}

/// The hazard that felled him, or empty.
std::string Hazard(World& world) {
    // The first active player in one of these states decides; inactive ones are passed over.
    for (PlayerController* p : world.FindObjectsOfType<PlayerController>()) {
        if (!p->gameObject().activeInHierarchy()) continue;
        switch (p->playerState()) {
            case PlayerState::ELECTRIC_SHOCK:
            case PlayerState::FALLEN:
            case PlayerState::LIZZARDBITTEN:
            case PlayerState::EXPLOSION:
            case PlayerState::BEES_BITTEN:
            case PlayerState::ELECTRICBOMBEXPLODE: return EnumName(p->playerState());
            default: break;
        }
    }
    return "";
}

/// The paths a design event marks, by the start of its id.
const std::pair<const char*, const char*> kPaths[] = {
    {"Gameplay:PlayerCaught:EscapeScreen:Show", "the revive screen"},
    {"Gameplay:EscapeScreen:FreeEscape", "the revive screen's escape"},
    {"Gameplay:EscapeScreen:TimeUp:LevelFailed", "the revive screen's time up"},
    {"HintPopup:HintReveal:ItemPurchased:", "a hint bought"},
    {"HintPopup:HintReveal:Success_Free:", "a hint revealed"},
    {"Menu:UnlockLevelByStars:Success:", "a level unlocked by stars"},
    {"Menu:UnlockLevelByRads:Success:", "a level unlocked by videos"},
    {"Menu:Multiplayer:FreeEntryMultiplayer:ReceivedFreeEntry", "the match entered free by a video"},
    {"Menu:Multiplayer:NotEnoughCoins:GotFreeEntery", "the match entered free by a video"},
    {"Menu:Multiplayer:FeeDeducted", "the match's fee paid"},
    {"LevelComplete:RadForDoubleCoins:CoinsDoubled", "a win's reward doubled"},
};

}  // namespace

// Without a house and its floor both lists stay empty, and RoomOf then answers with an empty name.
RoomMap::RoomMap(World& world) {
    GameObject* house = world.Find("House");
    GameObject* floor = world.Find("House/HouseFloor");
    if (!house || !floor) return;
    // The floor's box is square and centred: its half width bounds the house.
    half_ = 10.1f;
    std::vector<const Transform*> all;
    Collect(house->transform(), all);
    for (const Transform* t : all) {
        const std::string& name = t->gameObject().name();
        const Transform* parent = t->parent();
        if (parent && parent->gameObject().name() == "TeacherRespawnPoints") rooms_.push_back({name, t->position()});
        else if (name == "HallSoundPoint") rooms_.push_back({"Hall", t->position()});
        else if (name == "StoreRoomShelf") rooms_.push_back({"StoreRoom", t->position()});
        else if (parent && parent->gameObject().name() == "Doors") spots_.push_back({name, t->position()});
    }
    // Rooms are walking targets as well, but doors never enter rooms_, so a point beside a door is
    // still named after a room.
    for (const auto& r : rooms_) spots_.push_back(r);
}

std::string RoomMap::RoomOf(const Vector3& at) const {
    if (rooms_.empty()) return "";
    // Tested before any distance, so a point just outside the square is "garden" however near a
    // room's spot is. The square is centred on the world's origin.
    if (std::fabs(at.x) > half_ || std::fabs(at.z) > half_) return "garden";
    const std::pair<std::string, Vector3>* best = nullptr;
    float nearest = 1e9f;
    for (const auto& r : rooms_) {
        // Height is left out, and squared distances are enough to compare: a spot 3 and 4 away
        // scores 25 and beats one scoring 26.
        const float dx = r.second.x - at.x, dz = r.second.z - at.z;
        if (const float d = dx * dx + dz * dz; d < nearest) nearest = d, best = &r;
    }
    return best->first;
}

CellWatch::CellWatch(World& world) : world_(world) {
    // Events are only queued here; Observe gives them their meaning and their level. The 11
    // characters cut off are the prefix just matched.
    listener_ = Log::AddListener([this](const LogLine& l) {
        if (l.level == LogLevel::Debug && l.text.rfind("event Is:: ", 0) == 0) events_.push_back(l.text.substr(11));
    });
}

// The listener holds a pointer to this object, so it must not outlive it.
CellWatch::~CellWatch() { Log::RemoveListener(listener_); }

Cell CellWatch::Observe() {
    // Comparing the number of loads, not the scene's name, also notices the same scene loaded
    // again.
    if (world_.sceneLoads().size() != scenes_) {
        scenes_ = world_.sceneLoads().size();
        rooms_ = std::make_unique<RoomMap>(world_);
        caught_ = false;
    }
    const std::string level = world_.activeScene() == "GamePlay" ? "ep" + std::to_string(Constant::currentEpisode) +
                                                                      "-level" + std::to_string(Constant::CurrLevel)
                                                                : "";
    // Taken in the order logged, so a catch followed by a free escape within one frame leaves the
    // flag down. These two compare the whole id; the paths need only its start.
    for (const std::string& e : events_) {
        if (e == "Gameplay:PlayerCaught") caught_ = true;
        if (e == "Gameplay:EscapeScreen:FreeEscape") caught_ = false;
        for (const auto& [prefix, path] : kPaths)
            if (e.rfind(prefix, 0) == 0) Note(level, std::string("path: ") + path);
    }
    // An event left in the queue would be applied again next frame, and an old catch could mark a
    // newly loaded scene as caught.
    events_.clear();
    Cell c;
    c["scene"] = world_.activeScene();
    if (!level.empty()) c["level"] = level;
    // Behind the loading screen the cell holds only scene, level and screen. The queue is drained
    // by now, so paths reached meanwhile are still noted.
    if (LoadingShown(world_)) {
        c["screen"] = "loading";
        return c;
    }
    if (const auto* tutorials = Pranklore_5::TutorialsHandler::instance.get()) {
        if (tutorials->currentTutorial != Pranklore_5::TutorialType::NONE) c["tutorial"] = EnumName(tutorials->currentTutorial);
        // Its steps, so what was reached can be held against them.
        for (std::size_t i = 0; i < tutorials->tutorials.size(); ++i) {
            // Two digits keep the sorted set in step order: "02" comes before "10", while a bare
            // "2" would come after it.
            char at[24];
            std::snprintf(at, sizeof at, "%02zu", i + 1);
            Note(level, std::string("tutorial step ") + at + ": " + EnumName(tutorials->tutorials[i].tutorialType));
        }
    }
    if (const std::string her = HerState(caught_); !her.empty()) c["her"] = her;
    if (GameObject* player = world_.FindWithTag(Constant::TAG::PLAYER); player && rooms_)
        if (const std::string room = rooms_->RoomOf(player->transform().position()); !room.empty()) c["room"] = room;
    if (const std::string hazard = Hazard(world_); !hazard.empty()) c["hazard"] = hazard;
    if (const std::string hold = HoldOf(world_, caught_); !hold.empty()) c["hold"] = hold;
    if (const GameObject* cover = CoverOf(world_)) c["screen"] = cover->name();
    // The menu's screens and popups open, by name.
    if (const GameObject* menu = world_.Find("MainMenu/Canvas")) {
        std::string open;
        for (const Transform* child : menu->transform().children())
            if (child->gameObject().activeSelf() && child->gameObject().name() != "Header")
                open += (open.empty() ? "" : ",") + child->gameObject().name();
        if (!open.empty()) c["menu"] = open;
    }
    return c;
}

// Kept once bare and once under its level, so "her: chase" in ep1-level4 also adds "ep1-level4
// her: chase".
void CellWatch::Note(const std::string& level, const std::string& kind) {
    kinds_.insert(kind);
    if (!level.empty()) kinds_.insert(level + " " + kind);
}

bool CellWatch::AfterFrame() {
    now_ = Observe();
    const auto level = now_.find("level");
    // The level is the prefix of the other parts' notes, so it gets none of its own.
    for (const auto& [kind, value] : now_)
        if (kind != "level") Note(level == now_.end() ? "" : level->second, kind + ": " + value);
    // The insert succeeds only for a key not yet in the set, which makes the first frame's cell
    // always new.
    return seen_.insert(CellKey(now_)).second;
}

}  // namespace explore
