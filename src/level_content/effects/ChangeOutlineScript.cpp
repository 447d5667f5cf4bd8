/*
 * Feeds a steadily growing phase through a triangle wave and writes the result to the material's
 * outline each frame.
 */
#include "level_content/effects/ChangeOutlineScript.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/Renderer.h"

PL_REGISTER(ChangeOutlineScript)

float ChangeOutlineScript::PingPong(float t, float length) {
    // Also keeps fmod from dividing by zero.
    if (!(length > 0)) return 0;
    const float cycle = std::fmod(std::fabs(t), 2 * length);
    // With length 0.1, t = 0.15 lies on the way back and gives 0.2 - 0.15 = 0.05.
    return cycle <= length ? cycle : 2 * length - cycle;
}

void ChangeOutlineScript::Update() {
    if (!shouldAnimate) return;
    magnitude += platform::Time::deltaTime() * speed;
    auto* renderer = GetComponent<platform::Renderer>();
    if (!renderer) return;
    platform::Material m = renderer->material();
    if (m) m.SetFloat("_Outline", PingPong(magnitude, limit));
}
