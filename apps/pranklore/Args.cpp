/*
 * Sorts the command line in one pass into option values, switches and loose words, and keeps an
 * ordered record beside them so that Problem can name the first argument that does not fit. A
 * valued option with nothing after it ends the pass and fills error_, so ok() has to be asked
 * before the rest is relied on. The two number parsers take a text only when the whole of it
 * converts.
 */
#include "Args.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

Args::Args(int argc, char** argv, int first, std::set<std::string> valued) {
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        // The length test leaves a bare "--" among the words, since it has no name to look up.
        if (a.size() > 2 && a.rfind("--", 0) == 0) {
            std::string name = a.substr(2);
            if (valued.count(name)) {
                if (i + 1 >= argc) {
                    error_ = "option --" + name + " needs a value";
                    return;
                }
                given_.emplace_back(a, false);
                // The next argument is taken as it stands: "--seed --runs" gives seed the value
                // "--runs". A repeated option keeps its last value.
                values_[name] = argv[++i];
                given_.emplace_back(values_[name], false);
            } else {
                switches_.insert(name);
                given_.emplace_back(a, false);
            }
        } else if (a == "-h") {
            switches_.insert("help");
            given_.emplace_back(a, false);
        } else {
            positional_.push_back(a);
            given_.emplace_back(a, true);
        }
    }
}

std::optional<std::string> Args::Value(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> Args::Unknown(const std::set<std::string>& known) const {
    std::vector<std::string> out;
    for (const auto& [k, v] : values_)
        if (!known.count(k)) out.push_back(k);
    for (const auto& k : switches_)
        if (!known.count(k)) out.push_back(k);
    return out;
}

namespace {
/// Edits (insertions, deletions, substitutions) from one name to another.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // One row serves the whole table, so the cell up and to the left is saved here before it
        // is overwritten.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}
}  // namespace

std::string Args::Problem(const std::set<std::string>& known) const {
    if (!ok()) return error_;
    const std::string* before = nullptr;
    for (const auto& [a, word] : given_) {
        if (word) {
            if (before && switches_.count(before->substr(2)))
                return "unexpected argument '" + a + "' after " + *before + ", which takes no value";
            return "unexpected argument '" + a + "': every argument is an --option";
        }
        if (a.rfind("--", 0) == 0 && !known.count(a.substr(2))) {
            std::string nearest;
            std::size_t best = 3;  // two edits away at most: a likely slip of the hand
            for (const std::string& k : known)
                if (const std::size_t d = EditDistance(a.substr(2), k); d < best) {
                    best = d;
                    nearest = k;
                }
            return a + " is no option" + (nearest.empty() ? "" : "; did you mean --" + nearest + "?");
        }
        // An option's value usually clears this, so a word after "--seed 5" gets the general
        // message.
        before = a.rfind("--", 0) == 0 ? &a : nullptr;
    }
    return "";
}

std::optional<long long> ParseInteger(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // errno catches a number too large for the type; *end catches what follows it, as in "12x".
    if (errno || *end) return std::nullopt;
    return v;
}

std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan", which are refused here.
    if (errno || *end || !std::isfinite(v)) return std::nullopt;
    return v;
}
