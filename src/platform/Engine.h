#pragma once

// The engine names the game code uses, pulled into the global namespace in one place.

#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Codecs.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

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
