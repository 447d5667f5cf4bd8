#pragma once

// The play command's timeline: one line per event in three aligned columns, the time, the
// source and the event. Quiet lines (footsteps, the hint button's blinks, the fortune wheel's
// ticks) are folded into one count line unless verbose; debug log lines that only repeat an analytics event printed on its
// own line are left out unless verbose.

#include <cstdio>
#include <map>
#include <string>

class Timeline {
public:
    Timeline(std::FILE* out, bool verbose) : out_(out), verbose_(verbose) {}
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    /// `text` safe to print on a terminal: control characters (ESC, BEL, DEL, the 8-bit
    /// controls) and bytes that are not UTF-8 are written as \xHH (\u00HH for the 8-bit ones).
    static std::string Printable(const std::string& text);

    /// One event. Newlines in `event` are written as " / ", so every event keeps to one line;
    /// other control characters as Printable writes them.
    void Line(double time, const std::string& source, const std::string& event);
    /// A quiet event of the kind named (singular, such as "footstep"): counted, not printed,
    /// unless verbose, when `source` and `event` are printed as a line.
    void Quiet(double time, const std::string& kind, const std::string& source, const std::string& event);
    /// Prints the count of the quiet events held, if any, stamped `time`.
    void Flush(double time);

    /// The kind of quiet line an audio record is, or "" when it is worth a line of its own.
    static std::string QuietSound(const std::string& clip);
    /// True for a debug log line that only repeats an analytics event ("event Is:: ...").
    static bool RepeatsAnalytics(const std::string& logText);

private:
    void Print(double time, const std::string& source, const std::string& event);

    std::FILE* out_;
    bool verbose_;
    double quietSince_ = 0;
    std::map<std::string, int> quiet_;
};
