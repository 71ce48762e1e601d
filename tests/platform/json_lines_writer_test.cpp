#include "platform/json_lines_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/temp_dir.h"

namespace vantorel {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

std::vector<std::string> LinesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(JsonLinesWriter, OldFilesAreNamedWithOneBeforeTheExtension) {
    EXPECT_EQ(JsonLinesWriter::OldFilePath("/d/analytics.jsonl"), "/d/analytics.1.jsonl");
    EXPECT_EQ(JsonLinesWriter::OldFilePath("/d.x/events"), "/d.x/events.1");
    EXPECT_EQ(JsonLinesWriter::OldFilePath("/d/.hidden"), "/d/.hidden.1");
}

// A file a killed run left in the middle of a line: the torn line is ended, never joined to the
// first line of this run.
TEST(JsonLinesWriter, ARunStartsOnAFreshLineAfterATornOne) {
    TempDir dir;
    const std::string path = dir / "analytics.jsonl";
    WriteFile(path, "{\"name\":\"whole\"}\n{\"name\":\"cut off");
    {
        JsonLinesWriter writer(path);
        writer.Append(R"({"name":"next run"})");
        ASSERT_TRUE(writer.Flush());
    }
    EXPECT_EQ(LinesOf(path), (std::vector<std::string>{R"({"name":"whole"})", R"({"name":"cut off)",
                                                       R"({"name":"next run"})"}));
}

// Past its size limit the file is moved aside whole (over an older one) and a new one begins:
// no line is split or lost between the two, and no third file appears.
TEST(JsonLinesWriter, TheFileRotatesAtItsSizeKeepingOneOldFile) {
    TempDir dir;
    const std::string path = dir / "analytics.jsonl";
    const std::string line = R"({"name":"event","n":")" + std::string(60, 'x') + "\"}";
    const size_t limit = 1000;
    {
        JsonLinesWriter writer(path, limit);
        for (int i = 0; i < 40; ++i) {
            writer.Append(line);
            ASSERT_TRUE(writer.Flush());  // one line a batch, as a running game sends them
        }
    }
    const std::string old = JsonLinesWriter::OldFilePath(path);
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    EXPECT_LE(std::filesystem::file_size(path), limit);
    EXPECT_LE(std::filesystem::file_size(old), limit);
    const size_t kept = LinesOf(path).size() + LinesOf(old).size();
    EXPECT_GT(kept, 12u);  // the two files hold at least one file's worth
    for (const std::string& p : {path, old})
        for (const std::string& l : LinesOf(p)) EXPECT_EQ(l, line);
}

}  // namespace
}  // namespace vantorel
