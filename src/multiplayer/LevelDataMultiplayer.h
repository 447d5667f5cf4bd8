#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"

class InteractableMultiplayer;
namespace platform {
struct RuleFinding;
}

/// Where the match's gift boxes stand and the objective text.
class LevelDataMultiplayer : public Behaviour {
    PL_COMPONENT(LevelDataMultiplayer, Behaviour)
    PL_FIELDS(relocatePositions, relocatePositionsForTutorial1, relocatePositionsForTutorial2,
              StealObjForTutorialLevel1, StealObjForTutorialLevel2, mCollectableForTutorialLevel1,
              mCollectablesForTutorialLevel2, FootStepsForTutorialLevel1, BotWayPointsForTutorialLevel1,
              BotWayPointsForTutorialLevel2, StealObj, mCollectable, RoomEnterCollider, Objective, objectiveIndex,
              botWayPoints)

    /// One per gift box, in `mCollectable` order; its children are the box's candidate spots
    /// [Limit: at least four children each].
    std::vector<Ref<GameObject>> relocatePositions;
    /// The guided first matches' layout; every match takes the regular path, so these stay unused.
    std::vector<Ref<GameObject>> relocatePositionsForTutorial1, relocatePositionsForTutorial2;
    std::vector<Ref<GameObject>> StealObjForTutorialLevel1, StealObjForTutorialLevel2;
    std::vector<Ref<GameObject>> mCollectableForTutorialLevel1, mCollectablesForTutorialLevel2;
    std::vector<Ref<GameObject>> FootStepsForTutorialLevel1;
    std::vector<Ref<Transform>> BotWayPointsForTutorialLevel1, BotWayPointsForTutorialLevel2;
    /// Objects that belong to the stealing, each with a box collider.
    std::vector<Ref<GameObject>> StealObj;
    /// The gift boxes.
    std::vector<Ref<InteractableMultiplayer>> mCollectable;
    /// The gift room's entry triggers, off during a match.
    std::vector<Ref<GameObject>> RoomEnterCollider;
    /// Element 0 is the match objective.
    std::vector<std::string> Objective;
    /// Not used.
    int objectiveIndex = 0;
    /// Not used.
    std::vector<Ref<Transform>> botWayPoints;

    /// Draws one spot 0..3 and moves every box to its child of that number on the thief's
    /// client (the teacher's never moves them); returns the objective text.
    std::string SpawnLevel();
    /// Content check: every gift box has a relocation object with at least four spots.
    static void CheckAuthoredValues(const platform::Component& layout, std::vector<platform::RuleFinding>& findings);
};
