#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Sprite.h"

/// The kinds of prize: coins, stun-gun charges, then the teaser props.
PL_ENUM(RewardItemNames, Coin = 0, Stungun = 1, Egg = 2, Cake = 3, BurgerBomb = 4, ElectricShock = 5,
        Cockroaches = 6, IceBucket = 7, Rat = 8, RevolvingChair = 9, Dance = 10, GiftBoxWithPunch = 11,
        HoneyBeeHive = 12, FacePaint = 13, SlingShot = 14)

/// A prize of the daily gifts and the fortune wheel.
struct RewardItem {
    PL_RECORD(RewardItem, name, rewardQuantity, rewardThumbnail)
    RewardItemNames name = RewardItemNames::Coin;
    int rewardQuantity = 0;
    /// Shown in slots and popups.
    platform::Sprite rewardThumbnail;
};
