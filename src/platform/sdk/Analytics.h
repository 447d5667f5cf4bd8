#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Enum.h"

namespace platform::sdk {

/// Direction of a resource event: currency gained or spent.
PL_ENUM(ResourceFlow, Undefined = 0, Source = 1, Sink = 2)

/// Stage of a progression event.
PL_ENUM(ProgressionStatus, Undefined = 0, Start = 1, Complete = 2, Fail = 3)

PL_ENUM(AnalyticsEventKind, Undefined = 0, Design = 1, Resource = 2, Progression = 3)

/// One event as the service received it. Only the fields of its kind are set.
struct AnalyticsEvent {
    AnalyticsEventKind kind = AnalyticsEventKind::Undefined;
    /// 1 for the first event since the service was created or reset.
    std::int64_t sequence = 0;
    /// Wall-clock time from platform::Clock, "yyyy-MM-dd HH:mm:ss".
    std::string time;

    // Design
    std::string eventId;

    // Resource
    ResourceFlow flow = ResourceFlow::Undefined;
    std::string currency;
    float amount = 0.0f;
    std::string itemType;
    std::string itemId;

    // Progression
    ProgressionStatus status = ProgressionStatus::Undefined;
    std::string progression01;
    std::string progression02;
    std::string progression03;
    int score = 0;

    /// The event as one JSON object on one line, as the events file holds it.
    std::string ToJsonLine() const;
};

/// The analytics service client. Every event is kept by the recorder, passed to listeners and,
/// once the service is initialised with a file, appended to it as one JSON line.
class Analytics {
public:
    using Listener = std::function<void(const AnalyticsEvent&)>;

    Analytics() = default;
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    /// Starts the service. The events file is "analytics.jsonl" beside the installed
    /// preference store's file; an in-memory or missing store means no file.
    void Initialize();
    /// Starts the service writing to `eventsFile`; an empty path means no file.
    void Initialize(const std::filesystem::path& eventsFile);
    bool IsInitialized() const { return initialized_; }
    /// The file events are appended to; empty when there is none.
    const std::filesystem::path& eventsFile() const { return eventsFile_; }

    /// While off (the analytics client's scene object is switched off) every event is dropped:
    /// not recorded, not written, not heard. On by default.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    void AddDesignEvent(std::string_view eventId);
    void AddResourceEvent(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                          std::string_view itemId);
    void AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02, std::string_view progression03, int score);

    /// The recorder: every event so far, oldest first.
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }

    int AddListener(Listener listener);
    void RemoveListener(int id);

    /// The process-wide service.
    static Analytics& Current();
    /// Replaces the process-wide service with a fresh, uninitialised one (no events, no
    /// listeners, no file). Tests call it between cases.
    static void ResetCurrent();

private:
    void Record(AnalyticsEvent event);
    void CloseFile();

    bool initialized_ = false;
    bool enabled_ = true;
    std::filesystem::path eventsFile_;
    std::FILE* file_ = nullptr;
    std::int64_t nextSequence_ = 1;
    std::vector<AnalyticsEvent> events_;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, Listener>> listeners_;
};

}  // namespace platform::sdk
