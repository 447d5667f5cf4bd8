/*
 * Simulates an ad network on a clock that only Advance moves. Initialize, Load and Show choose
 * their results at once, from scripted answers or the device profile, and queue notifications with
 * a due time. Advance takes these out in time order, and Deliver updates the unit before calling
 * its listener. ProfileReader turns a JSON profile into those answers and collects problems with
 * their paths. The pump drives the shared client from the frame.
 */
#include "platform/sdk/AdNetwork.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdNetworkPump.h"
#include "platform/storage/PreferenceStore.h"

namespace platform::sdk {
namespace {

std::unique_ptr<AdNetwork>& NetworkSlot() {
    static std::unique_ptr<AdNetwork> network = std::make_unique<AdNetwork>();
    return network;
}

// How long the pieces of a show take around the ad's own play time.
constexpr double kOpenSeconds = 0.1;
constexpr double kCloseSeconds = 0.3;

/// Reads one profile object strictly: every key known, every value of its type.
class ProfileReader {
public:
    ProfileReader(const std::string& file, std::vector<LoadError>& errors) : file_(file), errors_(errors) {}

    void Fail(const std::string& where, const std::string& message) {
        errors_.push_back(LoadError{file_, "", where, message});
    }

    // Goes through all keys instead of stopping at the first unknown one, so one run reports them
    // all. On false the callers skip the object's values; the recorded error makes Parse reject
    // the profile.
    bool Keys(const Json& j, const std::string& where, std::initializer_list<const char*> known) {
        if (!j.is_object()) {
            Fail(where, "expected an object");
            return false;
        }
        bool ok = true;
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
                Fail(Join(where, key), "unknown key");
                ok = false;
            }
        }
        return ok;
    }

    // An absent key leaves `out` at its default, and so does a bad value, which is also reported.
    // Both ends are allowed: 0 and 3600 pass, -1 and 3601 do not.
    void Seconds(const Json& j, const std::string& where, const char* key, double& out) {
        if (!j.contains(key)) return;
        const Json& v = j.at(key);
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 3600) {
            Fail(Join(where, key), "expected a number of seconds from 0 to 3600");
            return;
        }
        out = v.get<double>();
    }
    void Bool(const Json& j, const std::string& where, const char* key, bool& out) {
        if (!j.contains(key)) return;
        if (!j.at(key).is_boolean()) return Fail(Join(where, key), "expected true or false");
        out = j.at(key).get<bool>();
    }
    void Text(const Json& j, const std::string& where, const char* key, std::string& out) {
        if (!j.contains(key)) return;
        if (!j.at(key).is_string()) return Fail(Join(where, key), "expected a text");
        out = j.at(key).get<std::string>();
    }

    AdLoadAnswer Load(const Json& j, const std::string& where) {
        AdLoadAnswer a;
        if (!Keys(j, where, {"seconds", "fill", "error"})) return a;
        Seconds(j, where, "seconds", a.seconds);
        Bool(j, where, "fill", a.fill);
        Text(j, where, "error", a.error);
        return a;
    }
    AdShowPlan Show(const Json& j, const std::string& where) {
        AdShowPlan p;
        if (!Keys(j, where, {"outcome", "seconds", "error"})) return p;
        if (j.contains("outcome")) {
            const Json& v = j.at("outcome");
            const auto outcome = v.is_string() ? EnumParse<AdShowOutcome>(v.get<std::string>()) : std::nullopt;
            if (!outcome) {
                Fail(Join(where, "outcome"),
                     "expected Watched, ClosedEarly, Failed, RewardAfterClose, TwoRewards or LeftApp");
            } else {
                p.outcome = *outcome;
            }
        }
        Seconds(j, where, "seconds", p.seconds);
        Text(j, where, "error", p.error);
        return p;
    }
    // `load` and `show` stay empty when absent, which is how NextLoad and NextShow know to fall
    // back to the profile-wide answer.
    AdDeviceProfile::Format Format(const Json& j, const std::string& where) {
        AdDeviceProfile::Format f;
        if (!Keys(j, where, {"load", "show", "loads", "shows"})) return f;
        if (j.contains("load")) f.load = Load(j.at("load"), Join(where, "load"));
        if (j.contains("show")) f.show = Show(j.at("show"), Join(where, "show"));
        List(j, where, "loads", [&](const Json& e, const std::string& w) { f.loads.push_back(Load(e, w)); });
        List(j, where, "shows", [&](const Json& e, const std::string& w) { f.shows.push_back(Show(e, w)); });
        return f;
    }
    template <typename F>
    void List(const Json& j, const std::string& where, const char* key, F each) {
        if (!j.contains(key)) return;
        const Json& v = j.at(key);
        if (!v.is_array()) return Fail(Join(where, key), "expected a list");
        for (std::size_t i = 0; i < v.size(); ++i) each(v[i], Join(where, key) + "[" + std::to_string(i) + "]");
    }

    static std::string Join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }

private:
    const std::string& file_;
    std::vector<LoadError>& errors_;
};

}  // namespace

std::optional<AdDeviceProfile> AdDeviceProfile::Parse(const Json& json, const std::string& file,
                                                      std::vector<LoadError>& errors) {
    // The list may already hold errors from other files, so success is judged by whether it grew,
    // not by whether it is empty.
    const std::size_t before = errors.size();
    ProfileReader r(file, errors);
    AdDeviceProfile p;
    if (!r.Keys(json, "", {"initialize", "load", "show", "interstitial", "rewarded"})) return std::nullopt;
    if (json.contains("initialize")) {
        const Json& init = json.at("initialize");
        if (r.Keys(init, "initialize", {"seconds", "adapters"})) {
            r.Seconds(init, "initialize", "seconds", p.initSeconds);
            // A given list replaces the default adapter instead of adding to it, so an empty list
            // means no adapters.
            if (init.contains("adapters")) p.adapters.clear();
            r.List(init, "initialize", "adapters", [&](const Json& e, const std::string& w) {
                AdAdapterStatus a;
                if (!r.Keys(e, w, {"name", "description", "ready"})) return;
                r.Text(e, w, "name", a.name);
                r.Text(e, w, "description", a.description);
                r.Bool(e, w, "ready", a.ready);
                p.adapters.push_back(std::move(a));
            });
        }
    }
    if (json.contains("load")) p.load = r.Load(json.at("load"), "load");
    if (json.contains("show")) p.show = r.Show(json.at("show"), "show");
    if (json.contains("interstitial")) p.interstitial = r.Format(json.at("interstitial"), "interstitial");
    if (json.contains("rewarded")) p.rewarded = r.Format(json.at("rewarded"), "rewarded");
    // Reading goes on after an error only to find more of them; a single one discards the whole
    // profile.
    if (errors.size() != before) return std::nullopt;
    return p;
}

std::optional<AdDeviceProfile> AdDeviceProfile::Load(const std::filesystem::path& file,
                                                     std::vector<LoadError>& errors) {
    std::string problem;
    const std::optional<Json> json = ReadContentJson(file, problem);
    if (!json) {
        errors.push_back(LoadError{file.string(), "", "", problem});
        return std::nullopt;
    }
    return Parse(*json, file.string(), errors);
}

// The counters restart so the new `loads` and `shows` lists are read from their first entry.
// Scripted answers stay, and notifications already queued keep their timing.
void AdNetwork::SetProfile(AdDeviceProfile profile) {
    profile_ = std::move(profile);
    profileLoadsUsed_[0] = profileLoadsUsed_[1] = 0;
    profileShowsUsed_[0] = profileShowsUsed_[1] = 0;
}

// `done` is stored before any check, so it is answered by the next delivery for unit 0 whatever
// state the network is in. The first call alone sets the start-up time, which Load also reads.
void AdNetwork::Initialize(const std::string& appId, InitDone done) {
    if (done) initListeners_.push_back(std::move(done));
    if (initialized_) {
        // Started already: the late caller hears the status as soon as the next frame delivers.
        Queue(0, AdEventKind::Loaded, 0, 0);
        return;
    }
    if (initStarted_) return;
    initStarted_ = true;
    initDoneAt_ = now_ + profile_.initSeconds;
    Log::Debug("Ad network: initializing app '" + appId + "'");
    Queue(0, AdEventKind::Loaded, 0, profile_.initSeconds);
}

int AdNetwork::CreateUnit(AdFormat format, const std::string& unitId, Listener listener) {
    // Ids start at 1, as 0 stands for the initialisation, and are not reused, so a notification
    // still queued for a destroyed unit cannot reach a later one.
    const int id = nextUnit_++;
    units_[id] = Unit{format, unitId, std::move(listener)};
    return id;
}

void AdNetwork::DestroyUnit(int unit) { units_.erase(unit); }

bool AdNetwork::IsLoaded(int unit) const {
    const auto it = units_.find(unit);
    return it != units_.end() && it->second.loaded;
}

bool AdNetwork::IsLoading(int unit) const {
    const auto it = units_.find(unit);
    return it != units_.end() && it->second.loading;
}

// Marks the unit as loading and queues the answer. Deliver clears the flag, and until then further
// calls do nothing. An unknown id is ignored.
void AdNetwork::Load(int unit) {
    const auto it = units_.find(unit);
    if (it == units_.end() || it->second.loaded || it->second.loading) return;
    it->second.loading = true;
    if (!initStarted_) {
        Queue(unit, AdEventKind::FailedToLoad, 0, 0, "The network is not initialized");
        return;
    }
    // The answer is taken now, not at delivery, so requests consume answers in calling order. With
    // the defaults, a load made 0.05 s into the 0.2 s start-up waits 0.15 + 0.5 = 0.65 s.
    const AdLoadAnswer answer = NextLoad(it->second.format);
    // A request made while the network starts is answered once it is up.
    const double wait = std::max(0.0, initDoneAt_ - now_) + answer.seconds;
    if (answer.fill) Queue(unit, AdEventKind::Loaded, 0, wait);
    else Queue(unit, AdEventKind::FailedToLoad, 0, wait, answer.error);
}

int AdNetwork::Show(int unit) {
    const auto it = units_.find(unit);
    if (it == units_.end()) return 0;
    if (!it->second.loaded || showing_ != 0) {
        // Show number 0 keeps this refusal apart from an ad that is playing: Deliver frees the
        // screen only for a matching nonzero number.
        Queue(unit, AdEventKind::FailedToShow, 0, 0, showing_ ? "Another ad is showing" : "The ad is not ready");
        return 0;
    }
    Unit& u = it->second;
    u.loaded = false;
    const int show = nextShow_++;
    // The screen counts as taken from here, before Opening is delivered, so a second Show in the
    // same frame is refused.
    showing_ = show;
    const AdShowPlan plan = NextShow(u.format);
    const bool rewarded = u.format == AdFormat::Rewarded;
    const double end = kOpenSeconds + plan.seconds;
    auto reward = [&](double at) {
        if (rewarded) Queue(unit, AdEventKind::Rewarded, show, at);
    };
    if (plan.outcome == AdShowOutcome::Failed) {
        Queue(unit, AdEventKind::FailedToShow, show, kOpenSeconds, plan.error);
        return show;
    }
    Queue(unit, AdEventKind::Opening, show, kOpenSeconds);
    if (rewarded) Queue(unit, AdEventKind::Started, show, kOpenSeconds);
    // With the default 5 s ad, `end` is 5.1. For a rewarded unit, Watched rewards at 5.1 and
    // closes at 5.4; ClosedEarly closes at 2.6 with no reward; RewardAfterClose closes at 5.1 and
    // rewards at 5.4; TwoRewards rewards at 5.1 and 5.25 and closes at 5.4; LeftApp leaves at 2.6,
    // rewards at 5.1 and closes at 5.4.
    switch (plan.outcome) {
        case AdShowOutcome::Watched:
            reward(end);
            Queue(unit, AdEventKind::Closed, show, end + kCloseSeconds);
            break;
        case AdShowOutcome::ClosedEarly:
            Queue(unit, AdEventKind::Closed, show, kOpenSeconds + plan.seconds / 2);
            break;
        case AdShowOutcome::RewardAfterClose:
            Queue(unit, AdEventKind::Closed, show, end);
            reward(end + kCloseSeconds);
            break;
        case AdShowOutcome::TwoRewards:
            reward(end);
            reward(end + kCloseSeconds / 2);
            Queue(unit, AdEventKind::Closed, show, end + kCloseSeconds);
            break;
        case AdShowOutcome::LeftApp:
            Queue(unit, AdEventKind::LeftApplication, show, kOpenSeconds + plan.seconds / 2);
            reward(end);
            Queue(unit, AdEventKind::Closed, show, end + kCloseSeconds);
            break;
        case AdShowOutcome::Failed:
            break;
    }
    return show;
}

void AdNetwork::ScriptLoad(AdFormat format, AdLoadAnswer answer) { scriptedLoads_[format].push_back(std::move(answer)); }
void AdNetwork::ScriptShow(AdFormat format, AdShowPlan plan) { scriptedShows_[format].push_back(std::move(plan)); }

void AdNetwork::Post(int unit, AdEventKind kind, int show, double seconds, std::string message) {
    Queue(unit, kind, show, seconds, std::move(message));
}

// Takes the first source that has something: scripted answers, the profile's list for the format,
// the format's default, then the profile-wide default. With two entries in `loads`, the third
// unscripted request gets a default.
AdLoadAnswer AdNetwork::NextLoad(AdFormat format) {
    if (auto& scripted = scriptedLoads_[format]; !scripted.empty()) {
        AdLoadAnswer a = std::move(scripted.front());
        scripted.pop_front();
        return a;
    }
    const AdDeviceProfile::Format& f = format == AdFormat::Rewarded ? profile_.rewarded : profile_.interstitial;
    std::size_t& used = profileLoadsUsed_[static_cast<int>(format)];
    if (used < f.loads.size()) return f.loads[used++];
    return f.load ? *f.load : profile_.load;
}

AdShowPlan AdNetwork::NextShow(AdFormat format) {
    if (auto& scripted = scriptedShows_[format]; !scripted.empty()) {
        AdShowPlan p = std::move(scripted.front());
        scripted.pop_front();
        return p;
    }
    const AdDeviceProfile::Format& f = format == AdFormat::Rewarded ? profile_.rewarded : profile_.interstitial;
    std::size_t& used = profileShowsUsed_[static_cast<int>(format)];
    if (used < f.shows.size()) return f.shows[used++];
    return f.show ? *f.show : profile_.show;
}

void AdNetwork::Queue(int unit, AdEventKind kind, int show, double seconds, std::string message) {
    Pending p;
    p.due = now_ + seconds;
    p.order = nextOrder_++;
    p.unit = unit;
    p.event.kind = kind;
    p.event.unit = unit;
    p.event.show = show;
    p.event.message = std::move(message);
    // The key is built first because `p` is moved from on the next line. The order number breaks
    // ties: Opening and Started are both due 0.1 s after Show and stay in the order they were
    // queued.
    const std::pair<double, std::uint64_t> key{p.due, p.order};
    queue_.emplace(key, std::move(p));
}

void AdNetwork::Advance(double seconds) {
    // A negative step counts as 0, so the clock does not run back, though notifications already
    // due are still delivered.
    const double until = now_ + std::max(0.0, seconds);
    // One at a time, earliest first, with the clock at each notification's moment: what a
    // listener starts is timed from then, and is delivered in this same pass when due.
    for (;;) {
        const auto next = queue_.begin();
        // The small tolerance keeps rounding in summed frame times from pushing a notification due
        // right at the end into the next call.
        if (next == queue_.end() || next->second.due > until + 1e-9) break;
        Pending p = std::move(next->second);
        queue_.erase(next);
        now_ = std::max(now_, p.due);
        Deliver(p);
    }
    now_ = until;
}

// Unit state changes before the listener runs, so a listener hearing Loaded can call Show straight
// away, and one hearing Closed can show another loaded ad.
void AdNetwork::Deliver(const Pending& p) {
    if (p.unit == 0) {
        initialized_ = true;
        std::vector<InitDone> listeners;
        // Swapped out so that a listener calling Initialize adds to the fresh list, not to the one
        // being walked.
        listeners.swap(initListeners_);
        for (const InitDone& done : listeners) done(profile_.adapters);
        return;
    }
    const auto it = units_.find(p.unit);
    if (it == units_.end()) return;
    Unit& u = it->second;
    AdEvent event = p.event;
    event.unitId = u.unitId;
    event.format = u.format;
    switch (event.kind) {
        case AdEventKind::Loaded:
            u.loading = false;
            u.loaded = true;
            break;
        case AdEventKind::FailedToLoad: u.loading = false; break;
        case AdEventKind::Closed:
        case AdEventKind::FailedToShow:
            // The number must match, so a late or posted Closed for an earlier show does not free
            // the screen under the present one.
            if (event.show != 0 && event.show == showing_) showing_ = 0;
            break;
        default: break;
    }
    // The listener may destroy the unit or load again: copy it before the call.
    const Listener listener = u.listener;
    if (listener) listener(event);
}

void AdNetwork::SetUserConsent(bool granted) {
    // Kept in memory first, so the answer holds for this client even when there is no store or the
    // write fails.
    consent_ = granted;
    if (PreferenceStore* store = PreferenceStore::Installed())
        if (!store->SetInt(kConsentKey, granted ? 1 : 0))
            Log::Warning("ad network: the consent answer is kept for this run only: " + store->lastError());
}

std::optional<bool> AdNetwork::userConsent() const {
    // Memory wins; the store is asked when this client has been given no answer, as after a
    // restart or ResetCurrent. A missing key means unanswered, unlike a stored 0, which is a
    // refusal.
    if (consent_) return consent_;
    if (const PreferenceStore* store = PreferenceStore::Installed())
        if (store->HasKey(kConsentKey)) return store->GetInt(kConsentKey) != 0;
    return std::nullopt;
}

AdNetwork& AdNetwork::Current() { return *NetworkSlot(); }
// The old client goes with its units and queue, so references taken from Current() before this
// call must not be used after it.
void AdNetwork::ResetCurrent() { NetworkSlot() = std::make_unique<AdNetwork>(); }

void AdNetworkPump::Animate(float dt, float unscaledDt) {
    (void)dt;
    AdNetwork::Current().Advance(unscaledDt);
}

// The registered check loads each JSON profile in the folder and lists those that parse, by file
// name without extension; problems go to `errors`. A missing folder gives an empty list, not an
// error.
void RegisterAdProfileAssets() {
    Content::RegisterAssetKind("device profile", [](const Content& content, std::vector<LoadError>& errors) {
        std::vector<std::string> names;
        const auto dir = content.root() / "devices";
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (entry.path().extension() != ".json") continue;
            std::string problem;
            if (!content.FileInside(std::filesystem::path("devices") / entry.path().filename(), problem)) {
                errors.push_back(LoadError{entry.path().string(), "", "", "the device profile " + problem});
                continue;
            }
            if (AdDeviceProfile::Load(entry.path(), errors)) names.push_back(entry.path().stem().string());
        }
        // Directory order is unspecified; sorting keeps the list the same from run to run.
        std::sort(names.begin(), names.end());
        return names;
    });
}

}  // namespace platform::sdk
