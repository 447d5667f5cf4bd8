#pragma once

namespace platform {

/// The display settings the game may change. The headless engine draws nothing, so they are kept
/// for whoever reads them back.
class QualitySettings {
public:
    /// Frames the display waits between swaps: 0 off, 1 every vertical blank.
    static int vSyncCount();
    static void SetVSyncCount(int count);
    /// Back to the platform's default (0).
    static void Reset();
};

}  // namespace platform
