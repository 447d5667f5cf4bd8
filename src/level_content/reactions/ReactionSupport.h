#pragma once

// Helpers the teacher-trigger reactions share.

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"

class WayPointMovement;
namespace platform {
class Camera;
class Collider;
}

namespace reaction_support {

/// A level event is raised only while someone listens; the steps after it run either way.
inline void Raise(const platform::Event<>& event) {
    if (event.listenerCount() > 0 || !event.persistentCalls().empty()) event.Invoke();
}
/// True when the first mixing bottle of the scene reports its mix.
bool FirstBottleMixed(platform::World& world);
/// The teacher's routine navigator on the object that entered, or through the hub.
WayPointMovement* NavigatorOf(platform::Collider& other);
/// The teacher's picture-in-picture camera: the camera on the first child of her rig.
platform::Camera* PictureInPictureCamera(const WayPointMovement* navigator);
/// True when the collider that entered is the teacher.
bool IsTeacher(const platform::Collider& other);

}  // namespace reaction_support
