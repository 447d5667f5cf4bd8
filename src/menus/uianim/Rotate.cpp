/*
 * Scales the turn by frame time, keeping its rate independent of frame rate.
 */
#include "menus/uianim/Rotate.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(Rotate)

void Rotate::Update() { transform().Rotate(rotateAngle * Time::deltaTime() * speed); }
