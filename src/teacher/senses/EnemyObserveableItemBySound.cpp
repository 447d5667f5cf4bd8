/*
 * Ringing lasts as long as the object is active: enabling it widens the sphere trigger and
 * schedules its own switch-off. Lowering the radius cancels that timer, so the object then stays
 * active until something else disables it.
 */
#include "teacher/senses/EnemyObserveableItemBySound.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/SphereCollider.h"

namespace Pranklore_5 {

PL_REGISTER(EnemyObserveableItemBySound)

platform::SphereCollider* EnemyObserveableItemBySound::Sphere() const {
    return GetComponent<platform::SphereCollider>();
}

void EnemyObserveableItemBySound::OnEnable() {
    if (platform::SphereCollider* sphere = Sphere()) sphere->SetRadius(static_cast<float>(rangeOfSound));
    // A switch-off still pending from an earlier ring would cut this one short.
    CancelInvoke("DisableMe");
    Invoke("DisableMe", static_cast<float>(timeForSoundRinging));
}

void EnemyObserveableItemBySound::LowerColliderRadius() {
    if (platform::SphereCollider* sphere = Sphere()) sphere->SetRadius(1.0f);
    // Otherwise the object could go inactive while she is still walking to it.
    CancelInvoke("DisableMe");
}

void EnemyObserveableItemBySound::DisableMe() { gameObject().SetActive(false); }

}  // namespace Pranklore_5
