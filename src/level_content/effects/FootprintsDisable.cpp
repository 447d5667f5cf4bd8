#include "level_content/effects/FootprintsDisable.h"

#include "platform/core/Register.h"

PL_REGISTER(FootprintsDisable)

void FootprintsDisable::Update() {
    // A missing object counts as gone, like one switched off.
    if (relatedObject && relatedObject->activeInHierarchy()) return;
    if (nextFootprints) nextFootprints->SetActive(true);
    gameObject().SetActive(false);
}
