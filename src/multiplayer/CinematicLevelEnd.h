#pragma once

#include "platform/ComponentBase.h"

class MultiplayerUIController;
class GameManagerMultiplayer;
class ControlsAdapter;
class Controller3DExampleMultiplayer;
class CameraFollowExampleMultiplayer;

/// The short camera scene of a catch in an online match, played each time its object is
/// switched on: the thief's client watches the teacher attack through the intruder camera and
/// then loses; the teacher's client watches the thief vanish and then wins.
class CinematicLevelEnd : public Behaviour {
    PL_COMPONENT(CinematicLevelEnd, Behaviour)
    PL_FIELDS(myCam, player, neighbour, mGameManagerMultiplayer, mMultiplayerUIController, mControls)

    /// The local follow camera.
    Ref<CameraFollowExampleMultiplayer> myCam;
    /// Not used.
    Ref<Controller3DExampleMultiplayer> player, neighbour;
    /// Not used.
    Ref<GameManagerMultiplayer> mGameManagerMultiplayer;
    Ref<MultiplayerUIController> mMultiplayerUIController;
    /// Not used.
    Ref<ControlsAdapter> mControls;

    void OnEnable() override;

private:
    Routine CaughtScene();
    Routine ThiefCaught();
    Routine TeacherCaught();
    void ShowFollowCamera(bool on);
};
