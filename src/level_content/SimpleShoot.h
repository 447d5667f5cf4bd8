#pragma once

#include "platform/ComponentBase.h"

/// The teacher's gun: her shooting clip fires it, and the gun's own animator plays the shot.
class SimpleShoot : public Behaviour {
    PL_COMPONENT(SimpleShoot, Behaviour)
    PL_FIELDS(bulletPrefab, casingPrefab, muzzleFlashPrefab, barrelLocation, casingExitLocation, shotPower)
    PL_METHODS(ShootWithEvent)

    /// Read by no behaviour: the gun's clip shows the shot.
    TemplateRef bulletPrefab, casingPrefab, muzzleFlashPrefab;
    /// Read by no behaviour.
    Ref<Transform> barrelLocation, casingExitLocation;
    /// Read by no behaviour.
    float shotPower = 0;

    /// Sets the trigger "Fire" on the animator of this object.
    void ShootWithEvent();
};
