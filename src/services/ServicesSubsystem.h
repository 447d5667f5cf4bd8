#pragma once

/// Registers every component type of the subsystem.
void RegisterServicesTypes();
