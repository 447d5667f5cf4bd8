#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

/// Command-line options: "--name value" pairs, "--flag" switches and positional words.
class Args {
public:
    /// `valued` lists the options that take a value; every other "--x" is a switch.
    Args(int argc, char** argv, int first, std::set<std::string> valued);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool Has(const std::string& name) const { return switches_.count(name) || values_.count(name); }
    std::optional<std::string> Value(const std::string& name) const;
    const std::vector<std::string>& positional() const { return positional_; }
    /// Names given that are not in `known`.
    std::vector<std::string> Unknown(const std::set<std::string>& known) const;
    /// What is wrong with the arguments of a command that takes the options `known` and no
    /// words: the first argument it cannot take, named with what was expected; empty when none.
    std::string Problem(const std::set<std::string>& known) const;

private:
    std::map<std::string, std::string> values_;
    std::set<std::string> switches_;
    std::vector<std::string> positional_;
    /// Every argument in order, with whether it is a word (neither an option nor its value), so
    /// Problem can name the first one in place.
    std::vector<std::pair<std::string, bool>> given_;
    std::string error_;
};

/// Parses a whole decimal number; nullopt for anything else.
std::optional<long long> ParseInteger(const std::string& text);
std::optional<double> ParseNumber(const std::string& text);
