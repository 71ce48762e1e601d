/*
 * Round-trips input recordings through a text file and checks what the loader refuses. A recording
 * is filled in memory, saved to the temp folder, loaded into a second object and compared. Bad
 * inputs go into a target with a marked seed, to show that a failed load gives its reason and
 * changes nothing. File names are fixed, so the tests delete what they made.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/input_recording.h"

using namespace vantorel;

namespace {

std::string TempFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

TEST(InputRecording, SavesAndLoadsEveryEventExactly) {
    InputRecording rec;
    rec.seed = 12345678901234ull;
    rec.width = 720;
    rec.height = 1280;
    rec.matches = 3;
    // 431.333, 0.1 and 1e-7 have no exact short decimal form, so a writer that rounded to a few
    // digits would fail the comparison below.
    rec.frames[5].push_back(InputEvent(InputEvent::Type::PointerDown, Vector2(270.125f, 431.333f)));
    rec.frames[5].push_back(InputEvent(InputEvent::Type::PointerMove, Vector2(0.1f, 1e-7f)));
    rec.frames[9].push_back(InputEvent(InputEvent::Type::KeyDown, Vector2(0), KeyCode::Escape));
    InputEvent text(InputEvent::Type::Text);
    text.text = "Chúc mừng bạn 1 2";
    rec.frames[11].push_back(text);
    std::string path = TempFile("vantorel_rec_test.txt");
    std::string error;
    ASSERT_TRUE(rec.Save(path, &error)) << error;
    InputRecording back;
    ASSERT_TRUE(InputRecording::Load(path, back, &error)) << error;
    EXPECT_EQ(back.seed, rec.seed);
    EXPECT_EQ(back.width, 720);
    EXPECT_EQ(back.matches, 3);
    // Stops the test if a frame is missing, since the indexing below would then read from an empty
    // list.
    ASSERT_EQ(back.frames.size(), 3u);
    EXPECT_EQ(back.frames[5][0].position, rec.frames[5][0].position) << "floats must come back bit for bit";
    EXPECT_EQ(back.frames[5][1].position, rec.frames[5][1].position);
    EXPECT_EQ(back.frames[9][0].key, KeyCode::Escape);
    EXPECT_EQ(back.frames[11][0].text, "Chúc mừng bạn 1 2");
    std::filesystem::remove(path);
}

TEST(InputRecording, ABadFileNamesTheLineAndKeepsNothing) {
    struct Case {
        const char* body;
        const char* message;
    };
    for (Case c :
         {Case{"hello\n", ":1: not an input recording"}, Case{"vantorel-input 1\nseed x\n", ":2: bad seed"},
          Case{"vantorel-input 1\nseed 1\n12 jump 1 2\n", ":3: unknown event 'jump'"},
          Case{"vantorel-input 1\n12 down 1\n", ":2: bad position"},
          Case{"vantorel-input 1\n-3 down 1 2\n", ":2: expected a frame number"},
          Case{"vantorel-input 1\n3 keydown 999\n", ":2: bad key code"},
          Case{"vantorel-input 1\nscreen 10 10\n", ":2: bad screen size"}}) {
        std::string path = TempFile("vantorel_bad_rec.txt");
        // The temporary stream closes at the end of the statement, so the text is written out
        // before Load opens the file.
        std::ofstream(path) << c.body;
        InputRecording out;
        out.seed = 77;
        std::string error;
        EXPECT_FALSE(InputRecording::Load(path, out, &error)) << c.body;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(out.seed, 77u) << "a bad file leaves the target untouched";
        std::filesystem::remove(path);
    }
}

// Only a regular file of a bounded size is read: /dev/zero would be read for ever, a pipe with no
// writer would block the start, and a huge file would be held whole in memory.
TEST(InputRecording, OnlyARegularFileOfABoundedSizeIsRead) {
    const std::string fifo = TempFile("vantorel_rec_fifo");
    // mkfifo fails on an existing path, so a pipe left by an aborted run has to go first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = TempFile("vantorel_rec_huge.txt");
    std::ofstream(huge) << "vantorel-input 1\n";
    // One byte past the limit behind a valid header, so only the size can be the reason for the
    // refusal.
    std::filesystem::resize_file(huge, InputRecording::kMaxFileBytes + 1);  // sparse: no disk used
    struct Case {
        std::string path;
        const char* message;
    };
    for (const Case& c :
         {Case{"/dev/zero", "/dev/zero: not a regular file"}, Case{fifo, "not a regular file"},
          Case{huge, "larger than 64 MB"}, Case{TempFile("vantorel_no_such_recording"), "cannot be read"}}) {
        SCOPED_TRACE(c.path);
        InputRecording out;
        out.seed = 77;
        std::string error;
        EXPECT_FALSE(InputRecording::Load(c.path, out, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(out.seed, 77u);
    }
    std::filesystem::remove(fifo);
    std::filesystem::remove(huge);
}

}  // namespace
