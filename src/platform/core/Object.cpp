/*
 * Each object allocates one slot that its handles share, and clears the pointer in it on
 * destruction.
 */
#include "platform/core/Object.h"

namespace platform {
namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : slot_(std::make_shared<detail::HandleSlot>()), instanceId_(g_nextInstanceId++) {
    slot_->target = this;
}

Object::~Object() { slot_->target = nullptr; }

}  // namespace platform
