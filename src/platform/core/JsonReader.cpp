/*
 * Parses JSON by recursive descent straight from the caller's text, with one pointer, p_, that
 * moves forward only. Document reads one value between optional spaces; Value picks a reader by
 * the first character, and Object and Array call Value again for their contents. Each reader
 * starts on the first character of its item and on success leaves p_ just past it. A false return
 * at any level ends the whole parse, with no error position kept. ReadPlainJson hands over the
 * result only after the full text has been accepted.
 */
#include "platform/core/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace platform {
namespace {

class PlainJsonReader {
public:
    PlainJsonReader(std::string_view text, int maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    bool Document(Json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Text left after the value, as in "1 2", fails the parse.
        return p_ == end_;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Literal(std::string_view word) {
        // The length is compared first so that the view never reaches past end_.
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    // `depth` counts the containers around this value. With maxDepth 1, "[1]" is read at depth 1
    // and accepted, while the inner list of "[[1]]" would be depth 2 and is refused, which also
    // bounds the recursion.
    bool Value(Json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                if (!Literal("true")) return false;
                out = true;
                return true;
            case 'f':
                if (!Literal("false")) return false;
                out = false;
                return true;
            case 'n':
                if (!Literal("null")) return false;
                out = nullptr;
                return true;
            // Characters that start no value land here too, and Number refuses them. This is how
            // the "]" after a trailing comma in "[1,]" fails.
            default: return Number(out);
        }
    }

    bool Object(Json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++p_;
        out = Json::object();
        // Points at the map inside `out`, so members are built in place instead of being copied in
        // afterwards.
        auto& object = *out.get_ptr<Json::object_t*>();
        SkipSpace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        std::string key;
        for (;;) {
            // Also reached after a comma, so "{"a":1,}" fails here: a key must follow.
            if (p_ == end_ || *p_ != '"' || !String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            // A repeated key keeps its last value, as the general parser does.
            auto it = object.try_emplace(std::move(key)).first;
            if (!Value(it->second, depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    bool Array(Json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++p_;
        out = Json::array();
        auto& array = *out.get_ptr<Json::array_t*>();
        SkipSpace();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        // Most lists are short (a position, a colour): room for four saves their regrowth.
        array.reserve(4);
        for (;;) {
            array.emplace_back();
            // The nested call writes into the last element. The array cannot grow until that call
            // returns, so the reference stays valid.
            if (!Value(array.back(), depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    /// The length of the well-formed UTF-8 sequence at `p` (the ranges of RFC 3629, as the
    /// general parser checks them), or 0.
    std::size_t Utf8Sequence(const char* p) const {
        // Past the end this gives -1, which lies in none of the ranges below, so a sequence cut
        // short by the end of the text is refused without reading beyond it.
        const auto byte = [&](std::size_t i) -> int {
            return p + i < end_ ? static_cast<unsigned char>(p[i]) : -1;
        };
        const auto in = [](int b, int lo, int hi) { return b >= lo && b <= hi; };
        const int b0 = byte(0);
        // Lead bytes 0xC0 and 0xC1 are left out because they could only encode characters that fit
        // in one byte.
        if (in(b0, 0xC2, 0xDF)) return in(byte(1), 0x80, 0xBF) ? 2 : 0;
        if (in(b0, 0xE0, 0xEF)) {
            // After 0xE0 a second byte below 0xA0 would be an overlong form; after 0xED one above
            // 0x9F would be a surrogate.
            const int lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;
            return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
        }
        if (in(b0, 0xF0, 0xF4)) {
            // After 0xF0 the lower limit rules out overlong forms; after 0xF4 the upper one stops
            // at U+10FFFF.
            const int lo = b0 == 0xF0 ? 0x90 : 0x80, hi = b0 == 0xF4 ? 0x8F : 0xBF;
            return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
        }
        return 0;
    }

    // Starts on the opening quote. Plain ASCII is appended in whole runs, and the loop leaves a
    // run only for a quote, a backslash, a control character or a byte of 0x80 and up.
    bool String(std::string& s) {
        ++p_;
        s.clear();
        for (;;) {
            const char* run = p_;
            while (p_ < end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            s.append(run, p_);
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            // JSON requires control characters inside strings to be escaped, so a raw newline or
            // tab fails.
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const std::size_t n = Utf8Sequence(p_);
                if (!n) return false;
                s.append(p_, n);
                p_ += n;
                continue;
            }
            if (++p_ == end_) return false;
            switch (*p_) {
                case '"': s += '"'; break;
                case '\\': s += '\\'; break;
                case '/': s += '/'; break;
                case 'b': s += '\b'; break;
                case 'f': s += '\f'; break;
                case 'n': s += '\n'; break;
                case 'r': s += '\r'; break;
                case 't': s += '\t'; break;
                default: return false;  // \u and anything else: the general parser's
            }
            ++p_;
        }
    }

    // Checks the JSON grammar first, then converts the span from `start` to p_. A whole number is
    // tried as an integer; fractions, exponents and integers too large for 64 bits go through the
    // double conversion at the end.
    bool Number(Json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return false;
        // A leading zero stands alone. In "01" the "1" is left unread, and the caller fails on it
        // because it expects a separator or the end.
        if (*p_ == '0') ++p_;
        else
            while (p_ < end_ && IsDigit(*p_)) ++p_;
        bool integer = true;
        if (p_ < end_ && *p_ == '.') {
            integer = false;
            if (++p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ < end_ && IsDigit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ < end_ && IsDigit(*p_)) ++p_;
        }
        if (integer) {
            // Whole numbers are signed when negative, unsigned otherwise; past 64 bits, floats.
            std::uint64_t magnitude = 0;
            bool fits = true;
            for (const char* d = start + (negative ? 1 : 0); d < p_ && fits; ++d) {
                const auto digit = static_cast<std::uint64_t>(*d - '0');
                // Tests before multiplying, so the sum cannot wrap. With magnitude
                // 1844674407370955161 a digit 5 just reaches UINT64_MAX, while a digit 6 does not
                // fit.
                if (magnitude > (UINT64_MAX - digit) / 10) fits = false;
                else magnitude = magnitude * 10 + digit;
            }
            if (fits && !negative) {
                out = magnitude;
                return true;
            }
            if (fits && magnitude <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
                // The magnitude 9223372036854775808 has no positive signed counterpart, so it
                // becomes INT64_MIN directly instead of by negation.
                out = magnitude == static_cast<std::uint64_t>(INT64_MAX) + 1
                          ? INT64_MIN
                          : -static_cast<std::int64_t>(magnitude);
                return true;
            }
        }
        double value = 0;
        const auto [end, ec] = std::from_chars(start, p_, value);
        // A number out of a double's range, such as 1e400, is refused here rather than stored as
        // infinity.
        if (ec != std::errc() || end != p_ || !std::isfinite(value)) return false;
        out = value;
        return true;
    }

    const char* p_;
    const char* end_;
    int maxDepth_;
};

}  // namespace

bool ReadPlainJson(std::string_view text, int maxDepth, Json& out) {
    PlainJsonReader reader(text, maxDepth);
    // Parsed into a local, so `out` keeps its old value when the text is refused.
    Json value;
    if (!reader.Document(value)) return false;
    out = std::move(value);
    return true;
}

}  // namespace platform
