/*
 * Checks the wire codec from both ends: what Encode writes Decode must read back, and what either
 * must refuse comes back with the right error. Good messages come from one shared sample list,
 * which feeds both the round trip and the test of shortened frames. Bad frames are put together
 * byte by byte with a small builder, because the encoder refuses to make them. The tables pair
 * each input with one expected error, so an input should break one rule and no other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/net/wire/FrameCodec.h"

namespace wire = platform::net::wire;
using wire::FrameError;

namespace {

// Raw frame bytes, for frames the encoder would never make.
struct Raw {
    std::vector<std::uint8_t> b;
    // Writes the byte as it is, with no field type before it; a frame begins with this one.
    Raw& tag(std::uint8_t t) { return byte(t); }
    Raw& byte(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    // Low byte first: a length of 10 goes out as 0A 00.
    Raw& u16(std::uint16_t v) { return byte(v & 0xFF).byte(v >> 8); }
    Raw& u32(std::uint32_t v) {
        // Low byte first here too: 1001 is 0x3E9 and goes out as E9 03 00 00.
        for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    // A field is a type byte followed by its value: 1 int, 2 bool, 3 float, 4 string, 5 vector, 6
    // quaternion, 7 list.
    Raw& i32(int v) { return byte(1).u32(static_cast<std::uint32_t>(v)); }
    // Takes a byte and not a bool, so that a frame can carry a value such as 2.
    Raw& boolean(std::uint8_t v) { return byte(2).byte(v); }
    Raw& f32(float f) {
        std::uint32_t bits;
        // Copies the bit pattern instead of converting the value, so NaN and infinity reach the
        // frame unchanged.
        std::memcpy(&bits, &f, 4);
        return byte(3).u32(bits);
    }
    Raw& str(const std::string& s) { return strLen(static_cast<std::uint16_t>(s.size()), s); }
    // The length is given apart from the bytes, so a frame can claim 10 bytes and carry 3. str()
    // is the honest form, and its cast to 16 bits limits it to 65535 bytes.
    Raw& strLen(std::uint16_t n, const std::string& bytes) {
        byte(4).u16(n);
        for (char c : bytes) byte(static_cast<std::uint8_t>(c));
        return *this;
    }
    Raw& vec(float x, float y, float z) {
        byte(5);
        for (float f : {x, y, z}) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, 4);
            u32(bits);
        }
        return *this;
    }
    Raw& quat() {
        byte(6);
        for (float f : {0.f, 0.f, 0.f, 1.f}) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, 4);
            u32(bits);
        }
        return *this;
    }
    // Writes the count alone. The caller appends the elements, and may append fewer than the count
    // says.
    Raw& list(std::uint16_t n) { return byte(7).u16(n); }
};

std::uint8_t Tag(const wire::Message& m) { return wire::TagOf(m); }

// A remote call's header up to its argument list.
Raw RpcHead() { return Raw().tag(Tag(wire::Rpc{})).i32(1).str("Names").i32(1); }

// The order matters in one place: the round-trip test takes messages[10] to be the SendData call.
// Insert a new sample after that one, or change the index there.
std::vector<wire::Message> OneOfEach() {
    platform::net::RoomOptions options;
    options.maxPlayers = 2;
    options.publishUserId = true;
    options.customProperties = {{"mode", std::string("quick")}, {"level", 3}};
    platform::net::RoomInfo info;
    info.name = "Room1";
    info.playerCount = 1;
    info.maxPlayers = 2;
    info.customProperties = {{"f", 1.5f}};
    wire::Instantiate inst{"Multiplayer/Thief", {1001, 1002}, {1, 2, 3}, {1, 0, 0, 0}, 0, {7, std::string("x")}};
    return {wire::Hello{1, "5.3.2", "Ann", 2, "42", {{"token", "secret-token"}, {"username", "42"}}},
            wire::JoinLobby{},
            wire::LeaveLobby{},
            wire::CreateRoom{"", options},
            wire::JoinRoom{"_PrivateRaceRoom_1700000000"},
            wire::JoinRandom{2, {{"mode", std::string("quick")}}},
            wire::LeaveRoom{},
            wire::SetRoomFlags{false, false, true},
            inst,
            wire::Destroy{1001},
            wire::Rpc{1, "SendData", 5, {10, std::string("word"), 15.0f, true}},
            wire::Transform{1001, {0.5f, 0, -2}, {0.7071f, 0, 0.7071f, 0}},
            wire::Ping{9},
            wire::SetPlayerProps{{{"ready", true}}},
            wire::Welcome{"42"},
            wire::Refused{4001, "Protocol 2 is not 1"},
            wire::LobbyJoined{},
            wire::LobbyLeft{},
            wire::RoomList{{info, info}},
            wire::JoinedRoom{true, "Room1", 1, 1, 2, true, true, {{"a", 1}}, {{1, "Ann", ""}, {2, "Bob", "7"}}},
            wire::OpFailed{2, 32760, "No match found"},
            wire::LeftRoom{},
            wire::PlayerEntered{{2, "Bob", ""}},
            wire::PlayerLeft{2, 1},
            wire::MasterSwitched{2},
            wire::PlayerPropsChanged{2, {{"ready", false}}},
            wire::Instantiated{2, inst},
            wire::Destroyed{{2001, 2002}},
            wire::RpcIn{2, wire::Rpc{1, "IsRematch", 1, {false}}},
            wire::TransformIn{2, wire::Transform{2001, {1, 1, 1}, {1, 0, 0, 0}}},
            wire::Pong{9}};
}

TEST(FrameCodecTest, EveryMessageSurvivesTheRoundTrip) {
    const auto messages = OneOfEach();
    // Tag 0 is refused, so the tags run from 1 to MaxTag and need as many samples. A message type
    // added without a sample stops the test here.
    ASSERT_EQ(messages.size(), static_cast<std::size_t>(wire::MaxTag()));
    for (const wire::Message& m : messages) {
        const wire::Encoded e = wire::Encode(m);
        ASSERT_TRUE(e.ok()) << wire::MessageName(Tag(m)) << ": " << platform::EnumName(e.error);
        const wire::Decoded d = wire::Decode(e.bytes);
        ASSERT_TRUE(d.ok()) << wire::MessageName(Tag(m)) << ": " << platform::EnumName(d.error) << " at " << d.offset;
        EXPECT_EQ(d.message->index(), m.index());
        // Encoding the decoded message again shows a field lost or changed in decoding as
        // differing bytes. A field that the encoder itself left out would not show, which the
        // comparison by value of messages[10] below covers for one call.
        EXPECT_EQ(wire::Encode(*d.message).bytes, e.bytes) << wire::MessageName(Tag(m));
    }
    const auto d = wire::Decode(wire::Encode(messages[10]).bytes);
    const auto& rpc = std::get<wire::Rpc>(*d.message);
    EXPECT_EQ(rpc.method, "SendData");
    EXPECT_EQ(rpc.args, (platform::net::NetArgs{10, std::string("word"), 15.0f, true}));
}

TEST(FrameCodecTest, RefusesEveryMalformedFrame) {
    // One byte past the limits of 64 and 1024, so a check that is off by one shows up.
    const std::string over64(65, 'n');
    const std::string over1k(1025, 's');
    Raw tooManyArgs = RpcHead().list(17);
    // The 17 elements really follow the count, so the refusal is for their number and not for a
    // frame that ends too early.
    for (int i = 0; i < 17; ++i) tooManyArgs.i32(i);
    Raw tooManyProps = Raw().tag(Tag(wire::SetPlayerProps{})).list(17);
    for (int i = 0; i < 17; ++i) tooManyProps.str("k" + std::to_string(i)).i32(i);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<std::uint8_t> oversize(wire::kMaxFrameBytes + 1, 0);
    // A known tag in front, so the size is the one thing wrong with the start of this frame.
    oversize[0] = Tag(wire::Ping{});

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        FrameError error;
    };
    // Each row is right up to its one defect. In "an int cut short" the 1 is the int type and the
    // 7 is the first of four value bytes, so three are missing.
    const Case cases[] = {
        {"nothing at all", {}, FrameError::Empty},
        {"a tag with its fields missing", Raw().tag(Tag(wire::Ping{})).b, FrameError::Truncated},
        {"an int cut short", Raw().tag(Tag(wire::Ping{})).byte(1).byte(7).b, FrameError::Truncated},
        {"a string length past the end", Raw().tag(Tag(wire::JoinRoom{})).strLen(10, "abc").b, FrameError::Truncated},
        {"a list count past the end", RpcHead().list(3).i32(1).b, FrameError::Truncated},
        {"tag zero", Raw().tag(0).b, FrameError::UnknownTag},
        {"a tag past the last message", Raw().tag(static_cast<std::uint8_t>(wire::MaxTag() + 1)).b,
         FrameError::UnknownTag},
        {"a string where an int belongs", Raw().tag(Tag(wire::Ping{})).str("1").b, FrameError::WrongFieldType},
        {"an unknown field type", Raw().tag(Tag(wire::Ping{})).byte(99).u32(0).b, FrameError::WrongFieldType},
        {"a list argument", RpcHead().list(1).list(0).b, FrameError::WrongFieldType},
        {"seventeen arguments", tooManyArgs.b, FrameError::TooManyArgs},
        {"seventeen properties", tooManyProps.b, FrameError::TooManyProperties},
        {"a room name of 65 bytes", Raw().tag(Tag(wire::JoinRoom{})).str(over64).b, FrameError::StringTooLong},
        {"a string argument of 1025 bytes", RpcHead().list(1).str(over1k).b, FrameError::StringTooLong},
        {"an overlong UTF-8 form", Raw().tag(Tag(wire::JoinRoom{})).str("\xC0\x80").b, FrameError::InvalidUtf8},
        {"a lone continuation byte", Raw().tag(Tag(wire::JoinRoom{})).str("a\x80").b, FrameError::InvalidUtf8},
        {"a UTF-16 surrogate", Raw().tag(Tag(wire::JoinRoom{})).str("\xED\xA0\x80").b, FrameError::InvalidUtf8},
        {"a UTF-8 sequence cut short", Raw().tag(Tag(wire::JoinRoom{})).str("\xE2\x82").b, FrameError::InvalidUtf8},
        {"a NaN position",
         Raw().tag(Tag(wire::Transform{})).i32(1001).vec(0, nan, 0).quat().b, FrameError::NotFinite},
        {"an infinite float argument", RpcHead().list(1).f32(inf).b, FrameError::NotFinite},
        {"a bool of 2", Raw().tag(Tag(wire::SetRoomFlags{})).boolean(2).boolean(0).boolean(0).b, FrameError::BadBool},
        {"bytes after the message", Raw().tag(Tag(wire::Ping{})).i32(1).byte(0).b, FrameError::TrailingBytes},
        {"a frame over 64 KiB", oversize, FrameError::TooLarge},
    };
    for (const Case& c : cases) {
        const wire::Decoded d = wire::Decode(c.bytes);
        EXPECT_FALSE(d.ok()) << c.what;
        EXPECT_EQ(d.error, c.error) << c.what << ": " << platform::EnumName(d.error);
    }
}

TEST(FrameCodecTest, TheEncoderRefusesWhatBreaksALimitInsteadOfCuttingIt) {
    // Parentheses matter: they ask for 17 copies of the value, where braces would make a list of
    // the elements given.
    platform::net::NetArgs seventeen(17, platform::net::NetValue{1});
    platform::net::RoomInfo heavy;
    heavy.name = "R";
    // Sixteen properties of 1000 characters keep within the limits on count and length. One such
    // room is about 16,000 bytes, so the eight in the list below come to about 128,000 and break
    // the 65,536 of a frame and nothing else.
    for (int i = 0; i < 16; ++i) heavy.customProperties["p" + std::to_string(i)] = std::string(1000, 'v');
    struct Case {
        const char* what;
        wire::Message message;
        FrameError error;
    };
    const Case cases[] = {
        {"a 65-byte method name", wire::Rpc{1, std::string(65, 'm'), 1, {}}, FrameError::StringTooLong},
        {"seventeen arguments", wire::Rpc{1, "Names", 1, seventeen}, FrameError::TooManyArgs},
        {"a NaN rotation", wire::Transform{1001, {0, 0, 0}, {std::nanf(""), 0, 0, 0}}, FrameError::NotFinite},
        {"invalid UTF-8 in a nickname", wire::Hello{1, "5.3.2", "\xFF", 0, "", {}}, FrameError::InvalidUtf8},
        {"a room list over 64 KiB", wire::RoomList{std::vector<platform::net::RoomInfo>(8, heavy)}, FrameError::TooLarge},
    };
    for (const Case& c : cases) {
        const wire::Encoded e = wire::Encode(c.message);
        EXPECT_EQ(e.error, c.error) << c.what;
        // A refusal hands back no bytes, so a caller that overlooks the error has no partial frame
        // to send.
        EXPECT_TRUE(e.bytes.empty()) << c.what;
    }
}

TEST(FrameCodecTest, NoPrefixOfAFrameIsReadPastItsEnd) {
    // Each prefix sits in a buffer of exactly its size, so a read past it is caught by the
    // address sanitizer; the decoder must refuse every one but the whole frame.
    for (const wire::Message& m : OneOfEach()) {
        const std::vector<std::uint8_t> whole = wire::Encode(m).bytes;
        // Stops one short of the full size, so each buffer here is a true prefix.
        for (std::size_t n = 0; n < whole.size(); ++n) {
            // The empty prefix gets one byte of storage, while the span below still says 0.
            auto buffer = std::make_unique<std::uint8_t[]>(n == 0 ? 1 : n);
            std::memcpy(buffer.get(), whole.data(), n);
            const wire::Decoded d = wire::Decode(std::span<const std::uint8_t>(buffer.get(), n));
            // Since n is below whole.size() throughout the loop, accepting any prefix makes the
            // expectation fail.
            if (d.ok()) {
                // Only a message without fields is whole at its tag alone.
                EXPECT_EQ(n, whole.size()) << wire::MessageName(Tag(m)) << " accepted at " << n;
            }
            // The offset says how far decoding came, and it may reach the end of the prefix but
            // not pass it.
            EXPECT_LE(d.offset, n);
        }
    }
}

TEST(FrameCodecTest, Utf8Validation) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The valid rows use sequences of one to four bytes. F4 90 80 80 would be a code point above
    // U+10FFFF, C3 lacks its second byte, FE never occurs in UTF-8, and E0 80 AF is a slash
    // spelled in three bytes.
    const Case cases[] = {{"", true},          {"plain", true},        {"caf\xC3\xA9", true},
                          {"\xE2\x82\xAC", true}, {"\xF0\x9F\x98\x80", true}, {"\xF4\x90\x80\x80", false},
                          {"\xC3", false},     {"\xFE", false},         {"\xE0\x80\xAF", false}};
    for (const Case& c : cases) EXPECT_EQ(wire::IsValidUtf8(c.text), c.valid) << c.text;
}

}  // namespace
