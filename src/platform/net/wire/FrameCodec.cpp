/*
 * Turns one room-protocol message into the bytes of a frame and back. Each message type has one
 * Body template that lists its fields in wire order, and it runs with either a Writer or a Reader,
 * so the two directions share one layout. Encode writes the tag and then visits the message's
 * Body; Decode checks size and tag, and DecodeAs picks the type whose Body reads the rest. Both
 * archives keep the first error they meet, and a frame or message is handed out only if none was
 * recorded.
 */
#include "platform/net/wire/FrameCodec.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

namespace platform::net::wire {
namespace {

// Field types on the wire.
enum : std::uint8_t { kInt = 1, kBool = 2, kFloat = 3, kString = 4, kVector3 = 5, kQuaternion = 6, kList = 7 };

bool Finite(float f) { return std::isfinite(f); }

// Has the same method names as Reader so that a Body compiles against both, which is also why the
// values come in as non-const references. It goes on appending after an error; Encode then drops
// the bytes.
class Writer {
public:
    static constexpr bool reading = false;
    std::vector<std::uint8_t> out;
    FrameError error = FrameError::None;

    // The first error wins, so the reported cause is the earliest one and not a consequence of it.
    void Fail(FrameError e) {
        if (error == FrameError::None) error = e;
    }
    void I32(int& v) {
        Byte(kInt);
        Raw32(static_cast<std::uint32_t>(v));
    }
    void Bool(bool& v) {
        Byte(kBool);
        Byte(v ? 1 : 0);
    }
    void F32(float& v) {
        Byte(kFloat);
        Float(v);
    }
    void Name(std::string& s) { Str(s, kMaxNameBytes); }
    void Text(std::string& s) { Str(s, kMaxStringBytes); }
    void Vec(Vector3& v) {
        Byte(kVector3);
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Quat(Quaternion& q) {
        Byte(kQuaternion);
        Float(q.x);
        Float(q.y);
        Float(q.z);
        Float(q.w);
    }
    /// Starts a list of `count` entries; each entry is a fixed sequence of fields.
    std::size_t List(std::size_t count, std::size_t max, FrameError tooMany) {
        // The count has 16 bits on the wire. Capping it at 0xFFFF keeps the cast from wrapping,
        // and a count over `max` has already marked the frame as failed.
        if (count > max) Fail(tooMany);
        Byte(kList);
        Raw16(static_cast<std::uint16_t>(std::min<std::size_t>(count, 0xFFFF)));
        return count;
    }
    void Value(NetValue& v) {
        std::visit(
            [&](auto& x) {
                using T = std::decay_t<decltype(x)>;
                // The choice goes by type, so the order of the alternatives in NetValue doesn't
                // matter. What is not int, bool or float must be a std::string for Text to
                // compile.
                if constexpr (std::is_same_v<T, int>) I32(x);
                else if constexpr (std::is_same_v<T, bool>) Bool(x);
                else if constexpr (std::is_same_v<T, float>) F32(x);
                else Text(x);
            },
            v);
    }

private:
    void Byte(std::uint8_t b) { out.push_back(b); }
    void Raw16(std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    // Shifting writes the low byte first whatever the host's byte order: 0x01020304 goes out as 04
    // 03 02 01.
    void Raw32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Sends the bit pattern unchanged, so a value survives the round trip exactly: 1.0f is
    // 0x3F800000 and goes out as 00 00 80 3F. NaN and the infinities fail the frame.
    void Float(float f) {
        if (!Finite(f)) Fail(FrameError::NotFinite);
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        Raw32(bits);
    }
    // The limit and the length prefix count bytes, not characters. "Hi" becomes 04 02 00 48 69:
    // type, 16-bit length, text. A string both too long and malformed reports StringTooLong,
    // because that check comes first.
    void Str(const std::string& s, std::size_t max) {
        if (s.size() > max) Fail(FrameError::StringTooLong);
        if (!IsValidUtf8(s)) Fail(FrameError::InvalidUtf8);
        Byte(kString);
        const std::size_t n = std::min<std::size_t>(s.size(), 0xFFFF);
        Raw16(static_cast<std::uint16_t>(n));
        out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    }
};

// Reads fields from a borrowed span, which must outlive it. After the first error Need refuses
// everything, so the remaining reads of a Body do nothing and need no checks of their own.
class Reader {
public:
    static constexpr bool reading = true;
    explicit Reader(std::span<const std::uint8_t> data, std::size_t pos) : data_(data), pos_(pos) {}

    FrameError error = FrameError::None;
    std::size_t errorAt = 0;
    std::size_t pos() const { return pos_; }
    bool AtEnd() const { return pos_ == data_.size(); }

    // Records where the reader stands at the first error. Methods that have already moved past the
    // bad bytes step back before calling this, so that the offset points at the fault.
    void Fail(FrameError e) {
        if (error != FrameError::None) return;
        error = e;
        errorAt = pos_;
    }
    void I32(int& v) {
        // The order matters: Raw32 checks nothing itself, so Need(4) has to come first. On failure
        // `v` keeps its value.
        if (Type(kInt) && Need(4)) v = static_cast<int>(Raw32());
    }
    void Bool(bool& v) {
        if (!Type(kBool) || !Need(1)) return;
        const std::uint8_t b = data_[pos_];
        // Only 0 and 1 are accepted. The position moves after this check, so the error offset is
        // that of the value byte.
        if (b > 1) return Fail(FrameError::BadBool);
        ++pos_;
        v = b == 1;
    }
    void F32(float& v) {
        if (Type(kFloat)) v = Float();
    }
    void Name(std::string& s) { Str(s, kMaxNameBytes); }
    void Text(std::string& s) { Str(s, kMaxStringBytes); }
    void Vec(Vector3& v) {
        if (!Type(kVector3)) return;
        // No check is needed between the components: after a failure Float returns 0 without
        // moving, and DecodeAs discards the message.
        v.x = Float();
        v.y = Float();
        v.z = Float();
    }
    void Quat(Quaternion& q) {
        if (!Type(kQuaternion)) return;
        q.x = Float();
        q.y = Float();
        q.z = Float();
        q.w = Float();
    }
    // The first parameter is the Writer's count and means nothing here. Any failure returns 0, so
    // callers size their containers to nothing and skip their loops.
    std::size_t List(std::size_t, std::size_t max, FrameError tooMany) {
        if (!Type(kList) || !Need(2)) return 0;
        const std::size_t n = Raw16();
        if (n > max) {
            pos_ -= 2;
            Fail(tooMany);
            return 0;
        }
        return n;
    }
    void Value(NetValue& v) {
        if (!Need(1)) return;
        // Only peeks at the type byte; the typed read below consumes it. Vectors, quaternions and
        // lists are no NetValue and end in WrongFieldType.
        switch (data_[pos_]) {
            case kInt: {
                int x = 0;
                I32(x);
                v = x;
                break;
            }
            case kBool: {
                bool x = false;
                Bool(x);
                v = x;
                break;
            }
            case kFloat: {
                float x = 0;
                F32(x);
                v = x;
                break;
            }
            case kString: {
                std::string x;
                Text(x);
                v = std::move(x);
                break;
            }
            default: Fail(FrameError::WrongFieldType);
        }
    }

private:
    bool Need(std::size_t n) {
        if (error != FrameError::None) return false;
        // Subtracting avoids the overflow that `pos_ + n` could have. It relies on `pos_` never
        // passing the end, which holds because each advance follows a successful check and Decode
        // starts at 1 in a non-empty frame.
        if (data_.size() - pos_ < n) {
            Fail(FrameError::Truncated);
            return false;
        }
        return true;
    }
    // Consumes the type byte only when it matches, so a mismatch is reported at that byte.
    bool Type(std::uint8_t t) {
        if (!Need(1)) return false;
        if (data_[pos_] != t) {
            Fail(FrameError::WrongFieldType);
            return false;
        }
        ++pos_;
        return true;
    }
    // Precondition: the caller has had Need(2) succeed. Raw32 requires Need(4) in the same way.
    std::uint32_t Raw16() {
        const std::uint32_t v = data_[pos_] | (static_cast<std::uint32_t>(data_[pos_ + 1]) << 8);
        pos_ += 2;
        return v;
    }
    std::uint32_t Raw32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return v;
    }
    float Float() {
        if (!Need(4)) return 0;
        const std::uint32_t bits = Raw32();
        float f;
        std::memcpy(&f, &bits, 4);
        if (!Finite(f)) {
            pos_ -= 4;
            Fail(FrameError::NotFinite);
            return 0;
        }
        return f;
    }
    void Str(std::string& s, std::size_t max) {
        if (!Type(kString) || !Need(2)) return;
        const std::size_t n = Raw16();
        if (n > max) {
            pos_ -= 2;
            return Fail(FrameError::StringTooLong);
        }
        // The length is checked against the limit first and against the remaining bytes here,
        // before any text is copied.
        if (!Need(n)) return;
        std::string text(reinterpret_cast<const char*>(data_.data() + pos_), n);
        // The position still stands at the first byte of the text, so that is the offset reported.
        // `s` is assigned only once the text has passed.
        if (!IsValidUtf8(text)) return Fail(FrameError::InvalidUtf8);
        pos_ += n;
        s = std::move(text);
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// --- shared field groups ---

template <typename Ar>
void Args(Ar& ar, NetArgs& args) {
    const std::size_t n = ar.List(args.size(), kMaxArgs, FrameError::TooManyArgs);
    // List has already limited `n` to kMaxArgs, so the count in the frame cannot make this
    // allocate more than 16 values.
    if constexpr (Ar::reading) args.assign(n, NetValue{0});
    for (std::size_t i = 0; i < n && ar.error == FrameError::None; ++i) ar.Value(args[i]);
}

template <typename Ar>
void Props(Ar& ar, Properties& props) {
    const std::size_t n = ar.List(props.size(), kMaxProperties, FrameError::TooManyProperties);
    if constexpr (Ar::reading) {
        props.clear();
        for (std::size_t i = 0; i < n && ar.error == FrameError::None; ++i) {
            std::string key;
            NetValue value{0};
            ar.Name(key);
            ar.Value(value);
            // Leaves before the insert, so a half-read pair never enters the map.
            if (ar.error != FrameError::None) break;
            // A repeated key is an error, not an overwrite. The offset then lies just after the
            // second pair's value.
            if (!props.emplace(std::move(key), std::move(value)).second) ar.Fail(FrameError::BadValue);
        }
    } else {
        for (auto& [key, value] : props) {
            // Map keys are const while Name takes a mutable reference, hence the copy.
            std::string k = key;
            ar.Name(k);
            ar.Value(value);
        }
    }
}

template <typename Ar>
void Ints(Ar& ar, std::vector<int>& ids, std::size_t max) {
    const std::size_t n = ar.List(ids.size(), max, FrameError::ListTooLong);
    // The vector is sized from the count before any entry is read, so `max` is what bounds this
    // allocation.
    if constexpr (Ar::reading) ids.assign(n, 0);
    for (std::size_t i = 0; i < n && ar.error == FrameError::None; ++i) ar.I32(ids[i]);
}

template <typename Ar>
void Player(Ar& ar, WirePlayer& p) {
    ar.I32(p.actor);
    ar.Name(p.nickName);
    ar.Name(p.userId);
}

template <typename Ar>
void Options(Ar& ar, RoomOptions& o) {
    ar.I32(o.maxPlayers);
    ar.Bool(o.isVisible);
    ar.Bool(o.isOpen);
    ar.Bool(o.publishUserId);
    ar.Bool(o.cleanupCacheOnLeave);
    Props(ar, o.customProperties);
}

template <typename Ar>
void Pose(Ar& ar, Transform& t) {
    ar.I32(t.viewId);
    ar.Vec(t.position);
    ar.Quat(t.rotation);
}

template <typename Ar>
void Creation(Ar& ar, Instantiate& m) {
    // Shared by Instantiate and Instantiated, which puts the owner in front; a field added here
    // changes both frames.
    ar.Name(m.templateName);
    Ints(ar, m.viewIds, kMaxViewIds);
    ar.Vec(m.position);
    ar.Quat(m.rotation);
    ar.I32(m.group);
    Args(ar, m.data);
}

template <typename Ar>
void Call(Ar& ar, Rpc& m) {
    // Shared by Rpc and RpcIn, so a relayed call keeps the layout it arrived in, after the
    // sender's number.
    ar.I32(m.viewId);
    ar.Name(m.method);
    ar.I32(m.target);
    Args(ar, m.args);
}

// --- one body per message, for both directions ---

template <typename Ar>
void Body(Ar& ar, Hello& m) {
    ar.I32(m.protocol);
    ar.Name(m.gameVersion);
    ar.Name(m.nickName);
    ar.I32(m.authType);
    ar.Name(m.userId);
    const std::size_t n = ar.List(m.authParams.size(), kMaxAuthParams, FrameError::ListTooLong);
    if constexpr (Ar::reading) {
        for (std::size_t i = 0; i < n && ar.error == FrameError::None; ++i) {
            std::string key, value;
            ar.Name(key);
            ar.Text(value);
            // `m` starts out empty in DecodeAs, so emplace can fail only when the frame itself
            // repeats a key.
            if (ar.error == FrameError::None && !m.authParams.emplace(std::move(key), std::move(value)).second)
                ar.Fail(FrameError::BadValue);
        }
    } else {
        for (auto& [key, value] : m.authParams) {
            std::string k = key, v = value;
            ar.Name(k);
            ar.Text(v);
        }
    }
}
// A message without fields is its tag alone: JoinLobby is the single byte 2. Anything after it
// makes Decode report TrailingBytes.
template <typename Ar>
void Body(Ar&, JoinLobby&) {}
template <typename Ar>
void Body(Ar&, LeaveLobby&) {}
template <typename Ar>
void Body(Ar& ar, CreateRoom& m) {
    ar.Name(m.name);
    Options(ar, m.options);
}
template <typename Ar>
void Body(Ar& ar, JoinRoom& m) {
    ar.Name(m.name);
}
template <typename Ar>
void Body(Ar& ar, JoinRandom& m) {
    ar.I32(m.expectedMaxPlayers);
    Props(ar, m.expected);
}
template <typename Ar>
void Body(Ar&, LeaveRoom&) {}
template <typename Ar>
void Body(Ar& ar, SetRoomFlags& m) {
    ar.Bool(m.open);
    ar.Bool(m.visible);
    ar.Bool(m.removedFromList);
}
template <typename Ar>
void Body(Ar& ar, Instantiate& m) {
    Creation(ar, m);
}
template <typename Ar>
void Body(Ar& ar, Destroy& m) {
    ar.I32(m.viewId);
}
template <typename Ar>
void Body(Ar& ar, Rpc& m) {
    Call(ar, m);
}
template <typename Ar>
void Body(Ar& ar, Transform& m) {
    Pose(ar, m);
}
template <typename Ar>
void Body(Ar& ar, Ping& m) {
    ar.I32(m.seq);
}
template <typename Ar>
void Body(Ar& ar, SetPlayerProps& m) {
    Props(ar, m.props);
}
template <typename Ar>
void Body(Ar& ar, Welcome& m) {
    ar.Name(m.userId);
}
template <typename Ar>
void Body(Ar& ar, Refused& m) {
    ar.I32(m.code);
    ar.Text(m.message);
}
template <typename Ar>
void Body(Ar&, LobbyJoined&) {}
template <typename Ar>
void Body(Ar&, LobbyLeft&) {}
template <typename Ar>
void Body(Ar& ar, RoomList& m) {
    // More than kMaxListedRooms rooms fail the whole frame, so the sender has to shorten the list
    // first. kMaxFrameBytes applies too: 256 rooms fit only if they average under 256 bytes each,
    // custom properties included.
    const std::size_t n = ar.List(m.rooms.size(), kMaxListedRooms, FrameError::ListTooLong);
    if constexpr (Ar::reading) m.rooms.assign(n, RoomInfo{});
    for (std::size_t i = 0; i < n && ar.error == FrameError::None; ++i) {
        RoomInfo& r = m.rooms[i];
        ar.Name(r.name);
        ar.I32(r.playerCount);
        ar.I32(r.maxPlayers);
        ar.Bool(r.isOpen);
        ar.Bool(r.isVisible);
        Props(ar, r.customProperties);
    }
}
template <typename Ar>
void Body(Ar& ar, JoinedRoom& m) {
    ar.Bool(m.created);
    ar.Name(m.name);
    ar.I32(m.localActor);
    ar.I32(m.masterActor);
    ar.I32(m.maxPlayers);
    ar.Bool(m.open);
    ar.Bool(m.visible);
    Props(ar, m.props);
    const std::size_t n = ar.List(m.players.size(), kMaxRoomPlayers, FrameError::ListTooLong);
    if constexpr (Ar::reading) m.players.assign(n, WirePlayer{});
    for (std::size_t i = 0; i < n && ar.error == FrameError::None; ++i) Player(ar, m.players[i]);
}
template <typename Ar>
void Body(Ar& ar, OpFailed& m) {
    // Only the form is checked here. `op` and `code` may arrive as any int32, so the receiver has
    // to check the range before treating them as enum values.
    ar.I32(m.op);
    ar.I32(m.code);
    ar.Text(m.message);
}
template <typename Ar>
void Body(Ar&, LeftRoom&) {}
template <typename Ar>
void Body(Ar& ar, PlayerEntered& m) {
    Player(ar, m.player);
}
template <typename Ar>
void Body(Ar& ar, PlayerLeft& m) {
    ar.I32(m.actor);
    ar.I32(m.reason);
}
template <typename Ar>
void Body(Ar& ar, MasterSwitched& m) {
    ar.I32(m.actor);
}
template <typename Ar>
void Body(Ar& ar, PlayerPropsChanged& m) {
    ar.I32(m.actor);
    Props(ar, m.props);
}
template <typename Ar>
void Body(Ar& ar, Instantiated& m) {
    ar.I32(m.owner);
    Creation(ar, m.what);
}
template <typename Ar>
void Body(Ar& ar, Destroyed& m) {
    // The frame size is the real limit here: after the tag and the 3-byte list header, 65532 bytes
    // remain, and at 5 bytes per id that makes 13106 ids.
    Ints(ar, m.viewIds, 0xFFFF);
}
template <typename Ar>
void Body(Ar& ar, RpcIn& m) {
    ar.I32(m.sender);
    Call(ar, m.call);
}
template <typename Ar>
void Body(Ar& ar, TransformIn& m) {
    ar.I32(m.sender);
    Pose(ar, m.pose);
}
template <typename Ar>
void Body(Ar& ar, Pong& m) {
    ar.I32(m.seq);
}

// Must stand in the order of the alternatives in Message, since MessageName indexes it by tag. The
// assertion below compares only the counts; two swapped names would still build.
constexpr const char* kNames[] = {"Hello",        "JoinLobby",     "LeaveLobby",     "CreateRoom",   "JoinRoom",
                                  "JoinRandom",   "LeaveRoom",     "SetRoomFlags",   "Instantiate",  "Destroy",
                                  "Rpc",          "Transform",     "Ping",           "SetPlayerProps", "Welcome",
                                  "Refused",      "LobbyJoined",   "LobbyLeft",      "RoomList",     "JoinedRoom",
                                  "OpFailed",     "LeftRoom",      "PlayerEntered",  "PlayerLeft",   "MasterSwitched",
                                  "PlayerPropsChanged", "Instantiated", "Destroyed", "RpcIn",        "TransformIn",
                                  "Pong"};
static_assert(std::size(kNames) == std::variant_size_v<Message>);

// Turns the runtime index into a compile-time type by trying each alternative in turn: index 2
// passes through I = 0 and 1 and reads a LeaveLobby at I = 2. The instantiation past the last
// alternative ends the recursion; Decode's tag check keeps it from being reached.
template <std::size_t I = 0>
std::optional<Message> DecodeAs(std::size_t index, Reader& reader) {
    if constexpr (I < std::variant_size_v<Message>) {
        if (index != I) return DecodeAs<I + 1>(index, reader);
        std::variant_alternative_t<I, Message> m{};
        Body(reader, m);
        // `m` may be partly filled at this point; returning nothing keeps it from the caller.
        if (reader.error != FrameError::None) return std::nullopt;
        return Message(std::move(m));
    } else {
        (void)index;
        (void)reader;
        return std::nullopt;
    }
}

}  // namespace

// Tags follow the order of Message, from Hello = 1 to Pong = 31. Inserting or moving an
// alternative renumbers those behind it and so changes the protocol; appending leaves the existing
// tags alone.
std::uint8_t TagOf(const Message& message) { return static_cast<std::uint8_t>(message.index() + 1); }

std::uint8_t MaxTag() { return static_cast<std::uint8_t>(std::variant_size_v<Message>); }

const char* MessageName(std::uint8_t tag) {
    if (tag == 0 || tag > MaxTag()) return "Unknown";
    return kNames[tag - 1];
}

// A Ping with seq 5 becomes 0D 01 05 00 00 00: tag 13, type int, then the value.
Encoded Encode(const Message& message) {
    Writer w;
    w.out.reserve(64);
    w.out.push_back(TagOf(message));
    // Body needs a mutable message because the Reader fills it through the same code, so the const
    // argument is copied.
    Message copy = message;
    std::visit([&](auto& m) { Body(w, m); }, copy);
    // The size is known only once everything is written. An error found earlier keeps precedence.
    if (w.error == FrameError::None && w.out.size() > kMaxFrameBytes) w.error = FrameError::TooLarge;
    Encoded e;
    e.error = w.error;
    if (e.ok()) e.bytes = std::move(w.out);
    return e;
}

// Accepts messages of both directions, so the receiver must itself turn away those its peer has no
// business sending. Errors found before the fields are read leave the offset at 0; on success it
// equals the frame's size.
Decoded Decode(std::span<const std::uint8_t> frame) {
    Decoded d;
    if (frame.empty()) {
        d.error = FrameError::Empty;
        return d;
    }
    if (frame.size() > kMaxFrameBytes) {
        d.error = FrameError::TooLarge;
        return d;
    }
    const std::uint8_t tag = frame[0];
    if (tag == 0 || tag > MaxTag()) {
        d.error = FrameError::UnknownTag;
        return d;
    }
    // Starts behind the tag but keeps the whole frame in the span, so offsets count from the
    // frame's first byte.
    Reader reader(frame, 1);
    std::optional<Message> m = DecodeAs(tag - 1, reader);
    if (!m) {
        d.error = reader.error;
        d.offset = reader.errorAt;
        return d;
    }
    if (!reader.AtEnd()) {
        d.error = FrameError::TrailingBytes;
        d.offset = reader.pos();
        return d;
    }
    d.message = std::move(m);
    d.offset = reader.pos();
    return d;
}

// Takes the sequence length from the lead byte and gathers the code point from 6 bits per
// following byte: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9. Empty text passes, and so do control
// characters, including the zero byte.
bool IsValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            // A continuation byte with no lead byte (80 to BF), or F8 and above.
            return false;
        }
        if (n - i < len) return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Refuses a code point written longer than necessary, so each has just one spelling: C0 AF
        // would yield 0x2F, which fits in one byte.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;
        // ED A0 80 yields the surrogate 0xD800, and F4 90 80 80 yields 0x110000, just past the
        // last code point; both are refused.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

}  // namespace platform::net::wire
