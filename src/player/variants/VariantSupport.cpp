/*
 * Gives the variants tolerant list reads, access to the player's scanner and content checks.
 * DelayAt and FlagAt keep the game running on a short list by logging an error and returning a
 * default, while RequireMatched and RequireEntries report such lists as findings, so the same
 * mistake can be caught in the content.
 */
#include "player/variants/VariantSupport.h"

#include "game_core/level/HubParts.h"
#include "platform/Engine.h"
#include "platform/core/Validate.h"
#include "player/pupil/PlayerController.h"

namespace variant_support {

float DelayAt(const std::vector<float>& values, std::size_t index, const char* list, const Component& owner) {
    // The index is unsigned, so this one test also covers an empty list.
    if (index < values.size()) return values[index];
    platform::Log::Error(std::string("No entry ") + std::to_string(index) + " in " + list + " of " +
                         owner.transform().Path() + "; 0 is used");
    return 0;
}

bool FlagAt(const std::vector<bool>& values, std::size_t index, const char* list, const Component& owner) {
    if (index < values.size()) return values[index];
    platform::Log::Error(std::string("No entry ") + std::to_string(index) + " in " + list + " of " +
                         owner.transform().Path() + "; false is used");
    return false;
}

InteractionWithView* Scanner() {
    // Looked up anew on each call; callers must expect null while there is no player.
    PlayerController* player = level_hub::Player();
    return player ? player->interactionWithView() : nullptr;
}

void RequireMatched(const std::string& type, const char* listName, std::size_t count, const char* valuesName,
                    std::size_t values, std::vector<platform::RuleFinding>& findings) {
    // Extra values are accepted. With 2 values for 3 objects there is one finding, not one per
    // missing value.
    if (values >= count) return;
    findings.push_back({type + "." + valuesName, std::to_string(values) + " entries for the " +
                                                     std::to_string(count) + " objects of " + listName +
                                                     "; each object needs its own"});
}

void RequireEntries(const std::string& type, const char* listName, const std::vector<Ref<GameObject>>& list,
                    std::vector<platform::RuleFinding>& findings) {
    // Entries are numbered from 0 in the finding, as in the list.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i])
            findings.push_back({type + "." + listName,
                                "entry " + std::to_string(i) + " names no object; the switch would act on nothing"});
}

}  // namespace variant_support
