#pragma once

#include "platform/ComponentBase.h"
#include "platform/physics/Physics.h"

class AlertComponent;
class BotAlertComponent;
class PlayerController;
namespace platform {
class Collider;
}

/// The teacher's sight trigger. Its volume is her field of view: while the player stands inside,
/// a ray from her eyes toward the player repeats, and the first clear ray alerts her. Walls and
/// shut door leaves on the ray's layers hide the player. The static `deactive` switches every
/// sight test off.
class LineOfSight : public Behaviour {
    PL_COMPONENT(LineOfSight, Behaviour)
    PL_FIELDS(isPlayerInLineOfSight, foundPlayer, interval, layerContainingObjects, alertComponent, botAlertComponent,
              pointForRaycast, target, playerController, Intrudor)
    PL_METHODS(ResetMeMethod)

    /// The global sight switch: while set no sight test runs.
    inline static bool deactive = false;
    /// The player is inside the trigger.
    bool isPlayerInLineOfSight = false;
    /// The player was seen since the sight was last re-armed; no further alert meanwhile.
    bool foundPlayer = false;
    /// Seconds of scaled time between two sight tests. [Limit: > 0]
    float interval = 0.2f;
    /// What the sight ray meets: walls, furniture, door leaves and the player.
    platform::LayerMaskValue layerContainingObjects;
    /// Alerted in single play.
    Ref<AlertComponent> alertComponent;
    /// Alerted in the match against the bot.
    Ref<BotAlertComponent> botAlertComponent;
    /// Origin of the sight ray (her eyes).
    Ref<GameObject> pointForRaycast;
    /// The player inside the trigger.
    Ref<GameObject> target;
    /// The single-play player, taken from the collider that entered.
    Ref<PlayerController> playerController;
    /// The thief of the match against the bot.
    Ref<GameObject> Intrudor;
    /// The last ray hit.
    platform::RaycastHit hit;

    /// Farthest the sight ray reaches.
    static constexpr float kSightReach = 100.0f;

    /// The sight test loop: one ray test every `interval` while the player stays inside and
    /// sight is on; the first clear ray alerts her.
    virtual Routine LocateTarget();
    /// One ray test toward `target`'s aim point; true when the first thing it meets is the player.
    bool canSeePlayer(GameObject* target);
    /// Forgets the player, waits `waitTime`, then cycles the sight's colliders so a player
    /// inside enters anew. Callers start it on their own component.
    Routine ResetMe(float waitTime);
    /// Starts ResetMe on this component.
    void ResetMeMethod(float waitTime);

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    /// The stun gun holds her: she sees nothing until she comes to, whatever re-arms her sight
    /// meanwhile (the end of an earlier stun on the frame a new one is fired, a chase's end, a
    /// distraction point), and a pupil still inside is seen at the first test after.
    bool IsStunned() const;
    /// The loop of the current stay; a new entry replaces it.
    RoutineHandle loop_;
};
