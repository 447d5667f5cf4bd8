#pragma once

#include "platform/ComponentBase.h"

class MultiplayerUIController;
namespace platform {
class Text;
}

/// The one-shot hint at the start of a match screen: a second in, the pointing hand moves to
/// the sit button and the line says what it does.
class MultiplayerStartTutorial : public Behaviour {
    PL_COMPONENT(MultiplayerStartTutorial, Behaviour)
    PL_FIELDS(Hand, Hand2, Tutorialtext, mUIController)

    /// The first hand, hidden after a second, and the one shown then.
    Ref<GameObject> Hand, Hand2;
    Ref<platform::Text> Tutorialtext;
    /// The match screens; the hint itself does not use them.
    Ref<MultiplayerUIController> mUIController;

    void Start() override;

private:
    Routine ShowSitHint();
};
