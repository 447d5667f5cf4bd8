#include "menus/MenusSubsystem.h"

#include "menus/MenuHeadeHandler.h"
#include "menus/ScaleAnim.h"
#include "menus/StoreMenu.h"
#include "menus/rewards/GiftSpawner.h"
#include "menus/rewards/GlobalInventory.h"
#include "menus/uianim/AnimateScale.h"
#include "menus/uianim/BaseTween.h"
#include "menus/uianim/BottumBar.h"
#include "menus/uianim/CanvasSpriteSeq.h"
#include "menus/uianim/CoinsAnimation.h"
#include "menus/uianim/CullingScript.h"
#include "menus/uianim/GiftBoxMoveTween.h"
#include "menus/uianim/ImageAnimation.h"
#include "menus/uianim/MoveTween.h"
#include "menus/uianim/PlayGIF.h"
#include "menus/uianim/RectMover.h"
#include "menus/uianim/Rotate.h"
#include "menus/uianim/RotateTween.h"
#include "menus/uianim/ScaleManagementOfObject.h"
#include "menus/uianim/ScaleToFit.h"
#include "menus/uianim/ScaleTween.h"
#include "menus/uianim/ScreenSpaceMove.h"
#include "menus/uianim/SelectedButtonAnimation.h"
#include "menus/uianim/SettingPopUpHandler.h"
#include "menus/uianim/ShuffleSprites.h"
#include "menus/uianim/SpriteChanger.h"
#include "menus/uianim/StarsEffect.h"
#include "menus/uianim/StretchOnEnable.h"
#include "menus/uianim/TransitionScale1.h"
#include "menus/uianim/VideoNotAvailableHandler.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"

void RegisterMenusTypes() {
    platform::RegisterTypes<
        MenuHeadeHandler,
        ScaleAnim,
        StoreMenu,
        GiftSpawner,
        GlobalInventory,
        AnimateScale,
        BaseTween,
        BottumBar,
        CanvasSpriteSeq,
        CoinsAnimation,
        CullingScript,
        GiftBoxMoveTween,
        ImageAnimation,
        MoveTween,
        PlayGIF,
        RectMover,
        Rotate,
        RotateTween,
        ScaleManagementOfObject,
        ScaleToFit,
        ScaleTween,
        ScreenSpaceMove,
        SelectedButtonAnimation,
        SettingPopUpHandler,
        ShuffleSprites,
        SpriteChanger,
        StarsEffect,
        StretchOnEnable,
        TransitionScale1,
        VideoNotAvailableHandler>();
}

void ResetMenusState() {
    StoreMenu::Instance.Reset();
    StoreMenu::storeOpenedTab = MenuTab::NONE;
}
