// The rules of how a level ends and of what goes on inside it: nothing of the level is in his
// hands after its end, her routine waits while a catch stands, the fail screen says why, what
// was earned is in the store when the scene changes, the words shown are the step's, and a
// button shown does something.
#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <regex>

#include "explore/Rules.h"
#include "explore/RulesSupport.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/screens/LevelBasedUI.h"
#include "game_core/screens/LevelFail.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "game_core/tutorials/TutorialsHandler.h"
#include "player/items/ItemKinds.h"
#include "level_content/BigItemsHitReaction.h"
#include "level_content/CakeHitReaction.h"
#include "level_content/cinematics/CinematicWaypointMovement.h"
#include "menus/StoreMenu.h"
#include "menus/levelselect/LevelScreen.h"
#include "menus/levelselect/SpecialLevelScreen.h"
#include "menus/store/GetFreeCoins.h"
#include "multiplayer/GameManagerMultiplayer.h"
#include "multiplayer/MultiplayerUIController.h"
#include "multiplayer/ControlsAdapter.h"
#include "multiplayer/Controller3DExampleMultiplayer.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "teacher/TeacherEnums.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/Task.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/AlertComponent.h"
#include "teacher/senses/LineOfSight.h"

using platform::GameObject;

namespace explore {
namespace {

bool Under(const GameObject& o, const GameObject* root) {
    if (!root) return false;
    for (const platform::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

/// The buttons and toggles a player could press now under `root`, wherever they stand.
std::vector<const platform::Selectable*> PressableUnder(platform::World& world, const GameObject* root) {
    std::vector<const platform::Selectable*> out;
    if (!IsShown(root)) return out;
    for (auto* b : root->GetComponentsInChildren<platform::Button>())
        if (IsPressable(*b)) out.push_back(b);
    for (auto* t : root->GetComponentsInChildren<platform::Toggle>())
        if (IsPressable(*t)) out.push_back(t);
    (void)world;
    return out;
}

int StoredInt(const std::string& key, int fallback) {
    const platform::PreferenceStore* store = platform::PreferenceStore::Installed();
    return store ? store->GetInt(key, fallback) : fallback;
}

/// What a prize of the wheel can add to in the store.
std::string PrizeHoldings() {
    const platform::PreferenceStore* store = platform::PreferenceStore::Installed();
    if (!store) return "";
    return std::to_string(store->GetInt("CURRENTBALANCE", 0)) + "/" +
           std::to_string(store->GetInt("CURRENTSTARSBALANCE", 0)) + "/" +
           std::to_string(store->GetInt("STUNCOUNTER", 0)) + "/" + store->GetString("TeaserProgress", "");
}

/// Her pose, as her animator's state holds it; -1 without one.
int PoseOf(const WayPointMovement* navigator) {
    const auto* animator = navigator ? navigator->GetComponent<platform::Animator>() : nullptr;
    return animator ? animator->GetInteger("State") : -1;
}

std::string TaskName(const void* task) {
    return task ? platform::EnumName(static_cast<const Task*>(task)->taskName) : std::string("none");
}

}  // namespace

// --- the end holds everything ------------------------------------------------------------------

void RuleBook::TheEndHoldsEverything(const std::string& hold) {
    (void)hold;
    if (GameManagerMultiplayer* match = Match()) {
        // The match's result: only its result screens and the popups they open take a press,
        // whatever stands in front; of the match's play (its screens, the level HUD's run
        // button, the stick and the look pad) nothing does.
        if (!match->isLevelComplete) return;
        const std::vector<const GameObject*> ends = MatchEndScreens(world_, *match);
        for (const platform::Selectable* s : MatchPressables(*match)) {
            bool ending = false;
            for (const GameObject* e : ends) ending = ending || Under(s->gameObject(), e);
            if (ending) continue;
            Report(rule::kTheEndHoldsEverything, s->transform().Path() + " is pressable after the match's result");
            return;
        }
        for (const GameObject* touch : MatchTouchControls()) {
            Report(rule::kTheEndHoldsEverything, touch->transform().Path() + " takes a finger after the match's result");
            return;
        }
        return;
    }
    HUD* hud = LevelHud();
    if (!hud) return;
    const bool won = hud->isLevelCompleted;
    if (!won && !hud->isLevelFailed) return;
    const char* end = won ? "the level's win" : "the level's fail";
    GameManager* hub = GameManager::Instance.get();
    if (hub->currentLevelBasedUI && IsShown(&hub->currentLevelBasedUI->gameObject())) {
        Report(rule::kTheEndHoldsEverything,
               "the overlay " + hub->currentLevelBasedUI->gameObject().name() + " stands open after " + end);
        return;
    }
    // Whatever stands in front, nothing of the level takes a press: only the end screens (and
    // the store, which stands over everything) do.
    const StoreMenu* store = world_.FindObjectOfType<StoreMenu>();
    for (const platform::Selectable* s : PressableUnder(world_, &hud->gameObject())) {
        const GameObject& o = s->gameObject();
        // The pause button stays and opens nothing once the level has ended: the pause refuses it.
        if (Under(o, hud->levelCompleteParentCanvas.get()) || Under(o, hud->levelFailedParentCanvas.get()) ||
            (store && Under(o, store->storeTabsMenu.get())) || &o == hud->pauseBtn.get())
            continue;
        Report(rule::kTheEndHoldsEverything, s->transform().Path() + " is pressable after " + end);
        return;
    }
}

// --- her routine holds -------------------------------------------------------------------------

namespace {

/// The stun gun's hold, from its shot to her coming to.
constexpr double kStunTime = 13;
/// Frames are judged to a quarter second: a delayed call comes due within a frame of its time.
constexpr double kSlack = 0.25;
/// Her chase's steps, each a look of her sight, are 0.2 s apart (a frame more at times).
constexpr double kChaseStep = 0.2;
constexpr double kFrameSlack = 1.0 / 30;

float FlatDistance(const platform::Vector3& a, const platform::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

std::string Tenths(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

/// Her sight's own ray from her eyes to the pupil meets him first: she sees him.
bool SheSeesHim(const NeighbourController& her, const PlayerController& pupil) {
    const LineOfSight* sight = her.alert ? her.alert->lineOfSight.get() : nullptr;
    if (!sight || !sight->pointForRaycast || !pupil.playerPointForRaycasrFromEnemy) return false;
    const platform::Vector3 origin = sight->pointForRaycast->transform().position();
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(origin, pupil.playerPointForRaycasrFromEnemy->position() - origin, hit,
                                    LineOfSight::kSightReach, sight->layerContainingObjects.value,
                                    platform::QueryTriggers::Ignore))
        return false;
    return hit.gameObject && hit.gameObject->CompareTag(Constant::TAG::PLAYER);
}

/// How far `p` lies from the nearest of her colliders tagged `tag`.
float DistanceToZone(const NeighbourController& her, const std::string& tag, const platform::Vector3& p) {
    float nearest = std::numeric_limits<float>::infinity();
    for (const platform::Collider* c : her.GetComponentsInChildren<platform::Collider>()) {
        if (!c->CompareTag(tag)) continue;
        const platform::Bounds b = c->bounds();
        const platform::Vector3 d = glm::max(glm::max(b.min - p, p - b.max), platform::Vector3(0.0f));
        nearest = std::min(nearest, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    }
    return nearest;
}

template <typename T>
bool Holds(const std::vector<T>& list, const T& x) {
    return std::find(list.begin(), list.end(), x) != list.end();
}

}  // namespace

void RuleBook::HerRoutineHolds() {
    HUD* hud = LevelHud();
    GameManager* hub = GameManager::Instance.get();
    if (!hud || !hub->neighbourController) return;
    const NeighbourController* her = hub->neighbourController.get();
    const WayPointMovement* navigator = her->wayPointMovement ? her->wayPointMovement.get() : hub->wayPointMovement.get();
    if (!navigator) return;
    const void* task = navigator->nextTask.get();
    const PlayerController* pupil = hub->playerController.get();
    const platform::NavMeshAgent* agent = her->NavAgent.get();
    const platform::Vector3 at = her->transform().position();
    const double now = world_.time();
    // The level over (won, lost, her object switched off) holds her for good: nothing to time.
    const bool over = LevelEnded() || !her->gameObject().activeInHierarchy();
    for (const auto& e : frameEvents_) {
        if (e.kind == platform::sdk::AnalyticsEventKind::Progression && e.status == platform::sdk::ProgressionStatus::Fail &&
            ++fails_ > 1 && caughtInScene_)
            Report(rule::kHerRoutineHolds, "the level sent a second fail after her catch");
        if (e.kind != platform::sdk::AnalyticsEventKind::Design) continue;
        if (e.eventId == "Gameplay:PlayerCaught") {
            catchStands_ = true;
            caughtInScene_ = true;
            catchTask_ = task;
            catchPose_ = PoseOf(navigator);
        }
        if (e.eventId == "Gameplay:EscapeScreen:FreeEscape") {
            catchStands_ = false;
            // She takes up again the task her catch broke into, from the respawn point farther
            // from him (both, when he stands about as far from each).
            const GameObject* one = hud->respawnPoint1.get();
            const GameObject* two = hud->respawnPoint2.get();
            escapeFrames_ = 2;
            escapeToPoint_ = one && two && pupil;
            if (escapeToPoint_) {
                const platform::Vector3 p1 = one->transform().position(), p2 = two->transform().position();
                const float d1 = FlatDistance(pupil->transform().position(), p1);
                const float d2 = FlatDistance(pupil->transform().position(), p2);
                escapePoint_ = d1 > d2 ? p1 : p2;
                escapeOther_ = d1 > d2 ? p2 : p1;
                escapeEither_ = std::fabs(d1 - d2) < 1.0f;
            }
        }
    }
    // The catch stands until its revive screen or the fail screen shows.
    if (catchStands_ && (IsShown(hud->revivePopupCopy.get()) || IsShown(hud->levelFailScreenCopy.get()) ||
                         hud->isLevelCompleted))
        catchStands_ = false;
    if (catchStands_) {
        if (task != catchTask_) {
            Report(rule::kHerRoutineHolds, "she set off for " + TaskName(task) + " while her catch stood");
            catchStands_ = false;
        } else if (const int pose = PoseOf(navigator); pose != catchPose_) {
            Report(rule::kHerRoutineHolds, "her pose went from " + platform::EnumName(static_cast<Enemy_States>(catchPose_)) +
                                               " to " + platform::EnumName(static_cast<Enemy_States>(pose)) +
                                               " while her catch stood");
            catchStands_ = false;
        }
    }
    // The escape's frame and the next: she stands where the escape put her (a step on, the next).
    if (escapeFrames_ > 0 && !over) {
        const float reach = escapeFrames_ == 2 ? 0.5f : 1.0f;
        --escapeFrames_;
        const float off = FlatDistance(at, escapePoint_);
        if (task != catchTask_ && !navigator->isDistracted) {
            Report(rule::kHerRoutineHolds, "after the escape she set off for " + TaskName(task) + ", not for " +
                                               TaskName(catchTask_) + ", the task her catch broke into");
            escapeFrames_ = 0;
        } else if (escapeToPoint_ && off > reach && !(escapeEither_ && FlatDistance(at, escapeOther_) <= reach)) {
            Report(rule::kHerRoutineHolds, "after the escape she stands " + Tenths(off) +
                                               " m from the respawn point farther from him");
            escapeFrames_ = 0;
        }
    }

    // A stun holds her its time, where the gun caught her, and no step of her routine begins
    // under it.
    if (her->stunned && !stunned_) {
        stunTask_ = task;
        stunSince_ = now;
        stunAt_ = at;
    } else if (her->stunned) {
        if (task != stunTask_)
            Report(rule::kHerRoutineHolds, "she set off for " + TaskName(task) + " while stunned");
        else if (!over && FlatDistance(at, stunAt_) > 0.3f)
            Report(rule::kHerRoutineHolds, "she moved " + Tenths(FlatDistance(at, stunAt_)) + " m while stunned");
        else if (!over && stunSince_ >= 0 && now - stunSince_ > kStunTime + kSlack) {
            Report(rule::kHerRoutineHolds, "her stun held her " + Tenths(now - stunSince_) + " s, past its 13 s");
            stunSince_ = -1;
        }
    } else if (stunned_ && !over && stunSince_ >= 0 && now - stunSince_ < kStunTime - kSlack) {
        Report(rule::kHerRoutineHolds, "she came to " + Tenths(now - stunSince_) + " s into her 13 s stun");
    }
    stunned_ = her->stunned;

    // A thrown item that stops her holds her its time: a big item 8 s on her face and 7 s on
    // her body, the cake 7 s and 9 s. A hit shows as the item gone with her in a pose of its
    // list and her speed 0; her line (or her pose) tells the face from the body.
    std::map<const void*, HitItem> items;
    auto note = [&](const ItemHitReaction* r, const char* kind, float face, float body) {
        const auto* body_ = r->GetComponent<platform::Rigidbody>();
        HitItem item{kind, face, body, {}, {}, {}, {}, r->transform().position(),
                     body_ ? body_->velocity() : platform::Vector3(0.0f)};
        for (Enemy_States s : r->animationsOnFaceHit) item.facePoses.push_back(static_cast<int>(s));
        for (Enemy_States s : r->animationsOnBodyHit) item.bodyPoses.push_back(static_cast<int>(s));
        for (const AudioClip& c : r->propHitOnFaceDialogue) item.faceLines.push_back(c.name);
        for (const AudioClip& c : r->propHitOnBodyDialogue) item.bodyLines.push_back(c.name);
        items.emplace(r, std::move(item));
    };
    for (const BigItemsHitReaction* r : world_.FindObjectsOfType<BigItemsHitReaction>(true)) note(r, "a big item", 8, 7);
    for (const CakeHitReaction* r : world_.FindObjectsOfType<CakeHitReaction>(true)) note(r, "the cake", 7, 9);
    const int pose = PoseOf(navigator);
    const float speed = agent ? agent->speed : 0;
    const std::string line = her->lipSyncReference ? her->lipSyncReference->currentClip().name : "";
    bool hitNow = false;
    for (const auto& [key, item] : hitItems_) {
        if (items.count(key) || speed != 0) continue;
        const bool facePose = Holds(item.facePoses, pose), bodyPose = Holds(item.bodyPoses, pose);
        if (!facePose && !bodyPose) continue;
        const bool faceLine = Holds(item.faceLines, line), bodyLine = Holds(item.bodyLines, line);
        bool face = facePose && (faceLine || !bodyLine), body = bodyPose && (bodyLine || !faceLine);
        if (face && body) {
            // Her pose and line fit both: the zone of hers its flight met first on from where it
            // last was (a frame and more of it), else the nearer.
            bool told = false;
            for (int k = 0; k <= 20 && !told; ++k) {
                const platform::Vector3 q = item.where + item.velocity * (k / 10.0f / 30.0f);
                const bool inFace = DistanceToZone(*her, Constant::TAG::FACE, q) == 0;
                const bool inBody = DistanceToZone(*her, Constant::TAG::BODY, q) == 0;
                if (inFace != inBody) {
                    (inFace ? body : face) = false;
                    told = true;
                }
            }
            const float toFace = DistanceToZone(*her, Constant::TAG::FACE, item.where);
            const float toBody = DistanceToZone(*her, Constant::TAG::BODY, item.where);
            if (told) {
            } else if (toFace + 0.05f < toBody) {
                body = false;
            } else if (toBody + 0.05f < toFace) {
                face = false;
            }
        }
        const float least = face && body ? std::min(item.face, item.body) : face ? item.face : item.body;
        const float most = face && body ? std::max(item.face, item.body) : least;
        hit_ = Hit{now, least, most,
                   std::string(item.kind) + (face && body ? " on her" : face ? " on her face" : " on her body"), at};
        hitNow = true;
    }
    hitItems_ = std::move(items);
    if (hit_ && !hitNow) {
        const double held = now - hit_->since;
        const std::string holds = ", whose hit holds her " + Tenths(hit_->least) + " s";
        // A chase (his way back into her sight, which the hit re-arms), a stun or her catch
        // take her over from the hit; so does her walk to him, whose countdown waits for no hit.
        if (over || caught_ || her->isAlert || her->stunned || navigator->isMovingToPlayer) {
            hit_.reset();
        } else if (held < hit_->least - kSlack) {
            // Her agent comes to a stop from a run within its acceleration.
            if (held < 0.5) hit_->at = at;
            if (speed > 0 || FlatDistance(at, hit_->at) > 0.3f) {
                Report(rule::kHerRoutineHolds, "she walked on " + Tenths(held) + " s after " + hit_->what + holds);
                hit_.reset();
            }
        } else if (speed > 0) {
            hit_.reset();  // her routine took her up again
        } else if (held > hit_->most + 2 * kSlack) {
            Report(rule::kHerRoutineHolds, "she still stood " + Tenths(held) + " s after " + hit_->what + holds);
            hit_.reset();
        }
    }

    // A chase runs to where she last saw him: his place at the last step of hers that saw him
    // (its steps are 0.2 s apart), and no newer one while he is out of her sight. The forced
    // chase follows him unseen, a step each 3.2 s. Her chase's loop lives on her object and ends
    // when it is switched off (a toy car she rides away): switched on again, still alert, she
    // takes no step of it, and a sight of him starts none while she stays alert.
    if (!her->isAlert) chaseSwitchedOff_ = false;
    else if (!her->gameObject().activeInHierarchy()) chaseSwitchedOff_ = true;
    if (!her->isAlert || her->continuousChase || !pupil || chaseSwitchedOff_) {
        chaseSince_ = chaseAstraySince_ = -1;
        chaseSightings_.clear();
    } else {
        if (chaseSince_ < 0) chaseSince_ = now;
        // Her steps set her destination only while her agent walks: stunned (her agent off) she
        // sees to no purpose, and coming to she runs on to where she saw him before the stun.
        const bool walks = agent && agent->enabled() && !her->stunned;
        chaseSightings_.push_back({now, pupil->transform().position(), walks && SheSeesHim(*her, *pupil)});
        // A glimpse shorter than her step may fall between two of her steps, neither seeing
        // him: her destination then stays where a step of hers last saw him, so she is judged
        // from the last glimpse long enough to hold a step of hers (and from any after it).
        double lastSeen = -1, sure = -1, glimpseFrom = -1;
        for (const Sighting& s : chaseSightings_) {
            if (!s.seen) {
                glimpseFrom = -1;
                continue;
            }
            if (glimpseFrom < 0) glimpseFrom = s.at;
            lastSeen = s.at;
            if (s.at - glimpseFrom >= kChaseStep + kFrameSlack) sure = s.at;
        }
        const double judgedFrom = sure >= 0 ? sure : chaseSightings_.front().at;
        // Only the sightings around the last sure one are wanted.
        const double keepFrom = sure >= 0 ? sure - 1.0 : lastSeen >= 0 ? -1.0 : now - 1.0;
        while (chaseSightings_.size() > 2 && chaseSightings_[1].at < keepFrom) chaseSightings_.erase(chaseSightings_.begin());
        // Judged from her first step on, while her agent walks; the step seeing him is judged
        // within a frame of the rule's own look.
        if (lastSeen >= 0 && now - chaseSince_ > 0.45 && agent && agent->enabled() && !her->stunned) {
            const platform::Vector3 to = agent->destination();
            bool there = false;
            for (std::size_t i = 0; i < chaseSightings_.size() && !there; ++i) {
                const Sighting& s = chaseSightings_[i];
                const bool nearSeen = s.seen || (i > 0 && chaseSightings_[i - 1].seen) ||
                                      (i + 1 < chaseSightings_.size() && chaseSightings_[i + 1].seen);
                there = nearSeen && s.at >= std::min(lastSeen, judgedFrom) - 0.45 && FlatDistance(to, s.where) < 1.5f;
            }
            if (there) {
                chaseAstraySince_ = -1;
            } else if (chaseAstraySince_ < 0) {
                chaseAstraySince_ = now;
            } else if (now - chaseAstraySince_ >= 0.5) {
                float nearest = std::numeric_limits<float>::infinity();
                for (const Sighting& s : chaseSightings_)
                    if (s.seen) nearest = std::min(nearest, FlatDistance(to, s.where));
                Report(rule::kHerRoutineHolds, "her chase runs to a place " + Tenths(nearest) + " m from where she last saw him (" +
                                                   Tenths(now - lastSeen) + " s ago)");
                chaseAstraySince_ = -1;
            }
        }
    }
}

// --- the end says why --------------------------------------------------------------------------

namespace {

/// She stands at a point of hers that fails the level as a found prank.
bool AtAFoundPrank(platform::World& world) {
    std::vector<platform::Vector3> hers;
    if (const GameManager* hub = GameManager::Instance.get(); hub && hub->neighbourController)
        hers.push_back(hub->neighbourController->transform().position());
    for (const auto* mover : world.FindObjectsOfType<CinematicWaypointMovement>())
        if (mover->isActiveAndEnabled()) hers.push_back(mover->transform().position());
    for (const WayPoint* point : world.FindObjectsOfType<WayPoint>()) {
        if (!point->gameObject().activeInHierarchy() || !point->shouldLevelFail ||
            point->failCase != LevelFailCase::PrankDetected)
            continue;
        const platform::Vector3 p = point->transform().position();
        for (const platform::Vector3& h : hers)
            if (std::hypot(h.x - p.x, h.z - p.z) < 2.5f) return true;
    }
    return false;
}

}  // namespace

void RuleBook::TheEndSaysWhy() {
    HUD* hud = LevelHud();
    if (!hud) return;
    for (const auto& e : frameEvents_)
        if (e.kind == platform::sdk::AnalyticsEventKind::Progression && e.status == platform::sdk::ProgressionStatus::Fail &&
            failedAtGameTime_ < 0) {
            failedAtGameTime_ = world_.time();
            lostBy_ = caught_ ? "a catch" : AtAFoundPrank(world_) ? "a found prank" : "";
        }
    if (failedAtGameTime_ < 0 || failScreenJudged_ || hud->isLevelCompleted) return;
    const GameObject* screen = hud->levelFailScreenCopy.get();
    if (IsShown(screen)) {
        // Judged for as long as it shows: its popup is the reason's all along.
        failScreenShown_ = true;
        const LevelFail* fail = screen->GetComponent<LevelFail>();
        if (!fail || lostBy_.empty()) return;
        const bool detected = IsShown(fail->prankDetectedPopup.get());
        const bool expected = lostBy_ == "a found prank";
        if (detected != expected) {
            failScreenJudged_ = true;
            Report(rule::kTheEndSaysWhy, std::string("the fail screen shows the ") +
                                             (detected ? "detected" : "fail") + " popup for a level lost by " + lostBy_);
        }
        return;
    }
    // Its screen comes within its delay (4 s at the most, game time); a level left meanwhile
    // shows none.
    if (!failScreenShown_ && world_.time() - failedAtGameTime_ > 6 && !LoadingShown(world_) && !Leaving()) {
        failScreenJudged_ = true;
        Report(rule::kTheEndSaysWhy, "the level failed 6 s ago and shows no fail screen");
    }
}

// --- nothing earned is lost --------------------------------------------------------------------

namespace {

/// The episode of the level tile whose unlock event names episode `named` and level `level`.
/// Those events name the episode in play, which the special episode's tiles (episode 0, in the
/// same chapter screen) share with the chapter entered last: the tile is the one the press was
/// made on, or else the one `offer` (the video's tile, if any) named.
int UnlockTileEpisode(platform::World& world, const std::string& press, int named, int level, const int* offer) {
    const auto under = [&press](const auto& tile) {
        const std::string path = tile.transform().Path() + "/";
        return press.rfind(path, 0) == 0;
    };
    for (const LevelScreen* tile : world.FindObjectsOfType<LevelScreen>(true))
        if (tile->index == level && under(*tile)) return tile->epIndex;
    for (const SpecialLevelScreen* tile : world.FindObjectsOfType<SpecialLevelScreen>(true))
        if (tile->index == level && under(*tile)) return tile->epIndex;
    return offer ? *offer : named;
}

}  // namespace

void RuleBook::NothingEarnedIsLost() {
    if (!firstEp1Unlocked_) firstEp1Unlocked_ = StoredInt("LevelLockedEP1", 1);
    if (!openAtScene_) {
        openAtScene_.emplace();
        for (int ep = 0; ep < 4; ++ep) (*openAtScene_)[ep] = StoredInt("LevelLockedEP" + std::to_string(ep), 1);
    }
    for (const auto& e : frameEvents_) {
        using platform::sdk::AnalyticsEventKind;
        if (e.kind == AnalyticsEventKind::Design) {
            const std::string& id = e.eventId;
            // A spin that started has its prize in the store from its start on (coins, stars,
            // stun charges or a teaser prop); its end only shows it.
            if (id == "TeaserMode:FortuneWheel:FreeSpin" || id == "MainMenu:FortuneWheel:FreeSpin" ||
                id == "FortuneWheel:SpinStart:LoadrAd") {
                earned_.push_back(Earned{"the wheel's spin", [before = prizeHoldingsBefore_](bool paid) {
                                             return paid || PrizeHoldings() != before ? "" : std::string("its prize");
                                         }});
            }
            if (id.rfind("FortuneWheel:SpinEnd:Reward_", 0) == 0)
                for (Earned& x : earned_)
                    if (x.what == "the wheel's spin") x.kept = true;
            // A paid unlock opens its level.
            static const std::regex unlock(R"(Menu:UnlockLevelBy(Stars|Rads):Success:Ep(\d+)lvl(\d+))");
            std::smatch m;
            if (std::regex_match(id, m, unlock)) {
                const int level = std::stoi(m[3]);
                const bool byVideo = m[1] != "Stars";
                const int* offered = byVideo && videoOffer_ && videoOffer_->pays == VideoOffer::Pays::Unlock &&
                                             videoOffer_->level == level && videoOffer_->named == std::stoi(m[2])
                                         ? &videoOffer_->episode
                                         : nullptr;
                const int ep = UnlockTileEpisode(world_, lastPress_, std::stoi(m[2]), level, offered);
                earned_.push_back(Earned{"the unlock of episode " + std::to_string(ep) + " level " + std::to_string(level) +
                                             " by " + (m[1] == "Stars" ? "stars" : "videos"),
                                         [ep, level](bool) {
                                             return StoredInt("LevelLockedEP" + std::to_string(ep), 1) < level
                                                        ? std::string("the level") : std::string();
                                         }});
            }
        }
        if (e.kind == AnalyticsEventKind::Progression && e.status == platform::sdk::ProgressionStatus::Complete &&
            LevelHud()) {
            const int ep = Constant::currentEpisode, level = Constant::CurrLevel;
            // A win of the last level open opens one more (a level started from a store that
            // never opened it opens the one after the last open); the special episode none.
            const int open = openAtScene_->count(ep) ? openAtScene_->at(ep) : 1;
            // A store that never saw the menu has the menu's first start copy an older save's
            // open level over episode 1's as it loads: nothing to judge there.
            const bool copiedOver = ep == 1 && StoredInt("OLD_VALUES", 0) == 0;
            const int opens = ep != 0 && level >= open && !copiedOver ? open + 1 : 0;
            earned_.push_back(Earned{"the win of episode " + std::to_string(ep) + " level " + std::to_string(level),
                                     [ep, opens](bool paid) {
                                         std::string missing = paid ? "" : "its coins";
                                         if (StoredInt("LevelLockedEP" + std::to_string(ep), 1) < opens)
                                             missing += missing.empty() ? "the next level" : " and the next level";
                                         return missing;
                                     }});
        }
        if (e.kind == AnalyticsEventKind::Resource && e.flow == platform::sdk::ResourceFlow::Source &&
            e.itemId == "LevelComplete")
            for (Earned& x : earned_)
                if (x.what.rfind("the win", 0) == 0) x.kept = true;
    }
    prizeHoldingsBefore_ = PrizeHoldings();
    VideoOffers();
    // What was earned after its offer's scene had gone is judged a moment after it was.
    for (auto it = earned_.begin(); it != earned_.end();) {
        if (it->judgeAt < 0 || world_.unscaledTime() < it->judgeAt) {
            ++it;
            continue;
        }
        if (const std::string missing = it->missing(it->kept); !missing.empty())
            Report(rule::kNothingEarnedIsLost, it->what + " was earned after its offer's scene had gone, and " + missing +
                                                   " is not in the store");
        it = earned_.erase(it);
    }
}

RuleBook::VideoCounts RuleBook::VideoCountsNow(const VideoOffer& offer) const {
    VideoCounts c;
    c.drinks = PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK);
    c.gifts = StoredInt("DailyRewardIndex", 0);
    if (offer.pays == VideoOffer::Pays::Unlock) {
        c.videosNeeded = PreferenceManager::GetRadForUnlockLevel(offer.level, offer.episode);
        c.open = StoredInt("LevelLockedEP" + std::to_string(offer.episode), 1);
    }
    return c;
}

void RuleBook::VideoOffers() {
    using Pays = VideoOffer::Pays;
    using platform::sdk::AnalyticsEventKind;
    // A reward pays the callback of the last show call, and so what that call's offer named.
    if (videoRewarded_ && videoOffer_) {
        const VideoOffer offer = *videoOffer_;
        const VideoCounts before = videoCountsBefore_;
        Earned x{"the video for " + offer.what, nullptr};
        switch (offer.pays) {
            case Pays::Coins:
            case Pays::Stars:
            case Pays::Double:
            case Pays::Spin:
                x.missing = [what = offer.what](bool paid) { return paid ? std::string() : what; };
                break;
            case Pays::Drink:
                x.missing = [before](bool) {
                    return PreferenceManager::GetItemCount(ItemName::ENERGY_DRINK) > before.drinks ? std::string()
                                                                                                     : std::string("its drink");
                };
                break;
            case Pays::Gift:
                x.missing = [before](bool) {
                    return StoredInt("DailyRewardIndex", 0) > before.gifts ? std::string() : std::string("its gift");
                };
                break;
            case Pays::Unlock:
                x.missing = [offer, before](bool) {
                    const bool open = StoredInt("LevelLockedEP" + std::to_string(offer.episode), 1) >= offer.level;
                    const bool counted = PreferenceManager::GetRadForUnlockLevel(offer.level, offer.episode) < before.videosNeeded;
                    return open || counted || before.open >= offer.level ? std::string() : std::string("its count toward the level");
                };
                break;
        }
        x.payment = offer.pays;
        x.amount = offer.amount;
        if (offer.scene != scenes_) x.judgeAt = world_.unscaledTime() + 1.0;
        earned_.push_back(std::move(x));
    }
    // What a video's reward pays shows as its resource event (the coins, the stars, the doubled
    // result) or its spin's start, in the frame of its reward or later in its scene.
    for (const auto& e : frameEvents_)
        for (Earned& x : earned_) {
            if (x.kept || !x.payment) continue;
            const bool source = e.kind == AnalyticsEventKind::Resource && e.flow == platform::sdk::ResourceFlow::Source;
            const bool paid =
                (*x.payment == Pays::Coins && source && e.currency == "金币" && std::lround(e.amount) == x.amount) ||
                (*x.payment == Pays::Stars && source && e.currency == "Stars" && std::lround(e.amount) == x.amount) ||
                (*x.payment == Pays::Double && source && e.itemId == "LevelComplete_rAd") ||
                (*x.payment == Pays::Spin && e.kind == AnalyticsEventKind::Design &&
                 (e.eventId == "FortuneWheel:SpinStart:LoadrAd" || e.eventId == "MainMenu:FortuneWheel:FreeSpin" ||
                  e.eventId == "TeaserMode:FortuneWheel:FreeSpin"));
            if (paid) {
                x.kept = true;
                break;
            }
        }
    // Each show call names its offer by its screen's own event just before it (or, for the few
    // screens that send none, by the button pressed for it).
    std::string offerEvent;
    for (const auto& e : frameEvents_) {
        if (e.kind != AnalyticsEventKind::Design) continue;
        if (e.eventId != "Admob:rAd:ShowCall") {
            if (e.eventId.rfind("Admob:", 0) != 0) offerEvent = e.eventId;
            continue;
        }
        VideoOffer o;
        static const std::regex unlock(R"(Menu:UnlockLevelByRads:DisplayRad:Ep(\d+)lvl(\d+))");
        static const std::regex gift(R"(DailyGift:ClaimNext:Day\d+:rAdDisplay)");
        std::smatch m;
        const auto ends = [&](const std::string& tail) {
            return offerEvent.size() >= tail.size() && offerEvent.compare(offerEvent.size() - tail.size(), tail.size(), tail) == 0;
        };
        bool named = true;
        if (ends(":Free:DisplayRad")) {
            // The store's freebie: the one its button chose.
            const StoreMenu* store = StoreMenu::Instance.get();
            const int item = store ? store->freeItemOnRewardedVideo : 0;
            if (item == 2) o.pays = Pays::Drink, o.what = "an energy drink", o.amount = 1;
            else if (item == 1) o.pays = Pays::Stars, o.what = "1 star", o.amount = 1;
            else o.pays = Pays::Coins, o.what = "50 coins", o.amount = 50;
        } else if (offerEvent == "FortuneWheel:rAdDisplay") {
            o.pays = Pays::Spin, o.what = "a spin of the wheel";
        } else if (offerEvent == "HintPopup:FreeStar:DisplayRad") {
            o.pays = Pays::Stars, o.what = "1 star", o.amount = 1;
        } else if (offerEvent == "LevelComplete:RadForDoubleCoins:rAdDisplay") {
            o.pays = Pays::Double, o.what = "the level's coins doubled";
        } else if (std::regex_match(offerEvent, m, unlock)) {
            o.pays = Pays::Unlock, o.named = std::stoi(m[1]), o.level = std::stoi(m[2]);
            o.episode = UnlockTileEpisode(world_, lastPress_, o.named, o.level, nullptr);
            o.what = "a video toward episode " + std::to_string(o.episode) + " level " + m[2].str();
        } else if (std::regex_match(offerEvent, gift)) {
            o.pays = Pays::Gift, o.what = "the next day's gift";
        } else if (offerEvent == "Menu:GetFreeCoins:Tap" || offerEvent == "Menu:Multiplayer:NotEnoughCoins:FreeCoins" ||
                   offerEvent == "Gameplay:Multiplayer:NotEnoughCoins:FreeCoins" ||
                   lastPress_.find("/RewardedPanel/") != std::string::npos ||
                   lastPress_.find("StunGunStore/") != std::string::npos) {
            o.pays = Pays::Coins, o.what = "50 coins", o.amount = 50;
        } else {
            // An offer of nothing the store keeps (the match's free entry, the energy refill).
            named = false;
        }
        o.scene = scenes_;
        if (named) videoOffer_ = o;
        else videoOffer_.reset();
        offerEvent.clear();
    }
    if (videoOffer_) videoCountsBefore_ = VideoCountsNow(*videoOffer_);
}

void RuleBook::EarnedIsStored() {
    std::string lost;
    for (const Earned& x : earned_)
        if (const std::string missing = x.missing(x.kept); !missing.empty()) {
            lost = x.what + " left the scene without " + missing + " in the store";
            break;
        }
    // Episode 1's third level open opens the match, whether a win or a payment opened it.
    const int ep1 = StoredInt("LevelLockedEP1", 1);
    if (lost.empty() && firstEp1Unlocked_ && *firstEp1Unlocked_ < 3 && ep1 >= 3 &&
        StoredInt("MultiplayerUnlockedFirstTime", 0) != 1)
        lost = "episode 1's third level is open and the match is not unlocked in the store";
    if (!lost.empty()) Report(rule::kNothingEarnedIsLost, lost);
    earned_.clear();
    firstEp1Unlocked_ = ep1;
    openAtScene_.reset();
}

// --- the words are the step's ------------------------------------------------------------------

void RuleBook::TheWordsAreTheSteps() {
    HUD* hud = LevelHud();
    if (!hud) return;
    // A step's words are typed letter by letter into a cleared panel: what a panel shows grows
    // until it is whole, or is cleared (or begun again) for the next; another text over it is
    // an older step's typing ending over the new one.
    for (const InstructionBox& panel : hud->instructionPanels) {
        const platform::Text* label = panel.instructionText.get();
        if (!label) continue;
        std::string& last = words_[label];
        const std::string& now = label->text;
        if (now != last && !now.empty() && now.rfind(last, 0) != 0 && now.size() > 4 && IsShown(panel.instructionBox.get()))
            Report(rule::kTheWordsAreTheSteps,
                   label->transform().Path() + " went from \"" + last + "\" to \"" + now + "\" without being cleared");
        last = now;
    }
    // The running step's words: once its typing has ended (its panel unchanged for a second of
    // game time, two seconds or more into the step, as a step types its text over 2 s), the
    // panel of its mode shows exactly its text.
    Pranklore_5::TutorialsHandler* tutorials = Pranklore_5::TutorialsHandler::instance.get();
    Pranklore_5::Tutorial* running =
        tutorials && tutorials->currentTutorial != Pranklore_5::TutorialType::NONE ? tutorials->_currentTutorial() : nullptr;
    if (running && running->isCompleted) running = nullptr;
    if (running != step_) {
        step_ = running;
        stepSince_ = world_.time();
        stepLabel_ = nullptr;
    }
    if (running && !running->tutorialText.empty()) {
        const platform::Text* label = nullptr;
        const GameObject* box = nullptr;
        const int mode = static_cast<int>(running->instructionMode);
        if (running->instructionMode == InstructionMode::STORE_ENERGY_MESSAGE) {
            if (const StoreMenu* store = StoreMenu::Instance.get()) {
                label = store->tutorialText.get();
                box = store->tutorialInstructionBox.get();
            }
        } else if (mode >= 1 && mode <= static_cast<int>(hud->instructionPanels.size())) {
            const InstructionBox& panel = hud->instructionPanels[static_cast<std::size_t>(mode - 1)];
            label = panel.instructionText.get();
            box = panel.instructionBox.get();
        }
        if (label && IsShown(box)) {
            if (label != stepLabel_ || label->text != stepShown_) {
                stepLabel_ = label;
                stepShown_ = label->text;
                stepShownSince_ = world_.time();
            } else if (world_.time() - stepSince_ >= 2.0 && world_.time() - stepShownSince_ >= 1.05 &&
                       stepShown_ != running->tutorialText) {
                Report(rule::kTheWordsAreTheSteps, label->transform().Path() + " shows \"" + stepShown_ +
                                                       "\" once its typing has ended, for the step " +
                                                       platform::EnumName(running->tutorialType) + " whose text is \"" +
                                                       running->tutorialText + "\"");
            }
        } else {
            stepLabel_ = nullptr;
        }
    }
    // The tooltip tells the player what he aims at, in words, not by its object's name.
    if (const platform::Text* tip = hud->descriptionText.get(); tip && IsShown(hud->descriptionBox.get())) {
        std::string& last = words_[tip];
        if (tip->text != last) {
            last = tip->text;
            const bool oneWord = !last.empty() && last.find(' ') == std::string::npos;
            bool camel = false;
            for (std::size_t i = 1; i < last.size(); ++i)
                camel = camel || (std::islower(static_cast<unsigned char>(last[i - 1])) &&
                                  std::isupper(static_cast<unsigned char>(last[i])));
            if (oneWord && camel)
                for (const auto& o : world_.objects())
                    if (o->name() == last) {
                        Report(rule::kTheWordsAreTheSteps, "the tooltip shows the object name " + last);
                        break;
                    }
        }
    }
}

// --- every hold gives back --------------------------------------------------------------------

std::set<std::string> RuleBook::ControlsShown() const {
    std::set<std::string> out;
    const HUD* hud = LevelHud();
    if (!hud) return out;
    // His controls, as the HUD shows and hides them in groups: its item buttons, the energy
    // panel, the stock tray, the joystick and the pause button.
    for (const GameObject* o : {hud->HUDITems.get(), hud->energyPanel.get(), hud->InventoryTrayCanvas.get(),
                                hud->JoyStick.get(), hud->pauseBtn.get()})
        if (IsShown(o)) out.insert(o->transform().Path());
    return out;
}

void RuleBook::EveryHoldGivesBack(const std::string& hold) {
    // The panels closed and opened again at once in the frames judged.
    std::set<const GameObject*> reopened = reopened_;
    reopened.insert(lastReopened_.begin(), lastReopened_.end());
    lastReopened_ = std::move(reopened_);
    reopened_.clear();
    pressedIn_.clear();
    HUD* hud = LevelHud();
    if (!hud) {
        held_.reset();
        heldEnded_.reset();
        lastHeld_ = false;
        return;
    }
    const std::set<std::string> controls = ControlsShown();
    const Freedom freedom = ShownNow({}).freedom;
    // A step of a step tutorial holds from its start to its end (the store step among them): it
    // shows only its own controls. A step that hands over to the next one in the same moment
    // (a chain, a point that ends one and starts another) goes on holding as that one.
    Pranklore_5::TutorialsHandler* tutorials = Pranklore_5::TutorialsHandler::instance.get();
    const Pranklore_5::Tutorial* running =
        tutorials && tutorials->currentTutorial != Pranklore_5::TutorialType::NONE ? tutorials->_currentTutorial() : nullptr;
    const bool stepRuns = running && !running->isCompleted;
    // The holds of the level that put his controls away and give them back: her cutaway, her
    // catch until its escape, a level overlay, a step. A stop of time is the panels' (*given
    // back*); the end gives nothing back.
    const bool theirs = hold == "her cutaway" || hold == "the catch" || hold.rfind("the overlay ", 0) == 0;
    const bool mine = theirs || stepRuns;
    const std::string name = theirs ? hold : stepRuns ? "the step " + platform::EnumName(running->tutorialType) : hold;
    const bool ended = LevelEnded() || LoadingShown(world_) || Leaving();
    // A hold ended the frame before: judged over that frame and this one, so a control given
    // back a frame late counts.
    std::set<const GameObject*> panels;
    for (const auto& p : Panels())
        if (IsShown(p.first)) panels.insert(p.first);
    // A panel he opened as it ended (the stock tray pressed in the frame the hint panel's close
    // ended its step), or in the frame it began and still open as it ends (the stock tray pressed
    // with the desk's button that opens the laptop, which shuts itself in the lock over the
    // tray), puts his controls away on its own account: *given back* judges its close.
    const auto openedSince = [&](const Held& h) {
        for (const std::set<const GameObject*>* shown : {&panels, &lastPanels_})
            for (const GameObject* p : *shown)
                if (!h.panels.count(p) || h.openedAsItBegan.count(p)) return true;
        return false;
    };
    // So does one shown while it held that he closed and opened again in one frame (the hints'
    // close ends their step, their button pressed after it brings them back): what stood at the
    // step's end is not seen, and the reopened panel's close gives back what it found.
    const bool reopenedShown = std::any_of(reopened.begin(), reopened.end(),
                                           [&](const GameObject* p) { return panels.count(p) > 0; });
    if (heldEnded_ && !mine && !IsStopOfTime(hold) && !ended && (openedSince(*heldEnded_) || reopenedShown))
        heldEnded_.reset();
    if (heldEnded_ && !mine && !IsStopOfTime(hold) && !ended) {
        std::string what;
        for (const std::string& c : heldEnded_->controls)
            if (!controls.count(c) && !lastControls_.count(c)) {
                what = c + " stays hidden after " + heldEnded_->hold + " ended, shown before it began";
                break;
            }
        // What was free before is free again (more may be: the intro's cutaway hands him
        // the level).
        auto kept = [&](const Freedom& now) {
            const Freedom& b = heldEnded_->freedom;
            return (!b.inputAllowed || now.inputAllowed) && (!b.moves || now.moves) && (!b.turns || now.turns) &&
                   (!b.joystick || now.joystick) && (!b.lookPad || now.lookPad);
        };
        if (what.empty() && !kept(freedom) && !kept(lastFreedom_))
            what = "the pupil's " + freedom.Describe() + " after " + heldEnded_->hold + " ended; " +
                   heldEnded_->freedom.Describe() + " before it began";
        if (!what.empty()) Report(rule::kEveryHoldGivesBack, what);
        heldEnded_.reset();
    }
    if (ended) {
        held_.reset();
        heldEnded_.reset();
    } else if (mine && !held_ && !lastHeld_ && lastHold_.empty()) {
        // The first of a run of holds: what stood before it.
        held_ = Held{lastControls_, lastFreedom_, name, lastPanels_, {}};
        for (const GameObject* p : panels)
            if (!lastPanels_.count(p)) held_->openedAsItBegan.insert(p);
    } else if (held_ && !mine && !IsStopOfTime(hold)) {
        // The last hold ended (a step that ended under it gives back as it ends).
        heldEnded_ = held_;
        held_.reset();
    }
    if (held_ && mine) {
        held_->hold = name;
        held_->panels.insert(panels.begin(), panels.end());
    }
    lastPanels_ = panels;
    lastControls_ = controls;
    lastFreedom_ = freedom;
    lastHeld_ = mine;
}

}  // namespace explore
