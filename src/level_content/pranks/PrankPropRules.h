#pragma once

/// Registers the content checks of the prank props: a prop without its button can never be used,
/// and a stone without its rock throws nothing.
void AddPrankPropRules();
