#pragma once

#include "platform/core/Enum.h"

/// The values of the teaser teacher's animator integer "State". There is no 0: her clips write 0
/// back when a reaction has played, which means no reaction is asked for.
PL_ENUM(TeaserModeAnimations,
        IDLE = 1, SlapFromLeft, SlapFromRight, PunchOnFace, PunchOnBelly, LeftFootLowHit, LeftFootHighHit,
        RightFootLowHit, RightFootHighHit, ChalkOnFace, ChalkOnBody, PaperOnFace, PaperOnBody, EggOnFace, EggOnBody,
        CakeOnFace, CakeOnBody, BombReaction, DefibrillatorReaction, CockroachReaction, Fall, YourTimeIsOver,
        SeeingNails, Yawn, IceBucketReaction, Dance1, Dance2, Dance3, RatReaction, FacePaintReaction,
        GiftBoxRection, HoneyBeeReaction, SlingShotReactionOnFace, RevolvingChairReaction, SlingShotReactionOnBody,
        Knock)
