#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/ui/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "player/items/ItemKinds.h"

namespace Pranklore_5 {

/// Static helpers shared by many components.
class UtilityMethods : public Behaviour {
    PL_COMPONENT(UtilityMethods, Behaviour)

    /// The item kind's number.
    static int GetItemValue(ItemName item) { return static_cast<int>(item); }
    /// `from` minus `to`, in seconds (negative when `from` is earlier).
    static double TimeDifferenceInSeconds(const DateTime& from, const DateTime& to);
    /// The seconds field (0..59) of a date-time text; 0 when it does not parse.
    static int GetSecondsFromTimeString(const std::string& time);
    /// Trims both ends and appends "." unless the line already ends with one.
    static void PutFullStopAtEndOfLine(std::string& line);
    /// Each angle above 180 loses 360 (190 becomes -170; 180 stays).
    static Vector3 ClampedEulerAngles(Vector3 v);

    /// The letters of a text: one entry per character, whole UTF-8 sequences kept together.
    static std::vector<std::string> Letters(const std::string& text);

    /// Types `dataText` into `text` letter by letter within about `time` seconds of scaled time,
    /// then sets the whole text and ends a frame later. The label is not cleared first.
    static Routine TypeProceduralText(Ref<platform::Text> text, std::string dataText, float time);
    /// The same on unscaled time, each letter due at its share of `time` from the start, so the
    /// whole text stands within `time` even while the game is frozen.
    static Routine TypeProceduralTextRealtime(Ref<platform::Text> text, std::string dataText, float time);
    /// Raised with each text a typing routine finished, for the runner's timeline.
    inline static platform::Event<std::string> typed;

    /// Adds a component of the source's type to `destination` and copies every reflected field.
    Component* CopyComponent(const Component& source, GameObject& destination);

    /// The scene object that a level-template copy now stands for: the object that took the
    /// copy's settings while it still exists, otherwise `obj` itself.
    static GameObject* GetActualObject(GameObject* obj);
};

}  // namespace Pranklore_5
