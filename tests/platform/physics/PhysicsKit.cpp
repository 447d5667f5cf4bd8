/*
 * Turns physics callbacks into lines of text that a test can compare. Every ContactLog appends to
 * one static list, so the order of the lines is the order in which the callbacks ran across all
 * objects. The shape makers go through Object, which attaches the log before the collider is
 * added.
 */
#include <gtest/gtest.h>

#include "PhysicsKit.h"

#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace physics_kit {

PL_REGISTER(ContactLog)

std::vector<std::string>& ContactLog::Lines() {
    static std::vector<std::string> lines;
    return lines;
}

void ContactLog::Write(const std::string& event, Collider& other) {
    Lines().push_back(name() + " " + event + " " + other.name());
}

void ContactLog::OnTriggerEnter(Collider& other) {
    Write("TriggerEnter", other);
    // The line is written before the reaction runs, so events the reaction causes come later in
    // the log than the enter itself.
    if (onEnter) onEnter(other);
}

void ContactLog::OnCollisionEnter(const Collision& c) {
    lastCollision = c;
    Write("CollisionEnter", *c.collider);
}

void ContactLog::OnCollisionStay(const Collision& c) {
    lastCollision = c;
    Write("CollisionStay", *c.collider);
}

void ContactLog::OnCollisionExit(const Collision& c) {
    lastCollision = c;
    Write("CollisionExit", *c.collider);
}

std::vector<std::string> PhysicsTest::Only(const std::string& event) const {
    std::vector<std::string> out;
    // The spaces on both sides tie the match to the event word, so an object name that merely
    // contains it is not picked up.
    for (const std::string& line : ContactLog::Lines())
        if (line.find(" " + event + " ") != std::string::npos) out.push_back(line);
    return out;
}

void PhysicsTest::ResetWorld() {
    // The old world is gone before the new one is made, and the log is cleared last, so anything
    // written during teardown is dropped too.
    w.world.reset();
    w.world = std::make_unique<World>(w.content);
    ContactLog::Lines().clear();
}

GameObject* PhysicsTest::Object(const std::string& name, const Vector3& position, Transform* parent) {
    GameObject* go = w->CreateGameObject(name, parent);
    go->transform().SetPosition(position);
    go->AddComponent<ContactLog>();
    return go;
}

GameObject* PhysicsTest::Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger) {
    GameObject* go = Object(name, position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

GameObject* PhysicsTest::Ball(const std::string& name, const Vector3& position, float radius, bool trigger) {
    GameObject* go = Object(name, position);
    auto* ball = go->AddComponent<SphereCollider>();
    ball->SetRadius(radius);
    ball->SetIsTrigger(trigger);
    return go;
}

GameObject* PhysicsTest::Floor(float top, const std::string& name) {
    // The slab is 1 thick, so its centre lies 0.5 below the top: a top of 0 gives a centre at y
    // -0.5.
    return Box(name, Vector3(0, top - 0.5f, 0), Vector3(40, 1, 40));
}

}  // namespace physics_kit
