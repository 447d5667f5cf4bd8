#include "Args.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

Args::Args(int argc, char** argv, int first, std::set<std::string> valued) {
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        if (a.size() > 2 && a.rfind("--", 0) == 0) {
            std::string name = a.substr(2);
            if (valued.count(name)) {
                if (i + 1 >= argc) {
                    error_ = "option --" + name + " needs a value";
                    return;
                }
                values_[name] = argv[++i];
            } else {
                switches_.insert(name);
            }
        } else if (a == "-h") {
            switches_.insert("help");
        } else {
            positional_.push_back(a);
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

std::optional<long long> ParseInteger(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno || *end) return std::nullopt;
    return v;
}

std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (errno || *end || !std::isfinite(v)) return std::nullopt;
    return v;
}
