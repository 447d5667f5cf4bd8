#include "TestComponents.h"

#include "platform/core/Register.h"

PL_REGISTER(Recorder)
PL_REGISTER(Quiet)
PL_REGISTER(Early)
PL_REGISTER(LateRecorder)
PL_REGISTER(SpawnOnStart)
PL_REGISTER(PhaseProbe)
PL_REGISTER(QuitOnUpdate)

void RegisterTestComponents() {
    platform::RegisterTypes<Recorder, Quiet, Early, LateRecorder, SpawnOnStart, PhaseProbe, QuitOnUpdate>();
    // Wakes and starts before the others in the same batch.
    platform::SetExecutionOrder<Early>(-100);
}
