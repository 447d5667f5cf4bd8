#include "platform/sdk/WebProbe.h"

#include <utility>

namespace platform::sdk {
namespace {
struct ProbeState {
    WebProbe::Responder responder;
    std::vector<std::string> requests;
};
ProbeState& Probe() {
    static ProbeState s;
    return s;
}
}  // namespace

WebResult WebProbe::Get(std::string_view url) {
    Probe().requests.emplace_back(url);
    // Waits for: a network service (until then a request without a responder fails as offline).
    if (!Probe().responder) return WebResult{false, "offline"};
    return Probe().responder(url);
}

void WebProbe::SetResponder(Responder responder) { Probe().responder = std::move(responder); }
const std::vector<std::string>& WebProbe::Requests() { return Probe().requests; }

void WebProbe::Reset() {
    Probe().responder = nullptr;
    Probe().requests.clear();
}

}  // namespace platform::sdk
