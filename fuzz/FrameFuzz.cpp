// The room protocol's decoder on arbitrary bytes: no crash, no read past the input, and
// whatever it accepts encodes back to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/net/wire/FrameCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace wire = platform::net::wire;
    // A copy of exactly the input's size, so a read past it is caught.
    auto copy = std::make_unique<std::uint8_t[]>(size ? size : 1);
    if (size) std::memcpy(copy.get(), data, size);
    const wire::Decoded d = wire::Decode(std::span<const std::uint8_t>(copy.get(), size));
    if (!d.ok()) return 0;
    const wire::Encoded e = wire::Encode(*d.message);
    if (!e.ok() || e.bytes.size() != size || std::memcmp(e.bytes.data(), data, size) != 0) {
        // Floats: -0 and 0 both decode, and a decoded frame re-encodes bit for bit; anything
        // else differing means the decoder accepted what the encoder would not write.
        std::fprintf(stderr, "frame fuzz: an accepted %s frame does not encode back to itself\n",
                     wire::MessageName(data[0]));
        std::abort();
    }
    return 0;
}
