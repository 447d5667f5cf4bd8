#pragma once

#include "platform/ui/Event.h"

/// A no-argument notification list.
using BasicCallBack = platform::Event<>;
