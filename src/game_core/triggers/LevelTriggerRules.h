#pragma once

/// Adds the content rules of the level's trigger, switch and spawner components: the
/// references they use without a test, and delay lists as long as their object lists.
void AddLevelTriggerRules();
