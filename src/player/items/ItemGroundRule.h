#pragma once

/// Adds the check that every interactable, placer and collectable of a scene, and of each level
/// its spawner builds, stands over the scene's walkable ground: one placed past the floor's edge
/// is one the pupil can never reach. With it, that an older door or window gated by a key of the
/// level's key set has a giver of that key in its level.
void AddItemsOverGroundRule();
