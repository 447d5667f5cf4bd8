/*
 * Each frame this polls for the question-mark card, grows the puppet while asked to, and turns a
 * click into collecting an item or marking a locker. Collecting runs as a coroutine that moves the
 * item, hides it and then acts according to the active scene. The puppet trigger and the locker
 * tap write the same magicObject, so the later of the two decides what ReLifeAction grows.
 */
#include "game_core/prototype/DetectionScript.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/tween/Tween.h"
#include "player/legacy/Interactable.h"
#include "player/legacydoors/OpenDoor.h"

PL_REGISTER(DetectionScript)

void DetectionScript::Start() {
    if (Constant::CurrLevel == 9)
        if (auto* light = GetComponent<platform::Light>()) light->SetEnabled(false);
}

void DetectionScript::Update() {
    // A new check every frame until the card shows, as the prototype did.
    if (!checkQuestionMarkCard) StartCoroutine(CheckQuestionMarkCard());
    // Growth is one unit of scale per second: from the default 0.15 the swap at 0.65 comes after
    // about 0.5 s.
    if (puppetReLife) {
        value += Time::deltaTime();
        // Above 0.7 the scale is no longer applied, so a long frame that takes value from 0.6 to
        // 0.75 swaps the objects without a last oversized step.
        if (value <= 0.7f && magicObject) magicObject->transform().SetLocalScale(Vector3{value, value, value});
        if (value >= 0.65f) {
            if (puppetEnableObject) puppetEnableObject->SetActive(true);
            if (magicObject) magicObject->SetActive(false);
            Invoke("ShowLevelWin", 1.0f);
            // Clearing the flag keeps the swap and the delayed win to one run for each
            // ReLifeAction.
            puppetReLife = false;
        }
    }
    TapCheck();
}

Routine DetectionScript::CheckQuestionMarkCard() {
    if (!world().FindWithTag(Constant::TAG::COLLECTABLE) && PreferenceManager::getLabColliderChecked()) {
        if (questionMarkCard) questionMarkCard->SetActive(true);
        checkQuestionMarkCard = true;
    }
    co_await WaitForSeconds{0.3f};
}

void DetectionScript::TapCheck() {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(camera->ScreenPointToRay(platform::Input::mousePosition()), hit) || !hit.collider)
        return;
    // Only the frame in which the button goes down counts, so holding it does not collect again.
    if (!platform::Input::GetMouseButtonDown(0)) return;
    GameObject& target = hit.collider->gameObject();
    // Measured between the two objects' origins, not to the point the ray hit.
    const float distance = platform::Distance(target.transform().position(), transform().position());
    if (target.CompareTag(Constant::TAG::COLLECTABLE) && distance <= kCollectReach) {
        StartCoroutine(Collect(&target));
    } else if (target.CompareTag(Constant::TAG::LOCKER) && distance < kLockerReach) {
        locked = true;
        magicObject = &target;
    }
}

Routine DetectionScript::Collect(Ref<GameObject> item) {
    if (!item) co_return;
    Transform& t = item->transform();
    // Without a playerCam this stays the starting position, so the second move brings the lifted
    // item back down.
    Vector3 halfway = t.position();
    if (playerCam) {
        const Vector3 toCamera = playerCam->transform().position() - t.position();
        const float d = platform::Distance(playerCam->transform().position(), t.position());
        // The midpoint between item and camera, taken before the lift: an item at (0, 0, 0) and a
        // camera at (0, 0, 6) give (0, 0, 3).
        halfway = t.position() + platform::Normalized(toCamera) * d * 0.5f;
    }
    platform::Tween::MoveTo(t, platform::Tween::Axis::Y, t.position().y + 0.5f, 0.5f);
    co_await WaitForSeconds{0.5f};
    // The item can be destroyed while the coroutine is suspended, so the reference is tested again
    // after each wait.
    if (!item) co_return;
    platform::Tween::MoveTo(item->transform(), halfway, 0.5f);
    // Twice the length of the move: the item rests at its end point for about 0.5 s before it is
    // hidden.
    co_await WaitForSeconds{1.0f};
    if (!item) co_return;
    item->SetActive(false);
    const std::string& scene = SceneManager::GetActiveSceneName();
    // Only these two scenes react to a collected item; in others it is just hidden.
    if (scene == Constant::SCENE::GAME_PLAYEpisode4) {
        if (auto* interactable = item->GetComponent<Interactable>()) interactable->OnInteraction();
        else ShowLevelWin();
    } else if (scene == Constant::SCENE::GAME_PLAY_SCIENTIST) {
        ++Constant::objectsCounter;
    }
}

void DetectionScript::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().CompareTag(Constant::TAG::PUPPET)) magicObject = &other.gameObject();
}

void DetectionScript::OpenDoor() {
    // Tested before the door lookup, so the chamber needs no OpenDoor component. The win goes to
    // the HUD found by tag, not to gameHUD.
    if (doorObject && doorObject->name() == "SecretChamber" && Constant::CurrLevel == 5) {
        // A test HUD may carry the tag too: the level's HUD is the tagged object that has one.
        for (GameObject* tagged : world().FindGameObjectsWithTag(Constant::TAG::HUD))
            if (auto* hud = tagged->GetComponent<HUD>()) {
                hud->ShowLevelWin();
                break;
            }
        return;
    }
    // The leading :: picks the OpenDoor class; inside this class the plain name means the method.
    auto* door = doorObject ? doorObject->GetComponent<::OpenDoor>() : nullptr;
    if (!door) {
        platform::Log::Error("DetectionScript on " + transform().Path() + " has no door to open");
        return;
    }
    // doorValue serves as the open flag: the trigger fires only when it is 0, so repeated calls
    // leave an open door alone. CloseDoor does the reverse.
    if (!door->doorValue) door->DoorTrigger();
    door->doorValue = 1;
}

void DetectionScript::CloseDoor() {
    auto* door = doorObject ? doorObject->GetComponent<::OpenDoor>() : nullptr;
    // A missing door is passed over silently here, while OpenDoor logs an error for it.
    if (!door || !door->doorValue) return;
    door->DoorTriggerClose();
    door->doorValue = 0;
}

void DetectionScript::ReLifeAction() { puppetReLife = true; }

void DetectionScript::ShowLevelWin() {
    if (gameHUD) gameHUD->ShowLevelWin();
    else platform::Log::Error("DetectionScript on " + transform().Path() + " has no HUD to win the level on");
}
