#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Enum.h"
#include "platform/core/Reflection.h"

namespace platform::sdk {

/// The two ad formats the network serves; a video unit is an interstitial unit of its own id.
PL_ENUM(AdFormat, Interstitial = 0, Rewarded = 1)

/// The notifications of one ad unit.
PL_ENUM(AdEventKind, Loaded = 0, FailedToLoad = 1, Opening = 2, Started = 3, Rewarded = 4, Closed = 5,
        LeftApplication = 6, FailedToShow = 7)

/// How one show plays out, as the user and the network would have it.
PL_ENUM(AdShowOutcome, Watched = 0, ClosedEarly = 1, Failed = 2, RewardAfterClose = 3, TwoRewards = 4, LeftApp = 5)

/// One notification as a unit's listener receives it on the main loop.
struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    int unit = 0;
    std::string unitId;
    AdFormat format = AdFormat::Interstitial;
    /// The show the notification belongs to (0 for load answers).
    int show = 0;
    /// The failure message of FailedToLoad and FailedToShow.
    std::string message;
};

/// The answer to one load request.
struct AdLoadAnswer {
    double seconds = 0.5;
    bool fill = true;
    std::string error = "No fill";
};

/// How one show goes: the outcome and how long the ad plays before its reward.
struct AdShowPlan {
    AdShowOutcome outcome = AdShowOutcome::Watched;
    double seconds = 5.0;
    std::string error = "Internal error";
};

/// One mediation adapter as the initialisation reports it.
struct AdAdapterStatus {
    std::string name;
    std::string description;
    bool ready = true;
};

/// What the device answers: the initialisation, and per format a default load answer and
/// show plan, preceded by answers consumed one per request. Read from a JSON file:
///
///   {"initialize": {"seconds": 0.2, "adapters": [{"name": "A", "description": "d", "ready": true}]},
///    "load": {"seconds": 0.5, "fill": true, "error": "No fill"},
///    "show": {"outcome": "Watched", "seconds": 5, "error": "Internal error"},
///    "rewarded": {"load": {...}, "show": {...}, "loads": [{...}], "shows": [{...}]},
///    "interstitial": {...}}
///
/// Every key is optional; the default profile fills every request after a short latency.
struct AdDeviceProfile {
    struct Format {
        std::optional<AdLoadAnswer> load;
        std::optional<AdShowPlan> show;
        std::vector<AdLoadAnswer> loads;
        std::vector<AdShowPlan> shows;
    };
    double initSeconds = 0.2;
    std::vector<AdAdapterStatus> adapters{{"SimulatedNetwork", "the network on this machine", true}};
    AdLoadAnswer load;
    AdShowPlan show;
    Format interstitial;
    Format rewarded;

    static std::optional<AdDeviceProfile> Parse(const Json& json, const std::string& file,
                                                 std::vector<LoadError>& errors);
    static std::optional<AdDeviceProfile> Load(const std::filesystem::path& file, std::vector<LoadError>& errors);
};

/// The ad network client: a network on this machine that behaves as a real one at its
/// interface. Requests are answered after a latency, shows play out over time, and every
/// notification is delivered by Advance, which the world's frame calls with unscaled time
/// (an ad plays on while the game stands at time scale 0). Listeners may call back into the
/// network (a reward handler loading the next ad); what they start is delivered later.
class AdNetwork {
public:
    using Listener = std::function<void(const AdEvent&)>;
    using InitDone = std::function<void(const std::vector<AdAdapterStatus>&)>;

    AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    void SetProfile(AdDeviceProfile profile);
    const AdDeviceProfile& profile() const { return profile_; }

    /// Starts the network; `done` hears the adapters' status once it is up. A second call
    /// while starting or started only adds its `done`.
    void Initialize(const std::string& appId, InitDone done);
    bool IsInitialized() const { return initialized_; }
    bool IsInitializing() const { return initStarted_ && !initialized_; }

    /// A unit of `format` on `unitId`; its notifications go to `listener`.
    int CreateUnit(AdFormat format, const std::string& unitId, Listener listener);
    /// Drops the unit: nothing more is delivered to its listener.
    void DestroyUnit(int unit);
    bool IsLoaded(int unit) const;
    bool IsLoading(int unit) const;
    /// Requests an ad. Ignored while one is loaded or loading; fails with a message before
    /// the network was started.
    void Load(int unit);
    /// Shows the loaded ad and returns the show's number; the unit is empty again at once.
    /// With nothing loaded, or while another ad plays, it returns 0 and the unit hears
    /// FailedToShow.
    int Show(int unit);

    /// The user's privacy-consent answer. The network keeps it for later starts in the installed
    /// preference store (as a device's ad SDK keeps it in the application's own storage), and
    /// in memory when there is none.
    void SetUserConsent(bool granted);
    /// The kept answer; empty while the user has not answered.
    std::optional<bool> userConsent() const;
    /// The store key the answer is kept under.
    static constexpr const char* kConsentKey = "AdNetwork:UserConsent";

    /// The next answers for `format`, consumed one per request before the profile's.
    void ScriptLoad(AdFormat format, AdLoadAnswer answer);
    void ScriptShow(AdFormat format, AdShowPlan plan);

    /// Delivers a notification the network invents (a late second reward, say) to the unit
    /// after `seconds`.
    void Post(int unit, AdEventKind kind, int show, double seconds, std::string message = {});

    /// Moves the network's clock on and delivers every notification due, in order.
    void Advance(double seconds);
    double now() const { return now_; }
    /// Notifications waiting for delivery.
    std::size_t pending() const { return queue_.size(); }
    /// An ad is on screen.
    bool showing() const { return showing_ != 0; }

    /// The process-wide client.
    static AdNetwork& Current();
    /// A fresh client with the default profile, nothing started and no units.
    static void ResetCurrent();

private:
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        Listener listener;
        bool loading = false;
        bool loaded = false;
    };
    struct Pending {
        double due = 0;
        std::uint64_t order = 0;
        int unit = 0;  // 0: the initialisation
        AdEvent event;
    };
    AdLoadAnswer NextLoad(AdFormat format);
    AdShowPlan NextShow(AdFormat format);
    void Queue(int unit, AdEventKind kind, int show, double seconds, std::string message = {});
    void AnswerLoad(int unit, double notBefore);
    void Deliver(const Pending& p);

    AdDeviceProfile profile_;
    std::map<AdFormat, std::deque<AdLoadAnswer>> scriptedLoads_;
    std::map<AdFormat, std::deque<AdShowPlan>> scriptedShows_;
    std::size_t profileLoadsUsed_[2] = {0, 0};
    std::size_t profileShowsUsed_[2] = {0, 0};
    std::optional<bool> consent_;
    bool initStarted_ = false, initialized_ = false;
    double initDoneAt_ = 0;
    std::vector<InitDone> initListeners_;
    std::map<int, Unit> units_;
    int nextUnit_ = 1;
    int nextShow_ = 1;
    int showing_ = 0;
    /// By moment, then by order of queueing: the next due is always the first.
    std::map<std::pair<double, std::uint64_t>, Pending> queue_;
    std::uint64_t nextOrder_ = 1;
    double now_ = 0;
};

/// Lets `pranklore validate` check every device profile under content/devices/.
void RegisterAdProfileAssets();

}  // namespace platform::sdk
