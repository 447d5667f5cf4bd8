#pragma once

// The chosen pupil as the menu reads it: the store keeps any integer, the menu knows two.

namespace CharacterChoice {

/// How many characters there are: 0 the boy, 1 the girl.
inline constexpr int kCount = 2;

/// "CURRENTPLAYERINDEX" as an index into the menu's per-character lists: a stored value other
/// than 0 or 1 reads as 0 (the boy), with a log line naming it.
int Stored();

}  // namespace CharacterChoice
