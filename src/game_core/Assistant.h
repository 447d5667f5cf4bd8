#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Text.h"

/// The intro briefing on the HUD's briefing object, with the skip of the teacher's intro cutaway.
class Assistant : public Behaviour {
    PL_COMPONENT(Assistant, Behaviour)
    PL_FIELDS(instruction, Panel, skipBtn, skipCinematicWaitTime)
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

private:
    /// The running level's sentence of the current episode; null when the episode has no table
    /// or the level has no sentence.
    static const std::string* LevelSentence();
};

/// The briefing sentences, one table per episode; sentence n - 1 belongs to level n.
class AssistantText {
public:
    /// The platform's line separator, as some sentences hold it.
    static inline const std::string LineBreak = "\n";

    static const std::vector<std::string>& InstructionEp1();
    static const std::vector<std::string>& InstructionEp2();
    static const std::vector<std::string>& InstructionEp3();
    static const std::vector<std::string>& InstructionEp4();
    /// The table of episode `episode`, or null for an episode outside 1 to 4.
    static const std::vector<std::string>* ForEpisode(int episode);
};
