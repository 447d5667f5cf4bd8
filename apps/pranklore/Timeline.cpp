/*
 * Writes a run's events to a stdio stream as one line each, with unprintable bytes escaped on the
 * way. Line prints an event at once, while Quiet only raises a count per kind, and Flush turns the
 * held counts into a single line. Line calls Flush itself when a scene event arrives or the fold
 * has grown old; counts still held when the object is destroyed are lost, so Flush must be called
 * last.
 */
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
            // A CR LF pair is one break: "a\r\nb" becomes "a / b", not "a /  / b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += " / ";
        } else {
            out += c;
        }
    }
    // Breaks are replaced before this call, since Printable would write them as \x0a and \x0d.
    return Timeline::Printable(out);
}

/// The length of the well-formed UTF-8 sequence starting at `i`, or 0.
std::size_t Utf8Length(const std::string& s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    std::size_t n = 0;
    // Bounds of the second byte, which some lead bytes narrow: e0 and f0 raise the low end to
    // refuse overlong forms, ed lowers the high end to refuse surrogates, and f4 to stay within
    // U+10FFFF.
    unsigned char low = 0x80, high = 0xbf;
    if (c >= 0xc2 && c <= 0xdf) n = 2;
    else if (c >= 0xe0 && c <= 0xef) n = 3, low = c == 0xe0 ? 0xa0 : 0x80, high = c == 0xed ? 0x9f : 0xbf;
    else if (c >= 0xf0 && c <= 0xf4) n = 4, low = c == 0xf0 ? 0x90 : 0x80, high = c == 0xf4 ? 0x8f : 0xbf;
    else return 0;
    // Must come before the reads below: a sequence cut off by the end of the text counts as
    // malformed.
    if (i + n > s.size()) return 0;
    if (b(i + 1) < low || b(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xbf) return 0;
    return n;
}

std::string Plural(const std::string& kind, int n) {
    return std::to_string(n) + " " + kind + (n == 1 ? "" : "s");
}

}  // namespace

std::string Timeline::Printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    char buf[8];
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t n = c >= 0x80 ? Utf8Length(text, i) : 0;
        // U+0080..U+009F are the 8-bit controls (U+009B starts a sequence as ESC [ does).
        const bool c1 = n == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
        if (n > 0 && !c1) {
            out.append(text, i, n);
            i += n;
        } else if (c1) {
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(text[i + 1]));
            out += buf;
            i += 2;
        } else {
            // Only the bad byte is consumed, so well-formed text right after it is kept.
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
            ++i;
        }
    }
    return out;
}

void Timeline::Print(double time, const std::string& source, const std::string& event) {
    std::fprintf(out_, "%9.3fs  %-9s %s\n", time, Printable(source).c_str(), OneLine(event).c_str());
}

void Timeline::Line(double time, const std::string& source, const std::string& event) {
    // The fold goes out before the event that ends it. One begun at 10.0 stays held through an
    // event at 14.9 and is printed by one at 15.0.
    if (!quiet_.empty() && (source == "scene" || time - quietSince_ >= kFoldSeconds)) Flush(time);
    Print(time, source, event);
}

void Timeline::Quiet(double time, const std::string& kind, const std::string& source, const std::string& event) {
    if (verbose_) return Line(time, source, event);
    // Only the first event of a fold sets its start; later ones just count.
    if (quiet_.empty()) quietSince_ = time;
    ++quiet_[kind];
}

void Timeline::Flush(double time) {
    if (quiet_.empty()) return;
    std::string counts;
    // The map gives the kinds in alphabetical order, as in "3 footsteps, 1 wheel tick since
    // 12.500s".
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
