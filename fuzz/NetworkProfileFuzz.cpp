// A network profile as the runner reads one (--network), and when it is sound, the shipped
// network test scene played under it: the connection, the rooms and the peer's calls, spawns,
// moves and leaving, for four seconds.

#include "ProfileFuzz.h"
#include "platform/net/NetService.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::InitialiseGame();
    fuzzsupport::ShippedContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::PlayUnderProfile(
        data, size,
        [](const platform::Json& json) {
            std::vector<platform::LoadError> errors;
            auto profile = platform::net::NetProfile::Parse(json, "fuzz profile", errors);
            if (!profile) return false;
            platform::net::NetService::ResetCurrent();
            platform::net::NetService::Current().SetProfile(std::move(*profile));
            return true;
        },
        "NetworkTest", 240);
    platform::net::NetService::ResetCurrent();
    return 0;
}
