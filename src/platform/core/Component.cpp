/*
 * Answers a component's queries by forwarding them to its game object; `gameObject_` starts null,
 * so they may be called only after it has been set.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"

namespace platform {

PL_REGISTER(Component)

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

}  // namespace platform
