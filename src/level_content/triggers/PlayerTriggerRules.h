#pragma once

/// Adds the content rules of the player-trigger props: the references they switch or place
/// and delay lists as long as their object lists.
void AddPlayerTriggerRules();
