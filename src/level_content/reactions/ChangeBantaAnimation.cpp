/*
 * Passes the chosen state, as its integer value, to the controller at each enabling; without a
 * controller nothing happens.
 */
#include "level_content/reactions/ChangeBantaAnimation.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "teacher/cinematic/BantaAnimationController.h"

PL_REGISTER(ChangeBantaAnimation)

void ChangeBantaAnimation::OnEnable() {
    if (bantaController) bantaController->ChangeAnimationState(static_cast<int>(newState), 1);
}
