#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include "tests/platform/temp_dir.h"

namespace vantorel {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

size_t Lines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class LogFileTest : public ::testing::Test {
  protected:
    void TearDown() override { Log::SetFile(""); }
    TempDir dir_;
};

// A run killed in the middle of a line: the next run's first line starts on a line of its own.
TEST_F(LogFileTest, ARunStartsOnAFreshLineAfterATornOne) {
    const std::string path = dir_ / "vantorel.log";
    WriteFile(path, "[2024-06-11 10:00:00.000] warning: the last run was cut off in the mid");
    Log::SetFile(path);
    Log::Warning("a new run");
    Log::SetFile("");
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("in the mid\n["), std::string::npos) << text;
    EXPECT_EQ(Lines(text), 2u);
}

// Past its size the log is moved aside whole, over an older one, so at most two files are kept.
TEST_F(LogFileTest, TheLogRotatesAtItsSizeKeepingOneOldFile) {
    const std::string path = dir_ / "vantorel.log";
    const std::string old = dir_ / "vantorel.1.log";
    Log::SetFile(path);
    const std::string line(1000, 'x');
    const size_t perFile = Log::kMaxFileBytes / 1000;
    for (size_t i = 0; i < perFile * 3; ++i) Log::Warning("{} {}", i, line);
    Log::SetFile("");
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(std::filesystem::file_size(path), Log::kMaxFileBytes);
    EXPECT_LE(std::filesystem::file_size(old), Log::kMaxFileBytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2);
    // The newest line is in the current file, and the old file ends on a whole line.
    EXPECT_NE(ReadFile(path).find(std::to_string(perFile * 3 - 1) + " x"), std::string::npos);
    EXPECT_EQ(ReadFile(old).back(), '\n');
}

// A line quoting something huge is cut and says by how much, on a character boundary.
TEST(Log, AnOverlongLineIsCutAndSaysHowMuchWasLeftOut) {
    LogCapture log;
    const std::string name = std::string(5000, 'a') + "\xC3\xA9" + std::string(3000, 'b');
    Log::Error("cannot read {}", name);
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& text = log.lines()[0].text;
    EXPECT_LE(text.size(), 4200u);
    EXPECT_NE(text.find("more bytes)"), std::string::npos);
    EXPECT_EQ(text.find("\xC3 "), std::string::npos);  // no half character
}

}  // namespace
}  // namespace vantorel
