/*
 * Registers the sky component and stores its hour, held within 0 to 24.
 */
#include "platform/render/ProceduralSky.h"

#include <cmath>

#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(ProceduralSky)

void ProceduralSky::SetTimeOfDay(float hours) {
    if (std::isnan(hours)) return;
    timeOfDay_ = Mathf::Clamp(hours, 0.0f, 24.0f);
}

}  // namespace platform
