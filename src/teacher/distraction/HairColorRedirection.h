#pragma once

#include "teacher/distraction/RedirectToMe.h"

/// A distraction point that hides the teacher's picture-in-picture camera while it draws her
/// and shows it again on her arrival.
class HairColorRedirection : public RedirectToMe {
    PL_COMPONENT(HairColorRedirection, RedirectToMe)

    void OnEnable() override;
    void ActionOnReach() override;

private:
    void ShowPictureInPicture(bool on);
};
