#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ComponentBase.h"

class SoundManager;
class TeaserAnimationController;
class TeaserAnimationEvents;
class TeaserModeUIController;
namespace platform {
struct RaycastHit;
}

/// Base of every teaser prop on the tray. A thrown prop waits for a tap on the teacher, which hands
/// it the tap's ray hit through ApplyObject; an instant prop plays its whole prank when its copy is
/// enabled. Either way the prop removes itself when it has played, and the helpers here reach the
/// scene's controller, the teacher's reactions, her voice and the prop stock.
class PropGenericReaction : public Behaviour {
    PL_COMPONENT(PropGenericReaction, Behaviour)
    PL_FIELDS(hitSource, throwItemClip, propHitOnFaceDialogue, propHitOnBodyDialogue, IsObjectHit, forceToHit,
              destroyTimeForFaceHit, destroyTimeForBodyHit, soundManager)
    PL_METHODS(DestroyObject)

    /// The prop's own impact or use sound.
    Ref<AudioSource> hitSource;
    /// The throw sound, through the shared sound manager.
    AudioClip throwItemClip;
    /// The teacher's lines for this prop on her face and on her body.
    std::vector<AudioClip> propHitOnFaceDialogue, propHitOnBodyDialogue;
    /// The prop has reached her, or has been used: it is applied at most once.
    bool IsObjectHit = false;
    /// The throw force factor.
    float forceToHit = 200;
    /// Seconds before the prop is removed after a face or body application. [Limit: >= 0]
    float destroyTimeForFaceHit = 2;
    float destroyTimeForBodyHit = 2;
    /// Found in the scene when the prop starts.
    Ref<SoundManager> soundManager;

    void Awake() override;
    void Start() override;

    /// Applies the prop to the tapped point. This one only stops the prop spinning on its tray spot.
    virtual void ApplyObject(const platform::RaycastHit& hit);
    /// The prop's own end. This one frees the tray (input, mark and selection) and removes the prop.
    virtual void DestroyObject();

    /// The tags of the teacher's parts a tap or a thrown prop can reach.
    static bool IsFaceOrBody(std::string_view tag) { return tag == "Face" || tag == "Body"; }
    static bool IsLeg(std::string_view tag) { return tag == "LeftLeg" || tag == "RightLeg"; }

protected:
    // --- the shared state of the teaser scene ---
    static void SetInputLock(bool locked);
    static void SetIdleCounter(int seconds);
    /// One use of the prop at `stockIndex`: the count goes down (it may go below 0), the tray refreshes
    /// and the counts are stored.
    void Spend(int stockIndex);
    /// The scene controller's removal of the selected prop: it clears the lock, the mark and the
    /// selection and destroys the selected copy. False when there is no controller.
    bool RemoveFromTray();
    /// This copy is the tray's current selection.
    bool IsTraySelection() const;
    /// The end of a prop: through the tray while it is still the selection, so the tray never holds
    /// a removed prop (nor another prop removed in its place); otherwise the lock is released (when
    /// `releaseLock`) and the prop goes.
    void EndProp(bool releaseLock);

    /// The start of an instant prank: the idle counter held off at `holdOff` (negative seconds), input
    /// locked, one of `stockIndex` spent.
    void BeginPrank(int holdOff, int stockIndex);

    // --- the teacher ---
    void PlayReaction(const std::string& bodyPart, int reactionIndex);
    /// A line through the scene's dialogue player.
    void Speak(const AudioClip& line, const char* what);
    /// A random line of `pool`; an empty pool says nothing, with a warning.
    void SpeakRandom(const std::vector<AudioClip>& pool, const char* what);
    /// The face pool for "Face", else the body pool.
    const std::vector<AudioClip>& PoolFor(std::string_view tag) const {
        return tag == "Face" ? propHitOnFaceDialogue : propHitOnBodyDialogue;
    }

    // --- the prop itself ---
    void PlayHitSource();
    void PlayThrowSound();
    /// Pushes the prop's body toward `aim` by (aim - position) x `factor`.
    void PushToward(const Vector3& aim, float factor);
    void SetFlying(bool on);
    /// The prop collider solid and its gravity on: it falls off her.
    void MakeSolid(bool gravity);
    void SetFloating(bool on);
    void SetSpinning(bool on);
    GameObject* FirstChild() const;

    TeaserModeUIController* Controller() const;
    TeaserAnimationController* Reactions() const;
    TeaserAnimationEvents* TeacherEvents() const;

private:
    mutable Ref<TeaserModeUIController> controller_;
    mutable Ref<TeaserAnimationController> reactions_;
    mutable Ref<TeaserAnimationEvents> events_;
};
