/*
 * Gives a caught player a short time to escape before the level fails. OnEnable fetches the
 * respawn points, resets the fills and starts Countdown, which ends in ContinueLevelFail. Revive
 * is the other way out: it restores the player and HUD, moves the teacher away and hands her back
 * to her routine, unless the level's end already holds her. Most steps test their object first, so
 * a scene lacking one of them still gets the rest.
 */
#include "game_core/screens/ReviveScreen.h"

#include "game_core/hud/HUD.h"
#include "game_core/hud/InstructionsManager.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "game_core/state/ObjectSwitch.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/input/TouchPad.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerModelController.h"
#include "services/MediationHandler.h"
#include "teacher/animation/AnimationEvents.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPointMovement.h"
#include "teacher/senses/AlertComponent.h"
#include "teacher/senses/LineOfSight.h"

PL_REGISTER(ReviveScreen)

namespace {
void ShowCaughtPicture(const Ref<platform::Image>& image, const platform::Sprite& sprite) {
    if (image) image->sprite = sprite;
}
void SetReviveFill(const Ref<platform::Image>& image, float amount) {
    if (image) image->SetFillAmount(amount);
}
// Used in pairs by Revive: off before the teacher is moved, on again afterwards.
void EnableTeacherAgent(NeighbourController* teacher, bool on) {
    if (teacher && teacher->NavAgent) teacher->NavAgent->SetEnabled(on);
}
}  // namespace

void ReviveScreen::Start() { mediationHandler = world().FindObjectOfType<MediationHandler>(); }

void ReviveScreen::OnEnable() {
    if (GameManager* hub = GameManager::Instance.get(); hub && hub->mhud) {
        pointForEnemyRespawn = hub->mhud->respawnPoint1;
        pointForEnemyRespawn2 = hub->mhud->respawnPoint2;
    }
    const int character = PreferenceManager::CurrentCharacterIndex();
    // With no picture for this character, both images keep the sprite they had.
    if (character >= 0 && character < static_cast<int>(caughtSprite.size())) {
        ShowCaughtPicture(caughtImage, caughtSprite[static_cast<std::size_t>(character)]);
        ShowCaughtPicture(caughtImageRad, caughtSprite[static_cast<std::size_t>(character)]);
    }
    ShowIfPresent(freeEscape, true);
    Constant::LogDesignEvent("Gameplay:PlayerCaught:EscapeScreen:Show");
    // Reset together with both images, since Countdown reads the first image where there is one
    // and fill_ otherwise.
    fill_ = 1;
    SetReviveFill(reviveFiller, 1);
    SetReviveFill(reviveFiller2, 1);
    StartCoroutine(Countdown());
}

Routine ReviveScreen::Countdown() {
    // Scaled time, unlike the win and fail screens: the countdown stands still while the time
    // scale is 0. In all it takes about 0.1 + 101 * 0.05 = 5.15 s.
    co_await WaitForSeconds{kFirstWait};
    // Single-precision steps of 0.01 from 1 leave a sliver above 0 after 100 steps, so the
    // fill reaches 0 at the 101st step.
    while ((reviveFiller ? reviveFiller->fillAmount() : fill_) > 0) {
        // The first filler is both display and counter. Anything else that writes its fill amount
        // changes the time left.
        fill_ = Mathf::Clamp01((reviveFiller ? reviveFiller->fillAmount() : fill_) - kFillStep);
        SetReviveFill(reviveFiller, fill_);
        // The second filler only follows along; its value never ends the countdown.
        if (reviveFiller2) reviveFiller2->SetFillAmount(reviveFiller2->fillAmount() - kFillStep);
        co_await WaitForSeconds{kStepWait};
    }
    // The failure is reported while the screen is still active; after that it is only switched
    // off, not destroyed.
    ContinueLevelFail();
    gameObject().SetActive(false);
}

void ReviveScreen::ContinueLevelFail() {
    Constant::LogDesignEvent("Gameplay:EscapeScreen:TimeUp:LevelFailed");
    GameManager* hub = GameManager::Instance.get();
    HUD* hud = hub ? hub->mhud.get() : nullptr;
    if (!hud) return;
    // Both game types report PrankFailed and differ only in the first argument, 0 or 0.2. Any
    // other type fails nothing.
    switch (CentralVariables::GAME_TYPE) {
        case CentralVariables::gType::single: hud->LevelFailed(0, LevelFailCase::PrankFailed); break;
        case CentralVariables::gType::multi: hud->LevelFailed(0.2f, LevelFailCase::PrankFailed); break;
        default: break;
    }
}

GameObject* ReviveScreen::FartherPoint(const Vector3& from, GameObject* first, GameObject* second) {
    // One missing point gives the other, and two missing give null, on which Revive leaves the
    // teacher where she stands.
    if (!first) return second;
    if (!second) return first;
    const float d1 = platform::Distance(from, first->transform().position());
    const float d2 = platform::Distance(from, second->transform().position());
    // At distances 3 and 8 the second point wins.
    return d1 > d2 ? first : second;
}

void ReviveScreen::Revive() {
    Constant::LogDesignEvent("Gameplay:EscapeScreen:FreeEscape");
    GameManager* hub = GameManager::Instance.get();
    // Without the GameManager nothing is restored and the screen stays, so the countdown goes on.
    if (!hub) return;
    HUD* hud = hub->mhud.get();
    NeighbourController* teacher = hub->neighbourController.get();
    PlayerController* player = hub->playerController.get();
    // An enabled agent steers the transform itself and could work against the position set by hand
    // below.
    EnableTeacherAgent(teacher, false);

    if (player) {
        if (player->playerModelController) player->playerModelController->gameObject().SetActive(true);
        if (player->controller3DExample) player->controller3DExample->Toggle_Player_Sprint(false);
    }
    if (hud) {
        hud->ToggleHudItems(true);
        hud->ToggleInventoryTrayCanvas(true);
        hud->GiveBackLevelButtonsAfterCatch();
    }
    if (player) player->ResumePlayerMovementRotation();
    if (hud && hud->instructionManager) hud->instructionManager->ShowCurrentInstruction();
    if (player) ShowIfPresent(player->joyStick, true);
    // He may turn again, so the pad that turns him comes back with the stick: a panel the catch
    // closed (the stock tray of a step) leaves it put away.
    if (hud && hud->touchControls) hud->touchControls->gameObject().SetActive(true);

    if (teacher && player) {
        // Measured from where the player stands now, to give him the longer head start.
        if (GameObject* point = FartherPoint(player->transform().position(), pointForEnemyRespawn.get(),
                                             pointForEnemyRespawn2.get()))
            teacher->transform().SetPosition(point->transform().position());
    }
    if (teacher && teacher->enemyAnimationEvents) {
        AnimationEvents& events = *teacher->enemyAnimationEvents;
        // Clears what the catch left on the teacher: the items in her hands and the fail camera of
        // the current character.
        events.DisableAllHoldingItems();
        const int character = PreferenceManager::CurrentCharacterIndex();
        if (character >= 0 && character < static_cast<int>(events.cameraForLevelFail.size()))
            ShowIfPresent(events.cameraForLevelFail[static_cast<std::size_t>(character)], false);
    }
    // A prank's end that switched her off while he was caught has the level for itself: the
    // escape gives him back his play, but brings back no patrolling teacher (nor her countdown
    // to walk to him) to catch him again under her reaction.
    WayPointMovement* navigator = hub->wayPointMovement.get();
    // (Her navigator is off through a chase and a catch, so her object is asked as well.)
    const bool levelEndHasHer = (navigator && navigator->routineSteps().IsHeldBy(Takeover::LevelEnd)) ||
                                (teacher && !teacher->gameObject().activeInHierarchy());
    // levelEndHasHer has to be worked out before this point: the SetActive(true) further down
    // would make a switched-off teacher look present.
    if (navigator && !levelEndHasHer) navigator->ReduceCamera();
    if (hud) hud->ToggleCam();
    if (hub->playerCam)
        if (auto* camera = hub->playerCam->GetComponent<platform::Camera>()) camera->farClipPlane = 35;

    // Back on only now that she stands at her new place.
    EnableTeacherAgent(teacher, true);
    // The normal escape: her routine resumes, her object is active again and her line of sight is
    // reset.
    if (!levelEndHasHer) {
        if (navigator) navigator->StartMovementAfterChaseEnd();
        if (teacher) {
            teacher->gameObject().SetActive(true);
            if (teacher->alert && teacher->alert->lineOfSight) teacher->alert->lineOfSight->ResetMeMethod(0);
        }
    } else if (navigator) {
        // Only the catch's hold is released; the hold of the level's end is not touched, so she
        // stays out of play.
        navigator->GiveBack(Takeover::Catch);
    }
    // An escape removes the screen for good, whereas a countdown that ran out leaves it inactive.
    world().Destroy(&gameObject());
}
