#pragma once

#include <vector>

#include "platform/ComponentBase.h"

/// The lab: on the player's first entry in a run of the game it lays out the cover, gloves,
/// mask and three cards in three different random slots, and briefly shows it through its
/// camera (its first child). Later plays of the level in the same run start laid out.
class LabObjects : public Behaviour {
    PL_COMPONENT(LabObjects, Behaviour)
    PL_FIELDS(Cover, gloves, mask, card1, card2, card3, cardPos, pos1, pos2, pos3)
    PL_METHODS(LabObjectsEnable, EnableCamera, DisableCamera)

    Ref<GameObject> Cover, gloves, mask;
    Ref<GameObject> card1, card2, card3;
    /// The card slots; the first five are used.
    std::vector<Ref<GameObject>> cardPos;
    /// The chosen slots, 1-based.
    int pos1 = 0, pos2 = 0, pos3 = 0;
    inline static bool oneCheck = false;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    void LabObjectsEnable();
    void EnableCamera();
    void DisableCamera();

    static constexpr int kSlots = 5;
};
