/*
 * Prepares the level for a match and checks its authored layout. SpawnLevel turns off the room
 * triggers and, on the thief's client, switches on the stealing objects, draws one spot number and
 * moves the gift boxes to it. CheckAuthoredValues reports layouts in which such a draw could find
 * no spot.
 */
#include "multiplayer/LevelDataMultiplayer.h"

#include "game_core/state/CentralVariables.h"
#include "game_core/state/Constant.h"
#include "multiplayer/InteractableMultiplayer.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "platform/physics/BoxCollider.h"

PL_REGISTER(LevelDataMultiplayer)

std::string LevelDataMultiplayer::SpawnLevel() {
    for (const Ref<GameObject>& trigger : RoomEnterCollider)
        if (trigger) trigger->SetActive(false);
    if (CentralVariables::GAME_MODE == CentralVariables::MP_MODE::Theif) {
        for (const Ref<GameObject>& steal : StealObj) {
            if (!steal) continue;
            steal->SetActive(true);
            if (auto* box = steal->GetComponent<platform::BoxCollider>()) box->SetEnabled(true);
        }
        // 0..38 over 10: spots 0, 1 and 2 weigh 10, spot 3 weighs 9.
        const int spot = Random::Range(0, 39) / 10;
        // Kept for InteractableMultiplayer::CollectRoutine, which reports it when a box is taken.
        Constant::GiftBoxLocationIndex[0] = spot;
        // One draw serves the whole list: with spot 2, box 1 goes to the third child of
        // relocatePositions[0] and box 2 to the third child of relocatePositions[1].
        for (std::size_t k = 0; k < mCollectable.size(); ++k) {
            InteractableMultiplayer* gift = mCollectable[k].get();
            GameObject* spots = k < relocatePositions.size() ? relocatePositions[k].get() : nullptr;
            // A missing relocation object gives an empty list, which the size test below turns
            // into a warning; the reference keeps the temporary alive for this pass of the loop.
            const auto& children = spots ? spots->transform().children() : std::vector<Transform*>{};
            if (!gift || static_cast<std::size_t>(spot) >= children.size()) {
                platform::Log::Warning("LevelDataMultiplayer: gift box " + std::to_string(k + 1) + " has no spot " +
                                       std::to_string(spot));
                continue;
            }
            gift->transform().SetPosition(children[spot]->position());
            Constant::LogDesignEvent("Multiplayer:" + std::to_string(k + 1) + "_GiftboxPlaced:" + std::to_string(spot));
        }
    }
    return Objective.empty() ? std::string() : Objective[0];
}

void LevelDataMultiplayer::CheckAuthoredValues(const platform::Component& c, std::vector<platform::RuleFinding>& findings) {
    const auto& d = static_cast<const LevelDataMultiplayer&>(c);
    for (std::size_t k = 0; k < d.mCollectable.size(); ++k) {
        const GameObject* spots = k < d.relocatePositions.size() ? d.relocatePositions[k].get() : nullptr;
        const std::size_t n = spots ? spots->transform().children().size() : 0;
        // Draws run from 0 to 3, so a box with three children would have no place for spot 3.
        if (n < 4)
            findings.push_back({"LevelDataMultiplayer.relocatePositions",
                                "gift box " + std::to_string(k + 1) + " needs a relocation object with four spots, has " +
                                    std::to_string(n)});
    }
}
