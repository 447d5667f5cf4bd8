/*
 * Small stateless helpers for times, text, angles and scene objects, plus two coroutines that type
 * a text into a label letter by letter. Both coroutines split the text with Letters, append to
 * what the label already shows, then set the full text, raise `typed` and wait one more frame.
 * They differ in the clock they wait on and in how they pace the letters.
 */
#include "game_core/state/UtilityMethods.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "player/items/InteractableItem.h"

namespace Pranklore_5 {

PL_REGISTER(UtilityMethods)

double UtilityMethods::TimeDifferenceInSeconds(const DateTime& from, const DateTime& to) {
    return static_cast<double>(platform::SecondsBetween(to, from));
}

// Returns the seconds field alone, so one minute thirty gives 30; text that does not parse gives
// 0.
int UtilityMethods::GetSecondsFromTimeString(const std::string& time) {
    auto parsed = DateTime::Parse(time);
    return parsed ? parsed->second : 0;
}

void UtilityMethods::PutFullStopAtEndOfLine(std::string& line) {
    const auto first = line.find_first_not_of(" \t\r\n\f\v");
    // Blank or empty text becomes a lone full stop; other text is trimmed at both ends first.
    if (first == std::string::npos) {
        line = ".";
        return;
    }
    const auto last = line.find_last_not_of(" \t\r\n\f\v");
    line = line.substr(first, last - first + 1);
    if (line.back() != '.') line += '.';
}

Vector3 UtilityMethods::ClampedEulerAngles(Vector3 v) {
    // Wraps once, for angles in 0..360: 350 becomes -10, while 180 stays.
    for (int i = 0; i < 3; ++i)
        if (v[i] > 180.0f) v[i] -= 360.0f;
    return v;
}

std::vector<std::string> UtilityMethods::Letters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The UTF-8 lead byte gives the letter's length, so 0xC3 takes two bytes; a stray
        // continuation byte counts as one.
        std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A sequence cut off at the end takes only the bytes left.
        n = std::min(n, text.size() - i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

Routine UtilityMethods::TypeProceduralText(Ref<platform::Text> text, std::string dataText, float time) {
    // Each run types its own letters, so runs on different labels do not mix.
    const std::vector<std::string> letters = Letters(dataText);
    std::size_t index = 0;
    for (;;) {
        // A missing label or an empty text only skips the letter.
        if (text && index < letters.size()) {
            text->text += letters[index];
            ++index;
        }
        // Leaving here also keeps an empty text from reaching the division below.
        if (index >= letters.size() || !text) break;
        co_await WaitForSeconds{time / static_cast<float>(letters.size())};
    }
    if (text) text->text = dataText;
    typed.Invoke(dataText);
    co_await NextFrame{};
}

Routine UtilityMethods::TypeProceduralTextRealtime(Ref<platform::Text> text, std::string dataText, float time) {
    const std::vector<std::string> letters = Letters(dataText);
    // Each letter is due at its share of the whole time from the start, so waits that end on
    // frame boundaries do not add up past `time`.
    const double start = platform::World::Current().unscaledTime();
    const double step = letters.empty() ? 0.0 : static_cast<double>(time) / static_cast<double>(letters.size());
    for (std::size_t index = 0; text && index < letters.size();) {
        text->text += letters[index];
        ++index;
        if (index >= letters.size()) break;
        // Four letters over 2 seconds fall due 0.5 apart; after a slow frame the wait is not
        // positive, so overdue letters follow at once.
        const double wait = start + step * static_cast<double>(index) - platform::World::Current().unscaledTime();
        if (wait > 0) co_await WaitForSecondsRealtime{static_cast<float>(wait)};
    }
    if (text) text->text = dataText;
    typed.Invoke(dataText);
    co_await NextFrame{};
}

Component* UtilityMethods::CopyComponent(const Component& source, GameObject& destination) {
    Component* copy = destination.AddComponent(source.GetType());
    if (copy) platform::CopyFields(source, *copy);
    return copy;
}

GameObject* UtilityMethods::GetActualObject(GameObject* obj) {
    if (!obj) return nullptr;
    const auto* item = obj->GetComponent<InteractableItem>();
    // Follows one link only; the referred object is not resolved further.
    if (item && item->isLevelObject && item->referringGameObject) return &item->referringGameObject->gameObject();
    return obj;
}

}  // namespace Pranklore_5
