#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/ComponentBase.h"

namespace platform {
class Button;
}  // namespace platform

/// What the level shows and lets the pupil do, noted when a screen or a panel opens over the
/// level, so that its close gives back exactly that: the controls the level had put away (her
/// cutaway, a catch, an overlay, a tutorial step, a panel beneath) stay away, and those it
/// showed come back. A note holds only what its taker asked for: the pause, which freezes the
/// level, notes everything under the HUD; a panel under which time runs notes only what it
/// puts away itself, so what the level changes under it stands.
class HudSnapshot {
public:
    HudSnapshot() = default;
    HudSnapshot(const HudSnapshot&) = delete;
    HudSnapshot& operator=(const HudSnapshot&) = delete;
    ~HudSnapshot() {
        LeaveTimeNotes();
        std::erase(open_, this);
    }

    /// Every object under the HUD but `except` (the screen taking the note, with its panel),
    /// every canvas under the HUD, and the energy panel.
    void NoteAllUnderHud(const GameObject* except = nullptr);
    /// One object, as shown or not now; a null object is skipped, one noted before is kept.
    void NoteObject(GameObject* object);
    /// The on-screen joystick and the look pad, as the HUD holds them.
    void NoteMovementControls();
    /// The tray canvas's drawing.
    void NoteTrayCanvas();
    /// The pupil's walking, his look and the hub's input flag. A taker that stops him itself
    /// (`stopsHim`) gives him back through the player's own resume, which brings back his speeds
    /// with his walk; the pause, which only freezes time, gives back the flags alone.
    void NoteFreedom(bool stopsHim);
    /// The level's own buttons beside the HUD (the older interactables', a hide spot's: those
    /// under the level and the pupil), as pressable now, and greys them: they still show and
    /// hide as their volumes say, so that the give-back brings back their pressing alone. The
    /// answer of a panel standing over the level (a hide spot's, which stops time) is left to it.
    void PutAwayLevelButtons();
    /// The global time scale. Notes of the time nest: a panel that closes while one opened after
    /// it is still open leaves the time to that one and hands it the time it would give back.
    void NoteTimeScale();
    /// A panel that stops time as it shows: notes the time it found, unless `panel` shows already
    /// (opened again while open), and stops it. Its notes nest with the others', so a panel
    /// beneath it closing leaves time stopped until this one closes.
    void StopTimeFor(const GameObject* panel);
    /// That panel's close: gives back the time it found (to a panel opened over it that still
    /// holds the time), or 1 when nothing was noted; then forgets the note.
    void RestartTime();

    /// The level puts these controls away and stops the pupil while notes stand open (her catch
    /// under the pause, which time may not freeze in the frame it opens): each open note takes
    /// them as put away, so that no close gives them back before the level does.
    static void PutAwayUnderOpenNotes(std::initializer_list<GameObject*> objects, bool trayCanvas);
    /// The same for a hold that ends by itself while a note taken before it may still stand (a
    /// level overlay over the stock tray): each open note also remembers what `holder` turned
    /// away in it, so that the hold's own end (`GiveBackUnderOpenNotes`) turns just that back.
    static void PutAwayUnderOpenNotes(const void* holder, std::initializer_list<GameObject*> objects, bool trayCanvas);
    /// `holder` has given back what it put away: each note still open takes again as shown and
    /// free what the hold turned away in it, so that its close gives that back too.
    static void GiveBackUnderOpenNotes(const void* holder);

    /// Something has been noted since the last give-back or drop.
    bool taken() const { return taken_; }

    /// Gives back everything noted; the note stands until dropped (its time is given once).
    void GiveBack();
    /// Forgets the note.
    void Drop();

private:
    void LeaveTimeNotes();
    void Open();
    /// What a hold turned away in this note: an object's or a canvas's entry (by its index), or
    /// a flag of his freedom.
    enum class Part { Object, Canvas, Walks, Looks, Input };
    struct Turned {
        const void* holder;
        Part part;
        std::size_t index;
    };
    /// The notes taken and not dropped.
    inline static std::vector<HudSnapshot*> open_;
    /// The notes of the time scale of the panels open now, in the order they opened.
    inline static std::vector<HudSnapshot*> timeNotes_;
    bool taken_ = false;
    std::vector<std::pair<Ref<GameObject>, bool>> objects_;
    std::vector<std::pair<Ref<Behaviour>, bool>> canvases_;
    std::vector<std::pair<Ref<platform::Button>, bool>> buttons_;
    bool freedom_ = false, resumes_ = false, walks_ = true, looks_ = true, inputAllowed_ = true;
    bool timeScale_ = false;
    float timeScaleValue_ = 1;
    std::vector<Turned> turned_;
};
