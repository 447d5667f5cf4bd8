#include "explore/QuietPresses.h"

#include <charconv>

#include "menus/MainMenu.h"
#include "menus/levelselect/CarouselEventListenerNew.h"
#include "menus/levelselect/LevelScreen.h"
#include "menus/levelselect/LevelSelectSupport.h"
#include "menus/levelselect/SpecialLevelScreen.h"
#include "menus/story/Paging.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "game_core/hud/HUD.h"
#include "game_core/level/GameManager.h"
#include "game_core/state/CentralVariables.h"
#include "game_core/state/PreferenceManager.h"
#include "level_content/pranks/BombPlacer.h"
#include "level_content/pranks/ChairWithPin.h"
#include "level_content/pranks/GhostPaperPlacement.h"
#include "level_content/pranks/PrankPropSupport.h"
#include "multiplayer/LevelCompleteFailMultiplayer.h"
#include "multiplayer/ToggleButton.h"
#include "multiplayer/TrapSelect.h"
#include "player/legacy/ControlTerminal.h"
#include "player/legacy/FreeCat.h"
#include "player/legacy/PickObject.h"
#include "player/inventory/InventoryManager.h"
#include "player/items/ItemCollection.h"
#include "player/items/ItemRecords.h"
#include "player/items/ItemsHolder.h"
#include "player/legacydoors/JamWindow.h"
#include "player/pupil/Controller3DExample.h"
#include "player/pupil/PlayerController.h"
#include "player/pupil/PlayerModelController.h"
#include "services/FBManager.h"
#include "services/MediationHandler.h"
#include "teaser/TeaserModeUIController.h"

using platform::GameObject;
using platform::World;

namespace explore {

namespace {

/// Whether one of the button's bound calls (a tap's, or a held press's) is `method`.
bool Calls(const platform::Button& b, const char* method) {
    for (const auto* calls : {&b.onClick.persistentCalls(), &b.onPointerDown.persistentCalls()})
        for (const auto& call : *calls)
            if (call.method == method) return true;
    return false;
}

bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }

/// Why the pupil cannot take a jump now, or empty.
std::string NoJump() {
    GameManager* hub = GameManager::Instance.get();
    const PlayerController* pupil = hub ? hub->playerController.get() : nullptr;
    const Controller3DExample* walk = pupil ? pupil->controller3DExample.get() : nullptr;
    if (!walk) return "no pupil walks here";
    // The jump is a step of his movement: stopped (a panel open, a step of the tutorials, a
    // hold) it is not taken, and the HUD keeps the button shown beside it.
    if (!walk->isActive || !walk->enabled()) return "his movement is stopped";
    // Crouching and low energy take the jump away (his abilities), his button stays.
    if (!walk->canJump) return "he may not jump (crouched or short of energy)";
    const auto* body = walk->gameObject().GetComponent<platform::CharacterController>();
    if (!body || !body->isGrounded()) return "he is in the air";
    return "";
}

/// Why the older prank props the button belongs to all refuse its press now, or empty. Those
/// props show their button as he comes near and take its press only once, with their collected
/// key held (the burn of level 7 waits for the old papers): before it, or once used, the press
/// does nothing and the button stays.
std::string PrankPropRefuses(World& world, const GameObject& button) {
    const GameManager* hub = GameManager::Instance.get();
    bool refused = false, used = false;
    auto gate = [&](const Interactable& prop, int key, bool placed) {
        if (prop.interactionBtn.get() != &button) return true;
        if (prank_props::PrankUseAllowed(hub, key, placed)) return false;
        refused = true;
        used = used || placed;
        return true;
    };
    for (const ChairWithPin* p : world.FindObjectsOfType<ChairWithPin>())
        if (!gate(*p, p->DependencyObjectId, p->pinPlaced)) return "";
    for (const BombPlacer* p : world.FindObjectsOfType<BombPlacer>())
        if (!gate(*p, p->DependencyObjectId, p->paperPlaced)) return "";
    for (const GhostPaperPlacement* p : world.FindObjectsOfType<GhostPaperPlacement>())
        if (!gate(*p, p->DependencyObjectId, p->paperPlaced)) return "";
    if (!refused) return "";
    // Another kind of prop on the same button takes its press of its own.
    for (const Interactable* p : world.FindObjectsOfType<Interactable>())
        if (p->interactionBtn.get() == &button && !dynamic_cast<const ChairWithPin*>(p) &&
            !dynamic_cast<const BombPlacer*>(p) && !dynamic_cast<const GhostPaperPlacement*>(p))
            return "";
    return used ? "its prank prop has been used" : "its prank prop waits for its collected key";
}

/// Why the jammed windows the button belongs to all stay shut at its press, or empty. Such a
/// window opens only with its door key held (level 2's waits for the key under the mat); before
/// it the press does nothing and the button stays for a later press.
std::string WindowWaitsForItsKey(World& world, const GameObject& button) {
    bool refused = false;
    for (const JamWindow* w : world.FindObjectsOfType<JamWindow>()) {
        if (w->interactionBtn.get() != &button) continue;
        if (w->Opens()) return "";
        refused = true;
    }
    if (!refused) return "";
    // Another kind of interactable on the same button takes its press of its own.
    for (const Interactable* p : world.FindObjectsOfType<Interactable>())
        if (p->interactionBtn.get() == &button && !dynamic_cast<const JamWindow*>(p)) return "";
    return "its jammed window waits for its key";
}

/// Why the older interactables the button belongs to all answer its press with nothing, or
/// empty. The yard's terminal and cat show their button as he comes near and keep it, and their
/// interaction does nothing (the phone's button calls her over besides, through its own call).
std::string InteractionDoesNothing(World& world, const GameObject& button) {
    if (const auto* b = button.GetComponent<platform::Button>())
        if (!b->onClick.persistentCalls().empty() || !b->onPointerDown.persistentCalls().empty()) return "";
    bool any = false;
    for (const Interactable* p : world.FindObjectsOfType<Interactable>()) {
        if (p->interactionBtn.get() != &button) continue;
        if (!dynamic_cast<const ControlTerminal*>(p) && !dynamic_cast<const FreeCat*>(p)) return "";
        any = true;
    }
    return any ? "its interactable's press does nothing" : "";
}

/// Why the tray slot the button selects takes out only what is already out, or empty. A slot's
/// item already in his hands, from that slot, is put away and taken out again in one go: its
/// hand model, his hold of it and the drop button stay as they are.
std::string SlotItemAlreadyInHand(const platform::Button& b) {
    int index = -1;
    for (const auto& call : b.onClick.persistentCalls())
        if (call.method == "SelectItemAtIndex")
            if (const int* arg = std::get_if<int>(&call.argument)) index = *arg;
    if (index < 0) return "";
    GameManager* hub = GameManager::Instance.get();
    InventoryManager* inventory = hub ? hub->inventoryManager.get() : nullptr;
    if (!inventory || !CentralVariables::SinglePlay()) return "";
    Pranklore_5::ItemCollection* item = inventory->GetItemAtIndex(index);
    if (!item || inventory->currentItem.get() != item || inventory->selectedItemIndex != index) return "";
    if (item->gameObject().activeSelf()) return "";  // the select would put the item itself away
    const PlayerController* pupil = hub->playerController.get();
    ItemsHolder* hands = pupil ? pupil->itemsHolder.get() : nullptr;
    if (const DummyItem* model = hands ? hands->GetItem(item) : nullptr) {
        if (!model->IsObjectEquipped) return "";
        for (const auto& o : model->itemObjects)
            if (o && !o->activeSelf()) return "";
    }
    // His body model holds it already (the second hand's grip of a one-handed item, left from
    // the first take, is only let go).
    if (const PlayerModelController* body = pupil ? pupil->playerModelController.get() : nullptr)
        if (!body->isHolding || (item->itemHoldingProperty == ItemHoldingType::DOUBLE_HAND && !body->isLeftHandHolding))
            return "";
    const HUD* hud = hub->mhud.get();
    if (hud && hud->dropItemBtn && hud->dropItemBtn->interactable != item->isDroppable) return "";
    return "its item is in his hands already";
}

/// Why the carousel's card the button taps only remembers itself again, or empty. A card other
/// than the first, tapped in front, is remembered and highlighted; already both, nothing changes.
std::string CardAlreadyRemembered(const platform::Button& b) {
    static const char* const taps[] = {"ChecktThePositionSprite2", "ChecktThePositionSprite3",
                                       "ChecktThePositionSprite4"};
    for (const auto& call : b.onClick.persistentCalls()) {
        // Bound to the carousel itself or to the object that carries it.
        const auto* carousel = dynamic_cast<const CarouselEventListenerNew*>(call.target.get());
        if (const auto* holder = dynamic_cast<const GameObject*>(call.target.get()))
            carousel = holder->GetComponent<CarouselEventListenerNew>();
        if (!carousel) continue;
        for (int k = 1; k <= 3; ++k) {
            if (call.method != taps[k - 1]) continue;
            const int slot = (carousel->i + k) % 4;
            if (slot != 0 && slot != 1) return "";  // a side card turns the carousel
            const int remembered = 5 - k;
            if (PreferenceManager::getLastPlayedEP() != remembered) return "";
            const auto& highlights = carousel->episodeSelectedOverlay;
            for (std::size_t n = 0; n < highlights.size(); ++n) {
                const platform::Image* h = highlights[n].get();
                if (h && h->enabled() != (static_cast<int>(n) == remembered - 1)) return "";
            }
            return "the card in front is the one remembered";
        }
    }
    return "";
}

}  // namespace

std::string QuietByDesign(World& world, const GameObject& object) {
    const auto* button = object.GetComponent<platform::Button>();
    if (!button) return "";
    // The HUD's throw button only raises the throw event: with no legacy prop sitting on a
    // head to fall off, nothing hears it.
    if (Calls(*button, "ThrowObject")) {
        for (const PickObject* prop : world.FindObjectsOfType<PickObject>())
            if (prop->val == 1) return "";
        return "nothing sits on a head for the throw to drop";
    }
    if (Calls(*button, "ToggleJump")) return NoJump();
    if (Calls(*button, "SelectItemAtIndex")) return SlotItemAlreadyInHand(*button);
    if (std::string why = PrankPropRefuses(world, object); !why.empty()) return why;
    if (std::string why = WindowWaitsForItsKey(world, object); !why.empty()) return why;
    if (std::string why = InteractionDoesNothing(world, object); !why.empty()) return why;
    // With no charges left the stun gun does nothing (out of range it says so in a toast).
    if (Calls(*button, "Stun") && PreferenceManager::GetStunCounter() <= 0) return "the stun gun has no charges left";
    // The pause refuses a level that has ended: its end screens stand, or are on their way.
    if (Calls(*button, "OnPausePressed")) {
        GameManager* hub = GameManager::Instance.get();
        const HUD* hud = hub ? hub->mhud.get() : nullptr;
        if (hud && (hud->isLevelCompleted || hud->isLevelFailed || Shown(hud->levelFailScreenCopy.get()) ||
                    Shown(hud->levelWinScreenCopy.get())))
            return "the level has ended";
        return "";
    }
    // Once the match's rematch window has closed its greyed button covers the live one: a
    // rematch can no longer be asked for.
    if (const platform::Transform* parent = object.transform().parent()) {
        if (const auto* rematch = parent->gameObject().GetComponent<LevelCompleteFailMultiplayer>()) {
            if (rematch->disabledFormRematchBtn.get() == &object) return "the greyed rematch button shows the window closed";
            if (Calls(*button, "OnRematchPressed") && !rematch->windowOpen()) return "the rematch window has closed";
        }
    }
    // A full trap selection ignores arming another trap; an armed one can still be disarmed.
    if (Calls(*button, "onTap"))
        if (const auto* trap = object.GetComponent<ToggleButton>(); trap && !trap->state && trap->mTrapSelect &&
                                                                   trap->mTrapSelect->counter >= trap->mTrapSelect->maxTrap)
            return "the trap selection is full";
    // The teaser's tray takes no press while a prop plays (its input lock).
    if (Calls(*button, "EnableObject") && TeaserModeUIController::isItemApplying) return "a prop is playing";
    // The match button waits for its unlock (its lock shows) and for the entry under way.
    if (Calls(*button, "MultiPlayerButtonPressed")) {
        const MainMenu* menu = world.FindObjectOfType<MainMenu>();
        if (!menu) return "";
        if (Shown(menu->MultiplayerLockedSprite.get())) return "the match is locked";
        if (menu->MultiplayerAlreadyPressed) return "the match's entry is under way";
        return "";
    }
    // The menu's free coins open their confirmation (or, with no ad ready, the no-video popup):
    // pressed again while it stands, the press shows what already shows.
    if (Calls(*button, "EnableRadShowConfirmationPopUp")) {
        const MainMenu* menu = world.FindObjectOfType<MainMenu>();
        MediationHandler* ads = world.FindObjectOfType<MediationHandler>();
        if (!menu || !ads) return "";
        const GameObject* answer =
            ads->IsRewardedAdReady() ? menu->RadConfirmationPopUp.get() : menu->VideoNotAvailablePopUp.get();
        return Shown(answer) ? "its popup already stands" : "";
    }
    // The episode screen's medium and hard groups open with episode 1's progress only.
    if (Calls(*button, "ShowMediumEpisodes") && level_select::UnlockedLevel(1) <= 5) return "the medium group is locked";
    if (Calls(*button, "ShowHardEpisodes") && level_select::UnlockedLevel(1) <= 10) return "the hard group is locked";
    if (std::string why = CardAlreadyRemembered(*button); !why.empty()) return why;
    // A locked level's tile starts nothing: the menu ignores a level above the episode's
    // unlocked one (its unlock is the tile's own stars or video button).
    if (Calls(*button, "OnTilePressed")) {
        int episode = -1, level = 0;
        if (const auto* tile = object.GetComponent<LevelScreen>()) episode = tile->epIndex, level = tile->index;
        else if (const auto* special = object.GetComponent<SpecialLevelScreen>())
            episode = special->epIndex, level = special->index;
        if (episode >= 0 && level > PreferenceManager::getLevelLockingIndexEP(episode)) return "the level is locked";
        return "";
    }
    // The story's previous page stops at the first, and a page dot names a page: its own
    // page's dot, pressed there, turns nothing.
    if (const Paging* story = world.FindObjectOfType<Paging>()) {
        if (Calls(*button, "JumpToPreviousPage") && story->CurrentPage == 0 && story->currentDialogue == 0)
            return "the story shows its first page";
        if (Calls(*button, "CallParentFunction")) {
            const std::string& name = object.name();
            int page = 0;
            const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), page);
            if (error == std::errc{} && end == name.data() + name.size() && page - 1 == story->CurrentPage &&
                page - 1 == story->currentDialogue)
                return "the dot's page shows";
        }
    }
    // The login panel's logged-in button shows who is logged in (his name and picture);
    // nothing is bound to it.
    if (const FBManager* login = world.FindObjectOfType<FBManager>(); login && login->FBLoggedInInfoButton.get() == &object)
        return "the logged-in badge shows who is logged in";
    return "";
}

}  // namespace explore
