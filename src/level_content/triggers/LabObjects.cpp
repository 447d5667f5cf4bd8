/*
 * Lays out the lab once per stored flag: Start repeats the layout if the flag is already set,
 * otherwise the player's first entry does it, sets the flag and schedules the camera view. The
 * slots are not restored but drawn afresh on each layout. The player's exit switches the object
 * off.
 */
#include "level_content/triggers/LabObjects.h"

#include "game_core/state/Constant.h"
#include "game_core/state/PreferenceManager.h"
#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(LabObjects)

namespace {

void SwitchLabObject(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void PlaceLabCard(const Ref<GameObject>& card, const std::vector<Ref<GameObject>>& slots, int pos) {
    // Slots count from 1, so 5 reads index 4; a 0 would wrap to a huge index and fail the size
    // check.
    const auto index = static_cast<std::size_t>(pos - 1);
    if (card && index < slots.size() && slots[index])
        card->transform().SetPosition(slots[index]->transform().position());
}

}  // namespace

void LabObjects::Start() {
    if (PreferenceManager::getLabColliderChecked()) LabObjectsEnable();
}

void LabObjects::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(Constant::TAG::PLAYER) || PreferenceManager::getLabColliderChecked()) return;
    // EnableCamera schedules DisableCamera itself, so the view lasts from 4 s to 8 s after the
    // entry.
    Invoke("EnableCamera", 4.0f);
    LabObjectsEnable();
    PreferenceManager::setLabColliderChecked(true);
}

void LabObjects::OnTriggerExit(platform::Collider& other) {
    if (other.CompareTag(Constant::TAG::PLAYER)) gameObject().SetActive(false);
}

void LabObjects::LabObjectsEnable() {
    SwitchLabObject(Cover, true);
    SwitchLabObject(gloves, true);
    SwitchLabObject(mask, true);
    pos1 = platform::Random::Range(1, kSlots + 1);
    // Draws again until the slot is free: with pos1 at 4, a second 4 is thrown away. Five slots
    // for three cards ensure the loops can end.
    do pos2 = platform::Random::Range(1, kSlots + 1);
    while (pos2 == pos1);
    do pos3 = platform::Random::Range(1, kSlots + 1);
    while (pos3 == pos1 || pos3 == pos2);
    PlaceLabCard(card1, cardPos, pos1);
    PlaceLabCard(card2, cardPos, pos2);
    PlaceLabCard(card3, cardPos, pos3);
    SwitchLabObject(card1, true);
    SwitchLabObject(card2, true);
    SwitchLabObject(card3, true);
}

void LabObjects::EnableCamera() {
    if (Transform* camera = transform().GetChild(0)) camera->gameObject().SetActive(true);
    Invoke("DisableCamera", 4.0f);
}

void LabObjects::DisableCamera() {
    if (Transform* camera = transform().GetChild(0)) camera->gameObject().SetActive(false);
}
