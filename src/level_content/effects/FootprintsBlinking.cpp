/*
 * Loops over the trail in one coroutine, hiding the current pair of prints, laying the highlighted
 * pair in its place and restoring the previous pair on the next step.
 */
#include "level_content/effects/FootprintsBlinking.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(FootprintsBlinking)

void FootprintsBlinking::OnEnable() { StartCoroutine(Walk()); }

void FootprintsBlinking::ShowPrints(std::size_t index, bool shown) {
    if (index >= footprints.size() || !footprints[index]) return;
    Transform& pair = footprints[index]->transform();
    for (std::size_t i = 0; i < 2 && i < pair.childCount(); ++i) pair.GetChild(i)->gameObject().SetActive(shown);
}

Routine FootprintsBlinking::Walk() {
    std::size_t step = 0;
    while (!footprints.empty()) {
        // Runs before the wrap below, so the last pair is restored too: with three pairs, step 3
        // shows pair 2, then becomes 0 and hides pair 0.
        if (step > 0) ShowPrints(step - 1, true);
        if (step >= footprints.size()) step = 0;
        ShowPrints(step, false);
        if (highlightedFootstep && footprints[step]) {
            highlightedFootstep->SetActive(true);
            Transform& pair = footprints[step]->transform();
            Transform& lit = highlightedFootstep->transform();
            for (std::size_t i = 0; i < 2 && i < pair.childCount() && i < lit.childCount(); ++i) {
                const Transform& print = *pair.GetChild(i);
                // Raised by 0.01 so the highlight does not lie in the same plane as the print's
                // position.
                lit.GetChild(i)->SetPositionAndRotation(print.position() + Vector3{0, 0.01f, 0}, print.rotation());
            }
        }
        ++step;
        co_await WaitForSeconds{kStepSeconds};
    }
}
