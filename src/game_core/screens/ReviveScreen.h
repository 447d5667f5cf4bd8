#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"

class MediationHandler;
namespace platform {
class Image;
}

/// The revive screen, a copy the HUD creates 4 s after the teacher's catch. Within a countdown
/// of about 5 s the player escapes for free: the teacher goes to the respawn point farther from
/// him and resumes. When the countdown runs out the level fails.
class ReviveScreen : public Behaviour {
    PL_COMPONENT(ReviveScreen, Behaviour)
    PL_FIELDS(pointForEnemyRespawn, pointForEnemyRespawn2, freeEscape, reviveFiller, reviveFiller2, caughtSprite,
              caughtImage, caughtImageRad, mediationHandler)
    PL_METHODS(Revive, ContinueLevelFail)

    /// Taken from the HUD when enabled: the teacher's two respawn points for an escape.
    Ref<GameObject> pointForEnemyRespawn, pointForEnemyRespawn2;
    /// The escape button; it runs Revive.
    Ref<GameObject> freeEscape;
    /// The two radial fills that show the countdown.
    Ref<platform::Image> reviveFiller, reviveFiller2;
    /// One caught picture per character.
    std::vector<platform::Sprite> caughtSprite;
    Ref<platform::Image> caughtImage, caughtImageRad;
    /// The ad interface, found when the screen starts; none in a build without ads.
    Ref<MediationHandler> mediationHandler;

    /// Each step of the countdown lowers both fills by this much.
    static constexpr float kFillStep = 0.01f;
    static constexpr float kFirstWait = 0.1f;
    static constexpr float kStepWait = 0.05f;

    /// The escape: puts the teacher at the farther respawn point, gives the player his controls
    /// back and resumes her routine; the screen is destroyed.
    void Revive();
    /// Time is up: the level fails.
    void ContinueLevelFail();
    /// Of two points, the one farther from `from`; a tie picks the second.
    static GameObject* FartherPoint(const Vector3& from, GameObject* first, GameObject* second);

    void Start() override;
    void OnEnable() override;

private:
    Routine Countdown();
    /// The fill when the screen has no filler image to read it from.
    float fill_ = 1;
};
