/*
 * Flips a referenced camera object between active and inactive per call.
 */
#include "level_content/devtest/EnvironmentTest.h"

#include "platform/core/Register.h"

PL_REGISTER(EnvironmentTest)

void EnvironmentTest::EnableDisableCam() {
    if (secondaryCam) secondaryCam->SetActive(!secondaryCam->activeSelf());
}
