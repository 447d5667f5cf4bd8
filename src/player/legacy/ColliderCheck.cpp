/*
 * Logs the name of the object in each collision; a collision that carries no object is passed
 * over.
 */
#include "player/legacy/ColliderCheck.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Physics.h"

PL_REGISTER(ColliderCheck)

void ColliderCheck::OnCollisionEnter(const platform::Collision& collision) {
    if (collision.gameObject) platform::Log::Debug(collision.gameObject->name());
}
