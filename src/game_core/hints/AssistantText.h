#pragma once

#include <string>
#include <vector>

/// The briefing sentences, one table per episode; sentence n - 1 belongs to level n.
class AssistantText {
public:
    /// The platform's line separator, as some sentences hold it.
    static inline const std::string LineBreak = "\n";

    static const std::vector<std::string>& InstructionEp1();
    static const std::vector<std::string>& InstructionEp2();
    static const std::vector<std::string>& InstructionEp3();
    static const std::vector<std::string>& InstructionEp4();
    /// The table of episode `episode`, or null for an episode outside 1 to 4.
    static const std::vector<std::string>* ForEpisode(int episode);
};
