#pragma once

/// Adds the checks that what the player works by an on-screen button has one that reaches it: the
/// older interactables whose button shows but binds nothing (the lamp's switch, the tool stand),
/// the older parts only a button's bound call runs (the shed lights, the phone's call, a key to
/// pick up), and the HUD's tray toggles. A button with no call shows and does nothing; a part no
/// button calls is never used.
void AddButtonReachRules();
