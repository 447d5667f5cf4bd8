#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "teaser/props/PropGenericReaction.h"

/// The boom box (stock index 6): she dances one of three dances to its music for 12 s; the third
/// brings the camera in close, and the camera goes back when the prop ends.
class BoomBoxAction : public PropGenericReaction {
    PL_COMPONENT(BoomBoxAction, PropGenericReaction)
    PL_FIELDS(DanceMusics)

    static constexpr int kStockIndex = 6;
    /// The reaction of dance 1; dances 2 and 3 follow it.
    static constexpr int kFirstDanceReaction = 8;
    static constexpr int kHoldOff = -30;
    static constexpr float kDanceSeconds = 12.0f;
    /// The camera's local depth during the third dance, and its normal one.
    static constexpr float kCloseCameraDepth = -3.02f;
    static constexpr float kNormalCameraDepth = -1.62f;
    static constexpr float kCameraSeconds = 0.5f;

    /// The music by dance number; entries 1 to 3 are played.
    std::vector<AudioClip> DanceMusics;

    /// Draws a dance from 1 to 3 and starts it.
    void OnEnable() override;
    void ApplyObject(const platform::RaycastHit&) override {}
    /// Dance `DanceIndex` (1 to 3) with its music.
    void StartDance(int DanceIndex);
    /// The camera back to its normal depth, then the shared end.
    void DestroyObject() override;

private:
    void MoveCameraToDepth(float depth);
};
