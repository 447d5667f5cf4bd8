#include "Timeline.h"

#include <string_view>

namespace {

/// A held fold is printed before the first event that comes this long after its first line.
constexpr double kFoldSeconds = 5.0;

std::string OneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += " / ";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Plural(const std::string& kind, int n) {
    return std::to_string(n) + " " + kind + (n == 1 ? "" : "s");
}

}  // namespace

void Timeline::Print(double time, const std::string& source, const std::string& event) {
    std::fprintf(out_, "%9.3fs  %-9s %s\n", time, source.c_str(), OneLine(event).c_str());
}

void Timeline::Line(double time, const std::string& source, const std::string& event) {
    if (!quiet_.empty() && (source == "scene" || time - quietSince_ >= kFoldSeconds)) Flush(time);
    Print(time, source, event);
}

void Timeline::Quiet(double time, const std::string& kind, const std::string& source, const std::string& event) {
    if (verbose_) return Line(time, source, event);
    if (quiet_.empty()) quietSince_ = time;
    ++quiet_[kind];
}

void Timeline::Flush(double time) {
    if (quiet_.empty()) return;
    std::string counts;
    for (const auto& [kind, n] : quiet_) counts += (counts.empty() ? "" : ", ") + Plural(kind, n);
    char since[32];
    std::snprintf(since, sizeof since, "%.3fs", quietSince_);
    quiet_.clear();
    Print(time, "quiet", counts + " since " + since);
}

std::string Timeline::QuietSound(const std::string& clip) {
    if (clip.find("Footstep") != std::string::npos) return "footstep";
    if (clip == "HintBlink") return "hint blink";
    if (clip == "WheelTick") return "wheel tick";
    return "";
}

bool Timeline::RepeatsAnalytics(const std::string& logText) {
    for (std::string_view prefix : {"event Is:: ", "Prog:: ", "resource:: "})
        if (std::string_view(logText).substr(0, prefix.size()) == prefix) return true;
    return false;
}
