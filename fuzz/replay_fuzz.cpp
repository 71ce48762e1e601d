// libFuzzer target for --replay recordings: a recording that reads writes back to a text that
// reads into the same recording, and writing that again gives the same text.
#include <cstdint>
#include <string>

#include "app/input_recording.h"
#include "fuzz/fuzz_check.h"

namespace {

using vantorel::InputEvent;
using vantorel::InputRecording;
using vantorel::fuzz::Check;

bool Same(const InputEvent& a, const InputEvent& b) {
    if (a.type != b.type || a.text != b.text || a.key != b.key || a.button != b.button) return false;
    // A position compares by value; NaN cannot be read, so every read position equals itself.
    return a.position.x == b.position.x && a.position.y == b.position.y;
}

bool Same(const InputRecording& a, const InputRecording& b) {
    if (a.seed != b.seed || a.width != b.width || a.height != b.height || a.matches != b.matches ||
        a.frames.size() != b.frames.size())
        return false;
    for (auto ia = a.frames.begin(), ib = b.frames.begin(); ia != a.frames.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.size() != ib->second.size()) return false;
        for (size_t i = 0; i < ia->second.size(); ++i)
            if (!Same(ia->second[i], ib->second[i])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantorel::fuzz::Quiet();
    InputRecording first;
    first.seed = 99;
    std::string error;
    if (!InputRecording::Parse(vantorel::fuzz::Text(data, size), "fuzz.txt", first, &error)) {
        Check(first.seed == 99 && first.frames.empty(), "a bad recording leaves the target untouched");
        Check(error.rfind("fuzz.txt:", 0) == 0, "a bad recording names its line");
        return 0;
    }
    const std::string written = first.ToText();
    InputRecording second;
    Check(InputRecording::Parse(written, "written.txt", second, &error), "a written recording reads back");
    Check(Same(first, second), "a recording round trip");
    Check(second.ToText() == written, "a second write is the same");
    return 0;
}
