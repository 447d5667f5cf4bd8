/*
 * Keeps the count in one function-local static, shared by the whole process and starting at 0.
 */
#include "platform/core/QualitySettings.h"

namespace platform {
namespace {
int& VSyncCountSlot() {
    static int count = 0;
    return count;
}
}  // namespace

int QualitySettings::vSyncCount() { return VSyncCountSlot(); }
void QualitySettings::SetVSyncCount(int count) { VSyncCountSlot() = count; }
void QualitySettings::Reset() { VSyncCountSlot() = 0; }

}  // namespace platform
