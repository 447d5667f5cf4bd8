/*
 * Shows a one-line message and fades it through the canvas group's alpha, which also serves as the
 * record of whether a toast is up. Awake publishes the instance and finds its label and group,
 * Show sets the text, the full alpha and the fade step, and Update lowers the alpha until isActive
 * turns false. Separately, a rule over a scene's component types reports toast raisers that have
 * no active Toast to serve them.
 */
#include "game_core/hud/Toast.h"

#include "game_core/hints/HintManager.h"
#include "game_core/hud/HUD.h"
#include "game_core/screens/LevelComplete.h"
#include "menus/MainMenu.h"
#include "menus/StoreMenu.h"
#include "menus/gifts/DailyGifts.h"
#include "menus/gifts/SubscriptionDailyRewards.h"
#include "menus/wheel/FortuneWheel.h"
#include "menus/levelselect/LevelScreen.h"
#include "menus/levelselect/SpecialLevelScreen.h"
#include "multiplayer/PhotonConnectionManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "player/inventory/GameplayStockInventoryCell.h"
#include "player/pupil/StunnModule.h"
#include "services/FacebookDeepLinking.h"

PL_REGISTER(Toast)

void Toast::Awake() {
    current = this;
    toast_Text = GetComponentInChildren<platform::Text>(true);
    _canvasGroup = GetComponentInChildren<platform::CanvasGroup>(true);
}

void Toast::Show(const std::string& message, float hideDelay) {
    if (toast_Text) toast_Text->text = message;
    if (_canvasGroup) _canvasGroup->SetAlpha(1);
    // The delay must be above zero, as it is the divisor. A delay of 2 gives 0.5, so Update takes
    // 0.005 each frame and the toast lasts about 200 frames.
    alphachange = 1.0f / hideDelay;
    shown.Invoke(message);
}

void Toast::Hide() {
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
}

bool Toast::isActive() const { return _canvasGroup && _canvasGroup->alpha() > 0; }

void Toast::Update() {
    // The fade counts frames, not time: a paused game still fades its toast.
    if (!isActive()) return;
    // No null check is needed here, because isActive is false without a canvas group.
    _canvasGroup->SetAlpha(_canvasGroup->alpha() - alphachange / 100.0f);
}

const std::vector<const platform::TypeInfo*>& Toast::RaiserTypes() {
    static const std::vector<const platform::TypeInfo*> types = {
        &HUD::StaticType(),          &HintManager::StaticType(),  &LevelComplete::StaticType(),
        &StoreMenu::StaticType(),    &StunnModule::StaticType(),  &GameplayStockInventoryCell::StaticType(),
        &DailyGifts::StaticType(),   &SubscriptionDailyRewards::StaticType(),
        &LevelScreen::StaticType(),  &SpecialLevelScreen::StaticType(),
        &MainMenu::StaticType(),
        &FortuneWheel::StaticType(),
        &FacebookDeepLinking::StaticType(),
        &PhotonConnectionManager::StaticType(),
    };
    return types;
}

void Toast::CheckSceneHoldsToast(const std::vector<platform::SceneObjectTypes>& objects,
                                 std::vector<platform::SceneRuleFinding>& findings) {
    const platform::SceneObjectTypes* raiser = nullptr;
    const platform::TypeInfo* raiserType = nullptr;
    for (const platform::SceneObjectTypes& object : objects)
        for (const platform::TypeInfo* type : object.components) {
            // Tested before the raiser check so that a toast listed after the first raiser still
            // clears the scene. The raiser itself may be inactive and still counts.
            if (object.active && type->IsA(StaticType())) return;
            if (raiser) continue;
            for (const platform::TypeInfo* shows : RaiserTypes())
                if (type->IsA(*shows)) {
                    raiser = &object;
                    raiserType = type;
                    break;
                }
        }
    // Reports one finding at most, naming the first raiser met, however many the scene holds.
    if (!raiser) return;
    findings.push_back({raiser->path, raiserType->name,
                        raiserType->name + " shows toasts, but the scene holds no active object with a Toast "
                        "component: its messages would reach no one"});
}
