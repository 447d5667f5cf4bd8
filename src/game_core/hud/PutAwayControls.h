#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/ComponentBase.h"

class HUD;
namespace platform {
class Canvas;
}  // namespace platform

/// The level's controls that a panel stopping time takes out of the pupil's reach while it
/// stands over the level: the HUD's item buttons, the energy bar, the tray, the joystick, the
/// look pad and the level's own on-screen buttons beside the HUD (a hide spot's, the older
/// interactables'), so that only the pause button stays beside the panel. What showed is noted,
/// so that the panel's closing gives back just that.
class PutAwayControls {
public:
    PutAwayControls() = default;
    // A copy is a fresh one: what stands put away is the original's to give back.
    PutAwayControls(const PutAwayControls&) {}
    PutAwayControls& operator=(const PutAwayControls&) { return *this; }
    ~PutAwayControls() { std::erase(open_, this); }

    /// Notes and hides them, all but those inside `panel`, and keeps them out of reach on
    /// `runner`'s frames until GiveBack; nothing while they are already put away.
    void PutAway(HUD& hud, Behaviour& runner, const GameObject* panel);
    /// Shows again, as it was, what PutAway hid; nothing when nothing is put away.
    void GiveBack();
    bool away() const { return away_; }
    /// `object` lies in the panel of one that stands put away now (its own answer, which the
    /// level leaves pressable).
    static bool InOpenPanel(const GameObject& object);
    /// The level puts these away while panels stand with controls put away (her catch, the
    /// level's end): each such panel takes them as away, so that its closing does not give them
    /// back. Called through `HudSnapshot::PutAwayUnderOpenNotes`.
    static void PutAwayUnderOpenPanels(std::initializer_list<GameObject*> objects, const platform::Canvas* tray);

private:
    /// At the end of each frame while the panel stands, after the back-key watchers: what came
    /// back meanwhile (a panel beneath it closing) is put away again and waits for the panel's
    /// closing, which shows it.
    Routine KeepAway();

    std::vector<std::pair<Ref<GameObject>, bool>> objects_;
    std::vector<std::pair<Ref<platform::Canvas>, bool>> canvases_;
    bool away_ = false;
    const GameObject* panel_ = nullptr;
    /// Those that stand put away now.
    inline static std::vector<PutAwayControls*> open_;
};
