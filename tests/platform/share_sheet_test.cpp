/*
 * Follows a share from request to launch: each test builds launcher, opener and sheet over its own
 * temporary folder, then reads the results from disk and from launcher.history(). One test makes
 * two accepted shares in a row; the other checks that refused requests launch nothing.
 */
#include "platform/share_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/process_launcher.h"
#include "platform/system_opener.h"
#include "tests/platform/temp_dir.h"

namespace vantorel {
namespace {

using testing::ReadFile;
using testing::TempDir;

std::vector<uint8_t> Png(uint8_t fill) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Only the 56 bytes after the 8-byte signature take the fill, so Png(1) and Png(2) both pass
    // as PNG yet compare unequal.
    bytes.resize(64, fill);
    return bytes;
}

TEST(DesktopShareSheet, WritesThePictureToTheCacheAndOpensIt) {
    TempDir dir;
    const std::string cache = dir / "cache dir";  // a space: the address must encode it
    ProcessLauncher launcher(false);
    DesktopOpener opener(launcher, "xdg-open");
    DesktopShareSheet sheet(cache, opener);
    ShareRequest request;
    request.png = Png(1);
    request.subject = "Subject goes here";
    ASSERT_TRUE(sheet.Share(request));
    request.png = Png(2);
    ASSERT_TRUE(sheet.Share(request));  // replaces the earlier file
    EXPECT_EQ(sheet.lastPath(), cache + "/shared_img.png");
    std::string bytes = ReadFile(sheet.lastPath());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), Png(2));
    size_t files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(cache)) ++files;
    EXPECT_EQ(files, 1u);  // no temporary left behind
    ASSERT_EQ(launcher.history().size(), 2u);
    // The second index skips the program name; the first picks the second share.
    EXPECT_EQ(launcher.history()[1][1], DesktopShareSheet::FileUrl(cache + "/shared_img.png"));
    EXPECT_NE(launcher.history()[1][1].find("cache%20dir/shared_img.png"), std::string::npos);
}

TEST(DesktopShareSheet, RefusesWhatIsNotAPngOrNotAPlainName) {
    TempDir dir;
    ProcessLauncher launcher(false);
    DesktopOpener opener(launcher, "xdg-open");
    DesktopShareSheet sheet(dir / "cache", opener);
    ShareRequest notPng;
    notPng.png = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(sheet.Share(notPng));
    for (const char* name : {"../escape.png", "/tmp/x.png", ".hidden.png", "a.jpg", "a b.png", ""}) {
        ShareRequest r;
        // The picture is valid here, so only the name can cause the refusal.
        r.png = Png(1);
        r.fileName = name;
        EXPECT_FALSE(sheet.Share(r)) << name;
    }
    EXPECT_TRUE(launcher.history().empty());
    // "../escape.png" joined to the cache folder would land here, one level up.
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.png"));
}

}  // namespace
}  // namespace vantorel
