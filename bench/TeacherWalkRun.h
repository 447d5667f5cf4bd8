#pragma once

// A fresh install playing level N of episode E in the shipped house, entered as the runner enters
// it, for benchmarks that need the teacher walking between her tasks.

#include <memory>

#include "FreshInstall.h"
#include "game/Game.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/LevelEntry.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "teacher/chase/NeighbourController.h"

struct TeacherWalkRun : FreshInstall {
    int episode = 1, level = 1;

    /// Loads the gameplay scene and builds the level in its first frame; false when it did not.
    bool Start() {
        world.reset();
        ResetGameStatics();
        LevelEntry::ChooseLevel(episode, level);
        world = std::make_unique<platform::World>(content);
        if (!LevelEntry::LoadThroughFirstScene(*world, "GamePlay")) return false;
        LevelEntry::RunFirstFrameAndContinue(*world);
        return teacher() != nullptr;
    }
    platform::NavMeshAgent* teacher() {
        GameManager* hub = GameManager::Instance.get();
        return hub && hub->neighbourController ? hub->neighbourController->NavAgent.get() : nullptr;
    }
    bool Walking() {
        const platform::NavMeshAgent* agent = teacher();
        return agent && agent->isActiveAndEnabled() && agent->hasPath() && !agent->isStopped() &&
               platform::Magnitude(agent->velocity()) > 0.1f;
    }
    /// Steps until the teacher walks between her tasks; the level starts again when she stands
    /// longer than a minute (her routine ended, or the level did).
    bool StepUntilWalking() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            for (int frame = 0; frame < 3600; ++frame) {
                if (Walking()) return true;
                world->RunFrame();
            }
            if (!Start()) return false;
        }
        return false;
    }
};
