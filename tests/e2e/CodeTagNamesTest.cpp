// Tags the code looks objects up by are named through platform::CodeTag, so that validation knows
// them all: a tag written as a literal at the call would be one that `pranklore validate` cannot
// hold the project to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(CodeTagNames, NoTagLookupOfTheGameOrTheEngineTakesALiteralName) {
    namespace fs = std::filesystem;
    const std::regex literal(R"((CompareTag|FindWithTag|FindGameObjectsWithTag|SetTag)\(\s*")");
    std::vector<std::string> found;
    int files = 0;
    for (const char* folder : {"src", "apps"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(PRANKLORE_SOURCE_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::size_t comment = line.find("//");
                if (std::regex_search(comment == std::string::npos ? line : line.substr(0, comment), literal))
                    found.push_back(fs::relative(entry.path(), PRANKLORE_SOURCE_DIR).string() + ":" +
                                    std::to_string(number) + ": " + line);
            }
        }
    }
    EXPECT_GT(files, 100) << "the source tree is read";
    std::ostringstream list;
    for (const std::string& f : found) list << f << "\n";
    EXPECT_TRUE(found.empty()) << "name these tags in Constant::TAG (platform::CodeTag):\n" << list.str();
}

}  // namespace
