#pragma once

#include "platform/ComponentBase.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// What the stock cells share: switching a cell's parts on and off; a missing part is skipped.

namespace inventory_cell_support {

void Show(const Ref<GameObject>& object, bool on);

template <typename T>
void ShowObjectOf(const Ref<T>& component, bool on) {
    if (component) component->gameObject().SetActive(on);
}

}  // namespace inventory_cell_support
