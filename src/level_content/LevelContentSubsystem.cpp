#include "level_content/LevelContentSubsystem.h"

#include "level_content/AnimationOfObject.h"
#include "level_content/LinkEnvironmentUtility.h"
#include "level_content/SimpleShoot.h"
#include "level_content/TrapPlacement.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

void RegisterLevelContentTypes() {
    platform::RegisterTypes<
        AnimationOfObject,
        LinkEnvironmentUtility,
        SimpleShoot,
        Pranklore_5::TrapPlacement>();
}
