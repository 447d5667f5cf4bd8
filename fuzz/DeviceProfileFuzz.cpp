// A device profile as the runner reads one (--device), and when it is sound, the shipped menu
// played under it for four seconds: the ad network starts, loads and answers as it says.

#include "ProfileFuzz.h"
#include "platform/sdk/AdNetwork.h"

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
            auto profile = platform::sdk::AdDeviceProfile::Parse(json, "fuzz profile", errors);
            if (!profile) return false;
            platform::sdk::AdNetwork::ResetCurrent();
            platform::sdk::AdNetwork::Current().SetProfile(std::move(*profile));
            return true;
        },
        "Menu", 240);
    platform::sdk::AdNetwork::ResetCurrent();
    return 0;
}
