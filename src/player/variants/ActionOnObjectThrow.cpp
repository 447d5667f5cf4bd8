/*
 * Releases an item for good and then switches two lists of objects on and off. DropItem runs the
 * base release first and starts one ObjectManipulationOnThrow routine per list entry, so the
 * delays run side by side. Delays and detach flags live in parallel lists matched by position, and
 * CheckAuthoredValues compares their lengths with the object lists.
 */
#include "player/variants/ActionOnObjectThrow.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Validate.h"
#include "player/variants/VariantSupport.h"

namespace Pranklore_5 {

PL_REGISTER(ActionOnObjectThrow)


void ActionOnObjectThrow::DropItem(bool isOnlyExcluding) {
    (void)isOnlyExcluding;
    // The caller's argument is ignored: even a release that asks only to leave the hands runs as a
    // full one, and the throw lists follow it.
    FixedPointItem::DropItem(false);
    // An object listed twice uses the entries of its first position.
    const auto run = [this](const std::vector<Ref<GameObject>>& list, const std::vector<float>& delays,
                            const std::vector<bool>& flags, const char* delaysName, const char* flagsName, bool on) {
        for (const Ref<GameObject>& object : list) {
            // For {A, B, A} with delays {1, 2, 5} the third entry finds position 0, so both
            // routines for A use the 1 and the 5 is not read.
            const auto at = static_cast<std::size_t>(std::find(list.begin(), list.end(), object) - list.begin());
            StartCoroutine(ObjectManipulationOnThrow(object, variant_support::DelayAt(delays, at, delaysName, *this), on,
                                                     variant_support::FlagAt(flags, at, flagsName, *this)));
        }
    };
    run(objectsToEnableOnThrow, objectsEnableTimeOnThrow, UnparentEnableObjectOnThrow, "objectsEnableTimeOnThrow",
        "UnparentEnableObjectOnThrow", true);
    run(objectsToDisableOnThrow, objectsDisableTimeOnThrow, UnparentDisableObjectOnThrow, "objectsDisableTimeOnThrow",
        "UnparentDisableObjectOnThrow", false);
}

Routine ActionOnObjectThrow::ObjectManipulationOnThrow(Ref<GameObject> obj, float time, bool enableStatus,
                                                       bool ShouldUnparent) {
    if (!obj) {
        platform::Log::Error("An empty entry in the throw lists of " + transform().Path());
        co_return;
    }
    // Detaching comes before the wait, so the object stops following its parent while the delay
    // still runs.
    if (ShouldUnparent) obj->transform().SetParent(nullptr, true);
    co_await WaitForSeconds{time};
    // The object can be destroyed during the wait, so the reference is tested again before use.
    if (obj) obj->SetActive(enableStatus);
}

void ActionOnObjectThrow::CheckAuthoredValues(const platform::Component& component,
                                              std::vector<platform::RuleFinding>& findings) {
    const auto& p = static_cast<const ActionOnObjectThrow&>(component);
    const std::string type = p.GetType().name;
    using variant_support::RequireMatched;
    RequireMatched(type, "objectsToEnableOnThrow", p.objectsToEnableOnThrow.size(), "objectsEnableTimeOnThrow",
                   p.objectsEnableTimeOnThrow.size(), findings);
    RequireMatched(type, "objectsToEnableOnThrow", p.objectsToEnableOnThrow.size(), "UnparentEnableObjectOnThrow",
                   p.UnparentEnableObjectOnThrow.size(), findings);
    RequireMatched(type, "objectsToDisableOnThrow", p.objectsToDisableOnThrow.size(), "objectsDisableTimeOnThrow",
                   p.objectsDisableTimeOnThrow.size(), findings);
    RequireMatched(type, "objectsToDisableOnThrow", p.objectsToDisableOnThrow.size(), "UnparentDisableObjectOnThrow",
                   p.UnparentDisableObjectOnThrow.size(), findings);
    variant_support::RequireEntries(type, "objectsToEnableOnThrow", p.objectsToEnableOnThrow, findings);
    variant_support::RequireEntries(type, "objectsToDisableOnThrow", p.objectsToDisableOnThrow, findings);
}

}  // namespace Pranklore_5
