#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Enum.h"

namespace platform {

/// What a look at a preference store file found.
/// Missing: no file (and no write-ahead log left without one). Sound: a store of ours that
/// SQLite reads in full. Damaged: a store of ours that is cut short, empty or fails a check.
/// Foreign: another program's file or database. Unusable: it cannot be reached or read.
PL_ENUM(StoreFileState, Missing, Sound, Damaged, Foreign, Unusable)

struct StoreFileCheck {
    StoreFileState state = StoreFileState::Missing;
    /// Why the file cannot be used, in words; empty when it is sound or missing.
    std::string reason;
    /// For a sound store: its pages as SQLite reads them, the file with its committed
    /// write-ahead log applied, in rollback-journal form so it can be loaded into memory.
    std::string image;
};

/// The application id stamped into the header of every store file ("PLPR").
inline constexpr int kStoreApplicationId = 0x504C5052;

/// Decides whether `path` holds a sound preference store of ours, with plain reads only:
/// the header, the write-ahead log beside it, then the schema, SQLite's quick check and every
/// row, all run on a copy in memory. Neither the file nor its folder is written, locked or
/// created, whatever the file holds. A file that changed while it was read is read again.
StoreFileCheck CheckStoreFile(const std::filesystem::path& path);

/// `path` with `suffix` appended to its file name ("prefs.db" + "-wal").
std::filesystem::path StoreSibling(const std::filesystem::path& path, const char* suffix);

}  // namespace platform
