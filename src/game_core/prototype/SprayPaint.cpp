/*
 * Registers the spray paint and supplies the check that reports one authored with
 * showLevelComplete on.
 */
#include "game_core/prototype/SprayPaint.h"

#include "platform/core/Register.h"
#include "platform/core/Validate.h"

PL_REGISTER(SprayPaint)

void SprayPaint::CheckAuthoredValues(const platform::Component& component,
                                     std::vector<platform::RuleFinding>& findings) {
    // The cast is unchecked, so the caller must pass a SprayPaint.
    if (static_cast<const SprayPaint&>(component).showLevelComplete)
        findings.push_back({"SprayPaint.showLevelComplete",
                            "a spray paint finds no level hub, so its win would never come: leave it off"});
}
