// Cost per frame of the room protocol: encoding and decoding the frames a match sends most
// (a pose, a remote call with the test scene's four values), the policy check of a call, and
// the whole core path of one relayed call and one relayed pose between two members.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "platform/net/wire/FrameCodec.h"
#include "platform/net/wire/RoomPolicy.h"
#include "roomserver/RoomServerCore.h"

namespace {

namespace wire = platform::net::wire;

const wire::Message& Pose() {
    static const wire::Message m = wire::Transform{1001, {12.5f, 0.1f, -3.25f}, {0.7071f, 0, 0.7071f, 0}};
    return m;
}
const wire::Message& Call() {
    static const wire::Message m = wire::Rpc{3, "SendData", 5, {10, std::string("word"), 15.0f, true}};
    return m;
}

const wire::RoomPolicy& Policy() {
    static const wire::RoomPolicy policy = [] {
        std::ifstream in(std::string(PRANKLORE_CONTENT_DIR) + "/server/room_policy.json");
        std::ostringstream s;
        s << in.rdbuf();
        std::string problem;
        return *wire::RoomPolicy::Parse(s.str(), problem);
    }();
    return policy;
}

void BM_EncodePose(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(wire::Encode(Pose()));
}
BENCHMARK(BM_EncodePose);

void BM_DecodePose(benchmark::State& state) {
    const auto bytes = wire::Encode(Pose()).bytes;
    for (auto _ : state) benchmark::DoNotOptimize(wire::Decode(bytes));
}
BENCHMARK(BM_DecodePose);

void BM_EncodeCall(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(wire::Encode(Call()));
}
BENCHMARK(BM_EncodeCall);

void BM_DecodeCall(benchmark::State& state) {
    const auto bytes = wire::Encode(Call()).bytes;
    for (auto _ : state) benchmark::DoNotOptimize(wire::Decode(bytes));
}
BENCHMARK(BM_DecodeCall);

void BM_PolicyCheckCall(benchmark::State& state) {
    const auto& rpc = std::get<wire::Rpc>(Call());
    for (auto _ : state) benchmark::DoNotOptimize(Policy().CheckCall(rpc.method, rpc.target, rpc.args, false));
}
BENCHMARK(BM_PolicyCheckCall);

struct Sink : roomserver::RoomServerOutput {
    std::size_t frames = 0;
    void Send(roomserver::ClientId, roomserver::Channel, const std::vector<std::uint8_t>&) override { ++frames; }
    void Close(roomserver::ClientId, int) override {}
    void LogLine(const std::string&) override {}
};

/// One relayed frame through the core: decode, checks, policy, encode and hand-off.
void BM_CoreRelay(benchmark::State& state, const wire::Message& message) {
    Sink sink;
    roomserver::RoomServerConfig config;
    config.policy = Policy();
    config.reliable = {0, 0};  // no limit: this measures the path, not the bucket
    config.transforms = {0, 0};
    roomserver::RoomServerCore core(config, sink);
    auto send = [&](roomserver::ClientId c, const wire::Message& m) {
        const auto e = wire::Encode(m);
        core.Frame(c, roomserver::Channel::Reliable, e.bytes, 0);
    };
    for (roomserver::ClientId c : {1u, 2u}) {
        core.Connect(c, 0);
        wire::Hello h;
        h.gameVersion = "5.3.2";
        send(c, h);
    }
    wire::CreateRoom create;
    create.name = "R";
    create.options.maxPlayers = 2;
    send(1, create);
    send(2, wire::JoinRoom{"R"});
    send(1, wire::Instantiate{"Multiplayer/Thief", {1001}, {0, 0, 0}, {1, 0, 0, 0}, 0, {}});
    // The test scene's call comes from the member who is not master.
    const roomserver::ClientId from = std::holds_alternative<wire::Rpc>(message) ? 2 : 1;
    const auto bytes = wire::Encode(message).bytes;
    for (auto _ : state) core.Frame(from, roomserver::Channel::Reliable, bytes, 0);
    state.counters["relayed"] = static_cast<double>(sink.frames);
}
BENCHMARK_CAPTURE(BM_CoreRelay, pose, Pose());
BENCHMARK_CAPTURE(BM_CoreRelay, call, Call());

}  // namespace
