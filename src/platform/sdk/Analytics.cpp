/*
 * Turns typed calls into analytics events and hands each one to an in-memory list, an optional
 * file of JSON lines and the registered listeners. The Add methods only fill in the fields of
 * their kind; Record then numbers and dates the event, writes it, stores it and notifies, in that
 * order. Recording does not depend on Initialize, which sets a flag and picks the file, so events
 * recorded earlier stay in memory and are not written later. One replaceable process-wide instance
 * stands behind Current.
 */
#include "platform/sdk/Analytics.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/storage/FloatText.h"
#include "platform/storage/Json.h"
#include "platform/storage/PreferenceStore.h"

namespace platform::sdk {
namespace {

// Built on first use, so code that runs during static initialisation can already reach it.
std::unique_ptr<Analytics>& CurrentSlot() {
    static std::unique_ptr<Analytics> current = std::make_unique<Analytics>();
    return current;
}

}  // namespace

std::string AnalyticsEvent::ToJsonLine() const {
    Json j;
    j["seq"] = sequence;
    j["time"] = time;
    j["kind"] = EnumName(kind);
    // An Undefined kind falls to the default and yields only seq, time and kind.
    switch (kind) {
        case AnalyticsEventKind::Design: j["id"] = eventId; break;
        case AnalyticsEventKind::Resource:
            j["flow"] = EnumName(flow);
            j["currency"] = currency;
            // Through the shortest text, so 0.1f is written as 0.1 and not as its double expansion.
            if (std::isfinite(amount))
                j["amount"] = std::strtod(FloatText(amount).c_str(), nullptr);
            else
                j["amount"] = nullptr;
            j["itemType"] = itemType;
            j["itemId"] = itemId;
            break;
        case AnalyticsEventKind::Progression:
            j["status"] = EnumName(status);
            j["progression01"] = progression01;
            j["progression02"] = progression02;
            j["progression03"] = progression03;
            j["score"] = score;
            break;
        default: break;
    }
    return DumpJson(j);
}

Analytics::~Analytics() { CloseFile(); }

// Nulling the handle makes a second call harmless, as when a failed write has closed the file and
// the destructor runs later.
void Analytics::CloseFile() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void Analytics::Initialize() {
    const PreferenceStore* store = PreferenceStore::Installed();
    if (store && !store->path().empty())
        Initialize(store->path().parent_path() / "analytics.jsonl");
    else
        Initialize(std::filesystem::path());
}

// A repeated call switches files but keeps the events, the listeners and the running sequence.
void Analytics::Initialize(const std::filesystem::path& eventsFile) {
    CloseFile();
    initialized_ = true;
    eventsFile_.clear();
    if (eventsFile.empty()) return;
    std::error_code ec;
    // The error code is not read: if the directory could not be made, the fopen below fails and
    // that is reported.
    if (eventsFile.has_parent_path()) std::filesystem::create_directories(eventsFile.parent_path(), ec);
    // Append mode keeps the lines of earlier runs. A new service counts from 1 again, so seq
    // values can repeat within one file.
    file_ = std::fopen(eventsFile.c_str(), "ae");
    if (!file_) {
        Log::Error("analytics: cannot open \"" + eventsFile.string() + "\": " + std::strerror(errno) +
                   "; events are kept in memory only");
        return;
    }
    eventsFile_ = eventsFile;
}

void Analytics::AddDesignEvent(std::string_view eventId) {
    AnalyticsEvent e;
    e.kind = AnalyticsEventKind::Design;
    e.eventId = eventId;
    Record(std::move(e));
}

void Analytics::AddResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                                 std::string_view itemType, std::string_view itemId) {
    AnalyticsEvent e;
    e.kind = AnalyticsEventKind::Resource;
    e.flow = flow;
    e.currency = currency;
    e.amount = amount;
    e.itemType = itemType;
    e.itemId = itemId;
    Record(std::move(e));
}

void Analytics::AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02, std::string_view progression03, int score) {
    AnalyticsEvent e;
    e.kind = AnalyticsEventKind::Progression;
    e.status = status;
    e.progression01 = progression01;
    e.progression02 = progression02;
    e.progression03 = progression03;
    e.score = score;
    Record(std::move(e));
}

void Analytics::Record(AnalyticsEvent event) {
    // Tested before numbering, so a dropped event leaves no gap: after 1 and 2 are recorded and
    // one is dropped, the next is 3.
    if (!enabled_) return;
    event.sequence = nextSequence_++;
    event.time = Clock::Current().Now().ToString();
    if (file_) {
        const std::string line = event.ToJsonLine() + "\n";
        // One write per line, flushed at once, so a crash loses at most the line being written.
        if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
            Log::Error("analytics: writing \"" + eventsFile_.string() + "\" failed; the file is closed");
            CloseFile();
            eventsFile_.clear();
        }
    }
    // The move comes after the file write because ToJsonLine needs the fields intact.
    events_.push_back(std::move(event));
    if (!listeners_.empty()) {
        // A listener may add or remove listeners, or clear the recorder: walk copies.
        auto listeners = listeners_;
        // A listener removed during this walk still hears this event; one added during it starts
        // with the next.
        const AnalyticsEvent recorded = events_.back();
        for (auto& [id, listener] : listeners) listener(recorded);
    }
}

int Analytics::AddListener(Listener listener) {
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Analytics::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

Analytics& Analytics::Current() { return *CurrentSlot(); }

// Destroying the old service closes its file. A reference taken from Current before this call must
// not be used afterwards.
void Analytics::ResetCurrent() { CurrentSlot() = std::make_unique<Analytics>(); }

}  // namespace platform::sdk
