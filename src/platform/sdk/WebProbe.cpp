#include "platform/sdk/WebProbe.h"

#include <utility>

#include "platform/net/NetService.h"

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
    if (Probe().responder) return Probe().responder(url);
    // The request goes out through the device's network, which answers as its profile says.
    const net::NetWebResult r = net::NetService::Current().WebGet(url);
    return WebResult{r.ok, r.error};
}

void WebProbe::SetResponder(Responder responder) { Probe().responder = std::move(responder); }
const std::vector<std::string>& WebProbe::Requests() { return Probe().requests; }

void WebProbe::Reset() {
    Probe().responder = nullptr;
    Probe().requests.clear();
}

}  // namespace platform::sdk
