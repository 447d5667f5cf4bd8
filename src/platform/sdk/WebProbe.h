#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdk {

/// How one web request ended: `ok`, or the error text.
struct WebResult {
    bool ok = false;
    std::string error;
};

/// A plain HTTP GET whose only use is to tell whether the network answers. A request ends at
/// once, answered by the installed responder, or else by the device's network
/// (`net::NetService::WebGet`, as its profile allows). Every requested address is kept for tests
/// and the timeline.
class WebProbe {
public:
    using Responder = std::function<WebResult(std::string_view url)>;

    /// Requests `url` and returns how the request ended.
    static WebResult Get(std::string_view url);
    /// Answers the following requests; an empty one hands them to the device's network.
    static void SetResponder(Responder responder);
    static const std::vector<std::string>& Requests();
    /// No responder and no requests kept.
    static void Reset();
};

}  // namespace platform::sdk
