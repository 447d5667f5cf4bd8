#pragma once

/// Registers every component type of the subsystem.
void RegisterServicesTypes();
/// The ad wrappers' shared slots as a new application start has them.
void ResetServicesState();
