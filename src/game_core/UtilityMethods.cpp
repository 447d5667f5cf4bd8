/*
 * Small stateless helpers for times, sentences, angles and components; each works only on what the
 * caller passes in.
 */
#include "game_core/UtilityMethods.h"

#include "platform/core/Register.h"

namespace Pranklore_5 {

PL_REGISTER(UtilityMethods)

double UtilityMethods::TimeDifferenceInSeconds(const DateTime& from, const DateTime& to) {
    return static_cast<double>(platform::SecondsBetween(to, from));
}

// The result is the seconds field alone, not a total; text that does not parse gives 0, the same
// as a real zero.
int UtilityMethods::GetSecondsFromTimeString(const std::string& time) {
    auto parsed = DateTime::Parse(time);
    return parsed ? parsed->second : 0;
}

void UtilityMethods::PutFullStopAtEndOfLine(std::string& line) {
    const auto first = line.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) {
        line = ".";
        return;
    }
    const auto last = line.find_last_not_of(" \t\r\n\f\v");
    line = line.substr(first, last - first + 1);
    if (line.back() != '.') line += '.';
}

Vector3 UtilityMethods::ClampedEulerAngles(Vector3 v) {
    // One full turn comes off an angle above 180, so 350 becomes -10 while 180 stays.
    for (int i = 0; i < 3; ++i)
        if (v[i] > 180.0f) v[i] -= 360.0f;
    return v;
}

Component* UtilityMethods::CopyComponent(const Component& source, GameObject& destination) {
    Component* copy = destination.AddComponent(source.GetType());
    if (copy) platform::CopyFields(source, *copy);
    return copy;
}

}  // namespace Pranklore_5
