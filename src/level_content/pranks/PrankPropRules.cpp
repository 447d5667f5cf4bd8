/*
 * Registers content checks for the prank props. One check, for a missing button, is shared by nine
 * component types, and a second covers the stone's rock. Each check appends a finding that names
 * the component type and the field, and adds nothing when the link is set.
 */
#include "level_content/pranks/PrankPropRules.h"

#include "level_content/pranks/BombPlacer.h"
#include "level_content/pranks/BottleMixing.h"
#include "level_content/pranks/ChairWithPin.h"
#include "level_content/pranks/FreezerScript.h"
#include "level_content/pranks/GhostPaperPlacement.h"
#include "level_content/pranks/PaperCutting.h"
#include "level_content/pranks/Thorw_Stone.h"
#include "level_content/pranks/VandalizeFloor.h"
#include "level_content/pranks/sideTable.h"
#include "platform/Engine.h"
#include "platform/core/Validate.h"

namespace {

using platform::RuleFinding;

void RequirePrankButton(const platform::Component& c, std::vector<RuleFinding>& f) {
    // The cast is unchecked, so this rule may be registered only for types derived from
    // Interactable.
    const auto& prop = static_cast<const Interactable&>(c);
    if (!prop.interactionBtn)
        f.push_back({c.GetType().name + ".interactionBtn", "no button: the prank can never be used"});
}

void RequireRock(const platform::Component& c, std::vector<RuleFinding>& f) {
    // This cast likewise relies on the rule being registered for Thorw_Stone alone.
    if (!static_cast<const Thorw_Stone&>(c).Rock)
        f.push_back({c.GetType().name + ".Rock", "no rock: the throw is played by the rock's animator"});
}

}  // namespace

void AddPrankPropRules() {
    // A new prop with a button needs its type in this list to be checked; the type's name keeps
    // the rule titles apart, as in "BombPlacer button".
    for (const platform::TypeInfo* type :
         {&ChairWithPin::StaticType(), &BombPlacer::StaticType(), &GhostPaperPlacement::StaticType(),
          &PaperCutting::StaticType(), &FreezerScript::StaticType(), &sideTable::StaticType(),
          &VandalizeFloor::StaticType(), &Thorw_Stone::StaticType(), &BottleMixing::StaticType()})
        platform::AddContentRule(type->name + " button", *type, &RequirePrankButton);
    platform::AddContentRule("thrown stone", Thorw_Stone::StaticType(), &RequireRock);
}
