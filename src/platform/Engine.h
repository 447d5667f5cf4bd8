#pragma once

// The engine as the game's sources use it: the world, scenes, time, content and codecs, on top
// of what component headers get from platform/ComponentBase.h.

#include "platform/ComponentBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Codecs.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
