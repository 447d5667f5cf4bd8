// Writes seeds for the frame and room targets: one frame of each message the game sends, and
// a room input where two clients meet, create their avatars and call each other.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/net/wire/FrameCodec.h"

namespace wire = platform::net::wire;

namespace {

std::vector<std::uint8_t> Bytes(const wire::Message& m) { return wire::Encode(m).bytes; }

// The length goes into one byte, so a frame must be at most 255 bytes: one of 300 would be
// recorded as 44, and the room target would read the other 256 as further records.
void Record(std::vector<std::uint8_t>& input, std::uint8_t control, const std::vector<std::uint8_t>& frame) {
    input.push_back(control);
    input.push_back(static_cast<std::uint8_t>(frame.size()));
    input.insert(input.end(), frame.begin(), frame.end());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_room_seeds FRAME_DIR ROOM_DIR\n");
        return 2;
    }
    platform::net::RoomOptions two;
    two.maxPlayers = 2;
    // The room records below pick frames by index and the seed files are numbered in this order,
    // so a new message belongs at the end.
    const std::vector<wire::Message> frames = {
        wire::JoinLobby{},
        wire::CreateRoom{"", two},
        wire::JoinRoom{"Room1"},
        wire::JoinRandom{2, {}},
        wire::SetRoomFlags{false, false, true},
        wire::Instantiate{"Multiplayer/Thief", {1001}, {0, 0, 0}, {1, 0, 0, 0}, 0, {}},
        wire::Instantiate{"Multiplayer/Teacher", {2001}, {1, 0, 1}, {1, 0, 0, 0}, 0, {}},
        wire::Rpc{1001, "ChangeAnimation", 1, {2}},
        wire::Rpc{1, "remoteMissionComplete", 5, {0, 4}},
        wire::Rpc{3, "SendData", 5, {10, std::string("word"), 15.0f, true}},
        wire::Transform{1001, {1, 0, 2}, {1, 0, 0, 0}},
        wire::LeaveRoom{},
    };
    int n = 0;
    for (const auto& f : frames) {
        std::ofstream(std::string(argv[1]) + "/seed" + std::to_string(n++), std::ios::binary)
            .write(reinterpret_cast<const char*>(Bytes(f).data()), static_cast<std::streamsize>(Bytes(f).size()));
    }
    std::vector<std::uint8_t> input;
    // The low two bits of the control byte plus one give the client. No greeting is recorded, as
    // the room target sends one itself before a client's first frame.
    Record(input, 0, Bytes(frames[1]));   // client 1 creates
    Record(input, 1, Bytes(frames[3]));   // client 2 joins at random
    Record(input, 0, Bytes(frames[5]));
    Record(input, 1, Bytes(frames[6]));
    Record(input, 0, Bytes(frames[7]));
    Record(input, 8, Bytes(frames[10]));  // a pose on the unreliable channel
    Record(input, 1, Bytes(frames[8]));
    // On a tick the length byte sets the time step: 0.05 * (0 % 64) = 0, so the server ticks with
    // the clock where it was.
    Record(input, 0x80, {});
    // 0x41 is the disconnect bit 0x40 plus 1 for client 2; with 0x20 clear, Disconnect is passed
    // false.
    Record(input, 0x41, {});
    std::ofstream(std::string(argv[2]) + "/match", std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    return 0;
}
