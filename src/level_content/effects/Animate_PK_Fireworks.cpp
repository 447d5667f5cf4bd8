/*
 * Accumulates elapsed seconds and writes the sum as the material's horizontal texture offset each
 * frame.
 */
#include "level_content/effects/Animate_PK_Fireworks.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(Animate_PK_Fireworks)

void Animate_PK_Fireworks::Update() {
    newVal += platform::Time::deltaTime();
    if (materialForAnimating) materialForAnimating.SetTextureOffset("_baseTex", {newVal, 0});
}
