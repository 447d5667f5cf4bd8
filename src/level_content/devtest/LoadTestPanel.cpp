/*
 * Instantiates the panel's template on request, skipping an empty path.
 */
#include "level_content/devtest/LoadTestPanel.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(LoadTestPanel)

void LoadTestPanel::InstantaitePanel() {
    if (!panel.path.empty()) world().Instantiate(panel.path);
}
