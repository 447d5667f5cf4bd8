/*
 * Fits a layout to the screen's shape by setting x scales once, when the object starts. The object
 * itself is stretched by the screen's ratio over the authored one, and its three optional
 * transforms are divided by that factor.
 */
#include "menus/uianim/ScaleToFit.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/Display.h"

PL_REGISTER(ScaleToFit)

void ScaleToFit::Start() { SetScale(); }

void ScaleToFit::SetScale() {
    const int h = platform::Screen::height();
    if (h <= 0) return;
    currentRatio = static_cast<float>(platform::Screen::width()) / static_cast<float>(h);
    // On a 1920 by 1080 screen this is 1.778 / 1.333 = 1.333, so the side bar gets an x scale of
    // 0.75.
    const float r = currentRatio / refRatio;
    if (r <= 0) return;
    transform().SetLocalScale({r, 1, 1});
    if (sideBar) sideBar->SetLocalScale({1 / r, 1, 1});
    if (characterTransform) characterTransform->SetLocalScale({205.2506f / r, 205.2506f, 205.2506f});
    if (characterTransform2) characterTransform2->SetLocalScale({347.288f / r, 347.288f, 347.288f});
}
