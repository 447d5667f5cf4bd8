#pragma once

// Steps the level tiles, the chapter panels and the episode screens share: the stored progress
// read within its bounds, the click sound, the tiles' analytics names and the menu
// controller found in the scene.

#include <string>
#include <string_view>

#include "platform/core/Math.h"

class MainMenu;
namespace platform {
class GameObject;
}  // namespace platform

namespace level_select {

/// "LevelLockedEP" of `episode`. Level 1 is always open, so a stored value below 1 is stored
/// as 1 (with a warning) rather than locking every tile of the episode.
int UnlockedLevel(int episode);

/// The videos still needed for `level` of `episode` ("radUnlockForLevel"), within 0..`needed`:
/// a stored count outside reads as `needed`, with a warning.
int VideosStillNeeded(int level, int episode, int needed);

/// A stored one-based position ("LastEpPlayed", "LastPlayedEP") as an index into a list of
/// `count`: the stored value minus 1, or 0 with a warning naming `key` when that lies outside.
int StoredPosition(int stored, int count, std::string_view key);

/// The button click every menu button plays.
void ClickSound();

/// A tile's design event: `prefix` + "Ep" + the episode in play + "lvl" + `level`.
void TileEvent(std::string_view prefix, int level);

/// The menu controller of the scene, or null.
MainMenu* FindMainMenu();

/// The press on the tile of `level` of `episode`: the menu controller makes it the episode in
/// play (EpisodeIndexRegister) and starts the level when it is open (BtnPressed).
void PressTile(int episode, int level);

/// Rewrites the menu's balance texts after stars were spent.
void RefreshMenuBalances();

/// Lets the menu show that online play has opened.
void CheckMultiplayerUnlocked();

/// The content of the menu's chapter scroll view, or null.
platform::GameObject* ChapterScrollerContent();

/// Switches the menu's chapter scroll view on again.
void EnableChapterScroller();

/// `from` moved toward `to` by the factor `t`, taken within 0..1.
platform::Vector2 LerpSize(const platform::Vector2& from, const platform::Vector2& to, float t);

}  // namespace level_select
