#pragma once

// Steps the cinematic movers and the level-end directors share: a chain point's set-off and
// arrival settings applied to a cinematic model, its line, its level end and its timed lists.

#include <functional>
#include <vector>

#include "platform/ComponentBase.h"

class WayPoint;
namespace platform {
class Animator;
class Image;
class LipSync;
class NavMeshAgent;
}

namespace cinematic_steps {

/// The point's set-off settings on the model: playback speed, "State" and agent speed.
void ApplyStartSettings(platform::Animator* animator, platform::NavMeshAgent* agent, const WayPoint& point);
/// The point's arrival settings on the model.
void ApplyReachSettings(platform::Animator* animator, platform::NavMeshAgent* agent, const WayPoint& point);
/// Sends the model to the point and switches the point on (a later chain point waits switched off).
void SendTo(platform::NavMeshAgent* agent, WayPoint& point);
/// Places `model` at `spot`'s position and rotation with the agent switched off around the
/// move, so it is not taken for a walk, and on again after it.
void PlaceAt(GameObject& model, platform::NavMeshAgent* agent, const Transform& spot);
/// Waits `delay`, then speaks `line` through `lipSync` unless it already holds that clip, with
/// the house's sound lowered for the line's length by routines of `speaker`.
Routine SpeakLine(Ref<Behaviour> speaker, Ref<platform::LipSync> lipSync, AudioClip line, float delay);
/// True when the point wins the level (a win wins over a failure); it then asks for the
/// full-screen reaction. The mover schedules its "LevelComplete" itself.
bool MarkWin(WayPoint& point);
/// A failing point's failure after its delay, as a routine of `mover`.
void FailIfAsked(Behaviour& mover, const WayPoint& point);
/// Waits `time`, then switches `obj` on or off.
Routine SwitchAfter(Ref<GameObject> obj, float time, bool enableStatus);
/// One timed switch per entry, each with the delay of the object's first position, run on `runner`.
void SwitchTimed(Behaviour& runner, const std::vector<Ref<GameObject>>& objects, const std::vector<float>& times,
                 bool on);

/// One step of a director's fade: `delta` added to the working colour's alpha, written to the
/// image when there is one.
void FadeStep(platform::Image* image, Color& color, float delta);
/// A director's fade: the image rises to opaque, `enableDuring` comes on and `duringFade` runs,
/// and after 0.5 s the image falls clear again. `color` is the director's working colour; the
/// routine runs on the director, so it never outlives the references.
Routine FadeAround(Ref<platform::Image> image, Color& color, const std::vector<Ref<GameObject>>& enableDuring,
                   std::function<void()> duringFade);
/// The first point's set-off lists and line, run by the cinematic model's `mover` on `runner`.
template <class Mover, class Point>
void StartNavStartSteps(Behaviour& runner, Mover& mover, const Point& first) {
    for (std::size_t i = 0; i < first.objectsToEnableOnNavStart.size(); ++i)
        runner.StartCoroutine(mover.ObjectManipulation(
            first.objectsToEnableOnNavStart[i],
            Point::DelayOf(first.objectsToEnableOnNavStart, first.timeForEnableObjectsOnNavStart, i), true));
    for (std::size_t i = 0; i < first.objectsToDisableOnNavStart.size(); ++i)
        runner.StartCoroutine(mover.ObjectManipulation(
            first.objectsToDisableOnNavStart[i],
            Point::DelayOf(first.objectsToDisableOnNavStart, first.timeForDisableObjectsOnNavStart, i), false));
    if (!first.startDialogue.empty())
        runner.StartCoroutine(
            mover.PlayDialogueWithWait(first.startDialogue, first.waitToPlayStartDialogue, first.isStartDialogueInLoop));
}
/// The swap behind the fade: the model placed at `spot`, the gameplay teacher switched off, the
/// hint panel and the tray away, and the model sent to `first` with its set-off settings.
void SwapInModel(GameObject* model, platform::Animator* animator, platform::NavMeshAgent* agent, const Transform* spot,
                 WayPoint* first);

}  // namespace cinematic_steps
