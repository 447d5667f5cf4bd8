#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace platform {

/// A push button. A press (Click) runs `onClick`'s listeners as they were bound at that moment.
class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    PL_COMPONENT(Button, Selectable)
    PL_FIELDS(onClick, onPointerDown, onPointerUp)
    PL_METHODS(Click)

    /// Runs on every press of an active, interactable button.
    Event<> onClick;
    /// Runs when a pointer goes down on the button, interactable or not, as an event trigger would.
    Event<> onPointerDown;
    /// Runs when that pointer goes up.
    Event<> onPointerUp;

    /// Presses the button: runs `onClick` when the button is enabled, on an active object and interactable.
    void Click();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace platform
