/*
 * Draws a string through a list of points and refreshes it each frame, so it follows moving ends.
 * Start settles the last point first, then builds one renderer slot per segment, which Update
 * reads by the same index.
 */
#include "level_content/props/DrawStringBetweenPoints.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/LineRenderer.h"
#include "teacher/TeacherEnums.h"
#include "teacher/animation/AnimationEvents.h"

PL_REGISTER(DrawStringBetweenPoints)

void DrawStringBetweenPoints::Start() {
    constexpr auto kHeld = static_cast<std::size_t>(EnemyHoldingItems::RightShoeIceSki);
    // The value indexes the teacher's prop list, so a shift in the enum stops the build instead of
    // tying the string to another prop.
    static_assert(kHeld == 81);
    const auto* events = world().FindObjectOfType<AnimationEvents>(true);
    GameObject* held = events && kHeld < events->holdingItemsList.size() ? events->holdingItemsList[kHeld].get() : nullptr;
    if (!held) platform::Log::Error("DrawStringBetweenPoints on " + gameObject().name() + ": the teacher holds no prop " +
                                    std::to_string(kHeld) + "; the string keeps its authored end");
    else if (points.empty()) points.emplace_back(&held->transform());
    else points.back() = &held->transform();
    renderers.clear();
    // Four points give segments 0 to 2. Adding to `i` rather than subtracting from the unsigned
    // size keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (!points[i]) {
            // The empty slot keeps `renderers[i]` matched to `points[i]`; leaving it out would
            // shift the later segments.
            renderers.emplace_back(nullptr);
            continue;
        }
        GameObject& at = points[i]->gameObject();
        auto* line = at.GetComponent<platform::LineRenderer>();
        if (!line) line = at.AddComponent<platform::LineRenderer>();
        line->SetMaterial(material);
        renderers.emplace_back(line);
    }
}

void DrawStringBetweenPoints::Update() {
    for (std::size_t i = 0; i < renderers.size() && i + 1 < points.size(); ++i) {
        platform::LineRenderer* line = renderers[i].get();
        if (!line || !points[i] || !points[i + 1]) continue;
        line->SetPositionCount(2);
        line->SetPosition(0, points[i]->position());
        line->SetPosition(1, points[i + 1]->position());
        line->startWidth = size;
        line->endWidth = size;
    }
}
