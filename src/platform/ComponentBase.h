#pragma once

// What a component header needs of the engine: objects, components, transforms, weak handles,
// routines, reflection macros and field value types, with their names pulled into the global
// namespace. Sources include platform/Engine.h for the world, scenes and everything else.

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioSource;
struct DateTime;
class Random;
class Time;
class SceneManager;
class LayerMask;
}  // namespace platform

using platform::AssetRef;
using platform::AudioClip;
using platform::AudioSource;
using platform::Behaviour;
using platform::Color;
using platform::Component;
using platform::DateTime;
using platform::EndOfFrame;
using platform::GameObject;
using platform::LayerMask;
using platform::NextFrame;
using platform::Quaternion;
using platform::Random;
using platform::Ray;
using platform::Ref;
using platform::Routine;
using platform::RoutineHandle;
using platform::SceneManager;
using platform::Space;
using platform::TemplateRef;
using platform::Time;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;
using platform::WaitForSeconds;
using platform::WaitForSecondsRealtime;
using platform::WaitUntil;
using platform::WaitWhile;
namespace Mathf = platform::Mathf;
namespace Quat = platform::Quat;
namespace Vec3 = platform::Vec3;
