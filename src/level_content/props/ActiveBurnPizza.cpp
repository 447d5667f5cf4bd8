/*
 * Swaps the fine pizza for the burnt one after a one-second wait; either reference may be empty.
 */
#include "level_content/props/ActiveBurnPizza.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(ActiveBurnPizza)

void ActiveBurnPizza::OnEnable() { StartCoroutine(Burn()); }

Routine ActiveBurnPizza::Burn() {
    co_await WaitForSeconds{1.0f};
    if (FinePizza) FinePizza->SetActive(false);
    if (BurnedPizza) BurnedPizza->SetActive(true);
}
