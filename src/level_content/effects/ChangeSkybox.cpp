/*
 * Replaces the scene-wide skybox once, when the component starts.
 */
#include "level_content/effects/ChangeSkybox.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/Display.h"

PL_REGISTER(ChangeSkybox)

void ChangeSkybox::Start() { platform::RenderSettings::SetSkybox(eveningSkybox); }
