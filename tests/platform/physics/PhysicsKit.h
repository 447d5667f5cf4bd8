#pragma once

// A small world for physics tests: shapes made in one line, and a component that writes every
// trigger and contact event its object hears to one shared list.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace physics_kit {

/// Writes "Self Event Other" lines, stays included, and can run a reaction on an enter.
class ContactLog : public platform::Behaviour {
    PL_COMPONENT(ContactLog, platform::Behaviour)

    static std::vector<std::string>& Lines();
    std::function<void(platform::Collider&)> onEnter;
    platform::Collision lastCollision;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override { Write("TriggerStay", other); }
    void OnTriggerExit(platform::Collider& other) override { Write("TriggerExit", other); }
    void OnCollisionEnter(const platform::Collision& c) override;
    void OnCollisionStay(const platform::Collision& c) override;
    void OnCollisionExit(const platform::Collision& c) override;

private:
    void Write(const std::string& event, platform::Collider& other);
};

/// A world stepped one physics step per frame, with shape makers.
class PhysicsTest : public ::testing::Test {
protected:
    testing_support::TestWorld w;

    void SetUp() override { ContactLog::Lines().clear(); }

    platform::PhysicsWorld& physics() { return w->GetOrAddSystem<platform::PhysicsWorld>(); }
    std::vector<std::string>& Log() { return ContactLog::Lines(); }
    /// The lines of the log that mention `event`.
    std::vector<std::string> Only(const std::string& event) const;
    void Steps(int n = 1) { w.Frame(n); }
    /// Starts over with an empty world, for each case of a table.
    void ResetWorld();

    /// An object at `position` that logs what it hears.
    platform::GameObject* Object(const std::string& name, const platform::Vector3& position,
                                 platform::Transform* parent = nullptr);
    platform::GameObject* Box(const std::string& name, const platform::Vector3& position,
                              const platform::Vector3& size = platform::Vector3(1.0f), bool trigger = false);
    platform::GameObject* Ball(const std::string& name, const platform::Vector3& position, float radius = 0.5f,
                               bool trigger = false);
    /// A wide slab whose top face is at height `top`.
    platform::GameObject* Floor(float top = 0.0f, const std::string& name = "Floor");
};

}  // namespace physics_kit
