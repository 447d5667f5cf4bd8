#pragma once

namespace platform {

/// Registers the engine's component types and the asset kinds that content checks list.
/// Call once before loading content; calling again does nothing.
void RegisterPlatformTypes();

}  // namespace platform
