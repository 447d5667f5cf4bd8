/*
 * Holds the steps that the cinematic movers and level-end directors share. A director runs
 * FadeAround, whose callback uses SwapInModel to place the model and send it to its first point
 * while the screen is dark. On arrival a mover applies the reach settings, may end the level and
 * sends the model on with SendTo. Nothing is stored here between calls: lasting state sits in the
 * running routine or with the caller, such as the fade colour.
 */
#include "level_content/cinematics/CinematicSteps.h"

#include "game_core/hints/HintManager.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/level/HubParts.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LipSync.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Image.h"
#include "teacher/chase/NeighbourController.h"
#include "teacher/routine/WayPoint.h"

namespace cinematic_steps {

void ApplyStartSettings(platform::Animator* animator, platform::NavMeshAgent* agent, const WayPoint& point) {
    if (animator) {
        animator->speed = point.animationSpeedToStartNavigation;
        animator->SetInteger("State", static_cast<int>(point.animationOnStartNavigation));
    }
    if (agent) agent->speed = point.navAgentSpeedToStartNavigation;
}

void ApplyReachSettings(platform::Animator* animator, platform::NavMeshAgent* agent, const WayPoint& point) {
    if (animator) {
        animator->speed = point.animationSpeedOnReachNavigationPoint;
        animator->SetInteger("State", static_cast<int>(point.animationOnReachNavigationPoint));
    }
    if (agent) agent->speed = point.navAgentSpeedOnReachNavigationPoint;
}

void SendTo(platform::NavMeshAgent* agent, WayPoint& point) {
    // A missing or inactive agent is skipped without a warning, and a refused destination is
    // logged. In each case the point is still switched on.
    if (agent && agent->isActiveAndEnabled() && !agent->SetDestination(point.transform().position()))
        platform::Log::Warning("cinematic: " + point.gameObject().name() + " cannot be reached by the cinematic model");
    point.gameObject().SetActive(true);
}

void PlaceAt(GameObject& model, platform::NavMeshAgent* agent, const Transform& spot) {
    if (agent) agent->SetEnabled(false);
    model.transform().SetPositionAndRotation(spot.position(), spot.rotation());
    if (agent) agent->SetEnabled(true);
}

// The handles and the line are held by value because the routine runs on after its caller returns.
// They are tested after the wait, since either component may be gone by then. Without a speaker
// the line still plays, but the background sound is not lowered.
Routine SpeakLine(Ref<Behaviour> speaker, Ref<platform::LipSync> lipSync, AudioClip line, float delay) {
    co_await WaitForSeconds{delay};
    if (line.empty() || !lipSync || lipSync->currentClip() == line) co_return;
    lipSync->Play(line);
    if (!speaker) co_return;
    if (HUD* hud = level_hub::Hud()) {
        speaker->StartCoroutine(hud->LowerTheBgSound());
        speaker->StartCoroutine(hud->EnhanceBgSound(platform::ClipLength(line)));
    }
}

bool MarkWin(WayPoint& point) {
    if (!point.shouldLevelComplete) return false;
    point.shouldSecondaryCameraLargeOnReach = true;
    return true;
}

void FailIfAsked(Behaviour& mover, const WayPoint& point) {
    if (!point.shouldLevelFail) return;
    if (GameManager* hub = GameManager::Instance.get())
        mover.StartCoroutine(hub->ShowLevelFail(point.waitToFailLevel, point.failCase));
}

Routine SwitchAfter(Ref<GameObject> obj, float time, bool enableStatus) {
    co_await WaitForSeconds{time};
    if (obj) obj->SetActive(enableStatus);
}

void SwitchTimed(Behaviour& runner, const std::vector<Ref<GameObject>>& objects, const std::vector<float>& times,
                 bool on) {
    for (std::size_t i = 0; i < objects.size(); ++i)
        runner.StartCoroutine(SwitchAfter(objects[i], WayPoint::DelayOf(objects, times, i), on));
}

void FadeStep(platform::Image* image, Color& color, float delta) {
    color.a += delta;
    if (image) image->color = color;
}

// The image and callback are held by value, while `color` and `enableDuring` are references that
// must stay valid until the fade ends, so pass members and not locals.
Routine FadeAround(Ref<platform::Image> image, Color& color, const std::vector<Ref<GameObject>>& enableDuring,
                   std::function<void()> duringFade) {
    if (image) color = image->color;
    // The body runs at least once, even if the image is already opaque. From alpha 0 it takes
    // about 19 steps of 0.05, one every 0.05 s, so roughly a second. Without an image the working
    // colour alone drives the loop, and the swap still happens.
    do {
        FadeStep(image.get(), color, 0.05f);
        co_await WaitForSeconds{0.05f};
    } while (color.a < 0.95f);
    // These come on before the callback, so they are already switched on when the swap runs.
    for (const Ref<GameObject>& obj : enableDuring)
        if (obj) obj->SetActive(true);
    duringFade();
    co_await WaitForSeconds{0.5f};
    // Read again so that the fall starts from the colour the image has now, including a change
    // made during the dark hold.
    if (image) color = image->color;
    do {
        FadeStep(image.get(), color, -0.05f);
        co_await WaitForSeconds{0.05f};
    } while (color.a > 0);
}

void SwapInModel(GameObject* model, platform::Animator* animator, platform::NavMeshAgent* agent, const Transform* spot,
                 WayPoint* first) {
    // The model is placed before it is sent off, so its walk starts from the spot. Without `first`
    // the teacher, hint panel and tray still go, but the model gets no destination.
    if (model && spot) PlaceAt(*model, agent, *spot);
    GameManager* hub = GameManager::Instance.get();
    if (hub && hub->neighbourController) hub->neighbourController->gameObject().SetActive(false);
    if (hub && hub->hintManager) hub->hintManager->HideHintPanel();
    if (HUD* hud = level_hub::Hud()) hud->ToggleInventoryTrayCanvas(false);
    if (!first) return;
    ApplyStartSettings(animator, agent, *first);
    SendTo(agent, *first);
}

}  // namespace cinematic_steps
