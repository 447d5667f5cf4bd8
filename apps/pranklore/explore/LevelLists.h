#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Content;
}

/// The variants (template names) of each level of each episode (0 to 3), as the first level
/// spawner of the content lists them: the chosen scene's, else that of the first scene that has
/// one. Empty when no scene has a spawner. Read from the scenes as loaded, never woken.
using EpisodeLists = std::vector<std::vector<std::vector<std::string>>>;
EpisodeLists EpisodeLevels(const std::shared_ptr<platform::Content>& content, const std::string& scene);
