/*
 * Chains two delayed calls from OnEnable: the match flame at 1 s, then the clothes fire and the
 * parent's switch-off at 3 s.
 */
#include "level_content/reactions/FireClothes.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(FireClothes)

void FireClothes::OnEnable() { Invoke("TurnOnFire", 1); }

void FireClothes::TurnOnFire() {
    if (MatchStickFire) MatchStickFire->SetActive(true);
    Invoke("BurnClothes", 2);
}

void FireClothes::BurnClothes() {
    if (ClothesFire) ClothesFire->SetActive(true);
    if (Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}
