#pragma once

/// Adds the content rules of the older door scripts: the references they use without a test.
void AddLegacyDoorRules();
