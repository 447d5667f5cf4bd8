#pragma once

// The steps the thrown-item reactions share: the teacher's line with the ambience ducked on the
// HUD, her turn toward the pupil, the hit sound and the item's removal. What outlives the item
// (the ducking, the layer-weight change, the hit sound) runs on objects that stay.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/ComponentBase.h"
#include "teacher/TeacherEnums.h"

class ItemHitReaction;

namespace item_hit_steps {

/// A uniform draw from `list`, or null with a warning naming `who`, its item and `what` when the
/// list is empty: a short authored list is a content fault, not a reason to stop.
template <typename T>
const T* Draw(const std::vector<T>& list, const GameObject& item, std::string_view who, std::string_view what);
void WarnEmpty(const GameObject& item, std::string_view who, std::string_view what);

/// Puts `clip` on the teacher's lip-sync and plays it, then lowers the ambience at once and
/// raises it after the clip's length, both as routines of the HUD.
void SpeakWithAmbienceDucked(const AudioClip& clip);
/// Moves her facing toward the flat direction to the pupil by `fraction` of the remaining angle.
void TurnTeacherTowardPlayer(float fraction);
/// The weight of her face layer set on the next frame, as a routine of her animation driver.
void SetFaceLayerWeightNextFrame(float weight);
/// Marks the hit, plays the hit sound so that it outlasts the item, and removes the item now.
void UseUp(ItemHitReaction& reaction);

}  // namespace item_hit_steps

#include "platform/core/Random.h"

namespace item_hit_steps {
template <typename T>
const T* Draw(const std::vector<T>& list, const GameObject& item, std::string_view who, std::string_view what) {
    if (list.empty()) {
        WarnEmpty(item, who, what);
        return nullptr;
    }
    return &list[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace item_hit_steps

namespace item_hit_steps {

/// The resume times of a reaction that stops her, by the part the item struck.
struct StopTimes {
    float face = 0;
    float body = 0;
};

/// The reaction of an item that stops her: on a "Face" or "Body" contact, her pending routine
/// calls are cancelled and she stands for that part's time, turned toward the pupil by
/// `turnFraction` of the frame time, with a line and a pose drawn from the part's lists; the item
/// is used up. Any other tag does nothing. `who` names the reaction in warnings.
void StopHerAndReact(ItemHitReaction& reaction, const platform::Collider& other, StopTimes times, float turnFraction,
                     std::string_view who);

}  // namespace item_hit_steps
