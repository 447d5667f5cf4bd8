/*
 * Sets a prop on a head it touches and drops it when the HUD raises its throw event. Touching a
 * head sets val to 1 and parents the prop; the throw acts just on props with that mark, frees them
 * and schedules their destruction. The listener on the shared event lives from OnEnable to
 * OnDisable.
 */
#include "player/legacy/PickObject.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Rigidbody.h"

PL_REGISTER(PickObject)

void PickObject::Start() {
    GameObject* hud = world().FindWithTag(Constant::TAG::HUD);
    mHud = hud ? hud->GetComponent<HUD>() : nullptr;
}

void PickObject::OnEnable() {
    // A listener already in place is kept, so one throw does not reach the prop twice.
    if (throwListener_) return;
    throwListener_ = HUD::ThrowObjectByForce.AddListener([self = Ref<PickObject>(this)] {
        if (self) self->ThrowObject();
    });
}

void PickObject::OnDisable() {
    if (throwListener_) HUD::ThrowObjectByForce.RemoveListener(throwListener_);
    // Zero marks no listener, which lets the next OnEnable add one again.
    throwListener_ = 0;
}

void PickObject::OnTriggerEnter(platform::Collider& other) {
    GameObject& head = other.gameObject();
    if (!head.CompareTag(Constant::TAG::HEAD)) return;
    val = 1;
    transform().SetParent(&head.transform(), true);
    transform().SetLocalRotation(head.transform().localRotation());
    // Comes after the parenting, so the prop follows the head from the position of the head's
    // first child.
    if (head.transform().childCount() > 0) transform().SetPosition(head.transform().GetChild(0)->position());
}

void PickObject::ThrowObject() {
    // The event is shared by the props, so one that has touched no head must ignore it.
    if (val != 1) return;
    // Leaves the head but keeps its place in the world, so the fall starts where the prop sat.
    transform().SetParent(nullptr, true);
    if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    if (auto* force = GetComponent<platform::ConstantForce>()) force->SetEnabled(true);
    if (auto* body = GetComponent<platform::Rigidbody>()) body->SetUseGravity(true);
    Invoke("DisableObject", 2);
}

void PickObject::DisableObject() { world().Destroy(&gameObject()); }
