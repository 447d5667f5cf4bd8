// The room protocol's decoder on arbitrary bytes: no crash, no read past the input, and
// whatever it accepts the encoder can write again, and that writing decodes to itself.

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
    // Properties come back in key order, so the first writing may differ from the input;
    // from then on a frame must read and write back to the same bytes.
    const wire::Encoded e = wire::Encode(*d.message);
    if (!e.ok()) {
        std::fprintf(stderr, "frame fuzz: an accepted %s frame cannot be written again (%s)\n",
                     wire::MessageName(data[0]), platform::EnumName(e.error).c_str());
        std::abort();
    }
    const wire::Decoded again = wire::Decode(e.bytes);
    if (!again.ok() || wire::Encode(*again.message).bytes != e.bytes) {
        std::fprintf(stderr, "frame fuzz: a written %s frame does not read back to itself\n", wire::MessageName(data[0]));
        std::abort();
    }
    return 0;
}
