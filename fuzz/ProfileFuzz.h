#pragma once

// What the two profile targets share: a profile read as the runner reads one, and when it is
// sound, a few seconds of the shipped scene it shapes played under it.

#include <functional>
#include <string>

#include "FuzzSupport.h"
#include "platform/core/World.h"

namespace fuzzsupport {

/// Parses `text` as content is parsed; when `install` accepts the JSON, plays `scene` for
/// `frames` frames from a fresh install.
inline void PlayUnderProfile(const std::uint8_t* data, std::size_t size,
                             const std::function<bool(const platform::Json&)>& install, const char* scene,
                             int frames) {
    std::string problem;
    const auto json = platform::ParseContentJson(Text(data, size), problem);
    if (!json) return;
    FreshInstall fresh;
    if (!install(*json)) return;
    platform::World world(ShippedContent());
    if (!world.LoadSceneNow(scene)) std::abort();
    for (int i = 0; i < frames; ++i) world.RunFrame();
}

}  // namespace fuzzsupport
