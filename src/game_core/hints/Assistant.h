#pragma once

#include <string>

#include "platform/ComponentBase.h"

class WayPointMovement;
namespace platform {
class Text;
}  // namespace platform

/// The intro briefing on the HUD's briefing object, with the skip of the teacher's intro cutaway.
class Assistant : public Behaviour {
    PL_COMPONENT(Assistant, Behaviour)
    PL_FIELDS(instruction, Panel, skipBtn, skipCinematicWaitTime, CineCam)
    PL_METHODS(CheckCinematicSkipButtonStatus, EnableDisableSkipCinematicButton, SkipCinematic, ShowAssistant,
               showPanel)

    /// The label of the briefing sentence.
    Ref<platform::Text> instruction;
    /// The briefing panel.
    Ref<GameObject> Panel;
    /// The skip button of the teacher's intro cutaway.
    Ref<GameObject> skipBtn;
    /// Seconds after the briefing starts before the skip button is decided; the level builder
    /// copies it from the level. [Limit: >= 0]
    float skipCinematicWaitTime = 2;
    /// The mover of a level's own intro camera, if the level has one. Once its cinematic has
    /// ended, the HUD items and the joystick come back and the briefing and that camera go.
    Ref<WayPointMovement> CineCam;

    /// Shows the skip button from the second play of a level that allows skipping, hides it
    /// otherwise; the tutorial level 1 keeps the button as authored.
    void CheckCinematicSkipButtonStatus();
    void EnableDisableSkipCinematicButton(bool b);
    /// Ends the intro cutaway at once: the level's timed objects take their final state.
    void SkipCinematic();
    /// Shows the panel with the level's sentence; nothing for an episode without a table.
    void ShowAssistant();
    void showPanel();
    /// Types the level's sentence into `instruction`, a character every 0.05 s.
    Routine showTextTypewriter();

    void Start() override;
    /// Hands the screen back once the intro camera's cinematic has ended.
    void Update() override;

private:
    /// The hand-back after the intro camera's cinematic has run.
    bool cinematicHandedBack_ = false;
    /// The running level's sentence of the current episode; null when the episode has no table
    /// or the level has no sentence.
    static const std::string* LevelSentence();
};
