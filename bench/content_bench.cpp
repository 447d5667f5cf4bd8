// Reading content that grows: an input script of `{"wait": 0}` actions and a network profile
// of peer calls, from about 1 MB to 10 MB, each parsed as play reads it. Time per byte should
// stay flat across the sizes (linear in the size); the profile's calls are then played out
// through the service's queue, which must also stay linear in their number.
// Then what a run does with the shipped content before its first frame: every file parsed, and
// the whole check that play runs on content it has not found sound before.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Content.h"
#include "platform/core/Validate.h"
#include "platform/input/InputScript.h"
#include "platform/net/NetProfile.h"
#include "platform/net/NetService.h"

namespace {

using namespace platform;

constexpr std::size_t kMegabyte = 1 << 20;

std::string ScriptText(std::size_t bytes) {
    std::string text = "[";
    while (text.size() < bytes) text += "{\"wait\":0},";
    text.back() = ']';
    return text;
}

std::string ProfileText(std::size_t bytes) {
    std::string text = R"({"peer": {"nickName": "Ann", "joinsAfter": 0, "calls": [)";
    for (int i = 0; text.size() < bytes; ++i)
        text += "{\"after\":" + std::to_string(i % 100) + ",\"view\":\"Spawner\",\"method\":\"SendData\",\"args\":[" +
                std::to_string(i) + ",\"w\",1.5,true]},";
    text.back() = ']';
    return text + "}}";
}

void BM_ParseInputScript(benchmark::State& state) {
    const std::string text = ScriptText(static_cast<std::size_t>(state.range(0)) * kMegabyte);
    for (auto _ : state) {
        std::string problem;
        std::vector<LoadError> errors;
        auto json = ParseContentJson(text, problem);
        auto script = json ? InputScript::Parse(*json, "bench.json", errors) : std::nullopt;
        if (!script) state.SkipWithError("the script did not parse");
        benchmark::DoNotOptimize(script);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseInputScript)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_ParseNetworkProfile(benchmark::State& state) {
    const std::string text = ProfileText(static_cast<std::size_t>(state.range(0)) * kMegabyte);
    for (auto _ : state) {
        std::string problem;
        std::vector<LoadError> errors;
        auto json = ParseContentJson(text, problem);
        auto profile = json ? net::NetProfile::Parse(*json, "bench.json", errors) : std::nullopt;
        if (!profile) state.SkipWithError("the profile did not parse");
        benchmark::DoNotOptimize(profile);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseNetworkProfile)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

// The peer's calls, queued at once, then delivered over 100 s of frames.
void BM_PlayPeerCalls(benchmark::State& state) {
    const auto calls = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        net::NetService::ResetCurrent();
        net::NetService& service = net::NetService::Current();
        state.ResumeTiming();
        for (int i = 0; i < calls; ++i) service.PeerCalls(double(i % 100), "Spawner", "SendData", {i});
        for (int frame = 0; frame < 6000; ++frame) service.Advance(1.0 / 60);
        if (service.pending() != 0) state.SkipWithError("calls were left undelivered");
    }
    state.SetItemsProcessed(state.iterations() * calls);
}
BENCHMARK(BM_PlayPeerCalls)->Arg(10000)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ParseShippedContent(benchmark::State& state) {
    std::vector<std::string> texts;
    std::size_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PRANKLORE_CONTENT_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string problem;
        if (auto text = ReadContentFile(entry.path(), problem)) {
            bytes += text->size();
            texts.push_back(std::move(*text));
        }
    }
    for (auto _ : state)
        for (const std::string& text : texts) {
            std::string problem;
            auto json = ParseContentJson(text, problem);
            if (!json) state.SkipWithError("a shipped file did not parse");
            benchmark::DoNotOptimize(json);
        }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ParseShippedContent)->Unit(benchmark::kMillisecond);

void BM_ValidateShippedContent(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<LoadError> errors;
        auto content = Content::Open(PRANKLORE_CONTENT_DIR, errors);
        if (!content || !ValidateContent(content).errors.empty()) state.SkipWithError("the shipped content has errors");
    }
}
BENCHMARK(BM_ValidateShippedContent)->Unit(benchmark::kMillisecond);

}  // namespace
