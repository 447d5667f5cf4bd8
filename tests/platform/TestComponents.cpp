#include "TestComponents.h"

#include "platform/core/Register.h"

PL_REGISTER(Recorder)
PL_REGISTER(Quiet)
PL_REGISTER_ORDERED(Early, -100)
PL_REGISTER(LateRecorder)
PL_REGISTER(SpawnOnStart)
PL_REGISTER(PhaseProbe)
