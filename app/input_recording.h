#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/input/input.h"

namespace vantorel {

// The input of a played run, frame by frame, with what is needed to play it again: the seed, the
// screen size and the number of matches. Replayed on the same build from a fresh data folder, it
// gives the same run to the frame (the game's time is virtual and all its draws come from the seed).
//
// The file is plain text, one record per line:
//   vantorel-input 1
//   seed 7
//   screen 540 960
//   matches 1
//   <frame> down|up|move <x> <y>
//   <frame> key <code> <0|1>
//   <frame> text <utf-8 text to the end of the line>
struct InputRecording {
    uint64_t seed = 0;
    int width = 540;
    int height = 960;
    int matches = 1;
    std::map<uint64_t, std::vector<InputEvent>> frames;

    // A recording larger than this is refused (an hour of play with the finger moving every
    // frame is about 10 MB).
    static constexpr size_t kMaxFileBytes = 64u << 20;

    bool Save(const std::string& path, std::string* error) const;
    // False with `error` naming the line at fault; nothing is kept from a bad file. Only a regular
    // file within kMaxFileBytes is read: a device (/dev/zero) or a pipe is refused before reading.
    static bool Load(const std::string& path, InputRecording& out, std::string* error);
    // The same from a recording's text; `source` names it in messages.
    static bool Parse(std::string_view text, const std::string& source, InputRecording& out,
                      std::string* error);
    // The text Save writes.
    std::string ToText() const;
};

// Writes down the input applied at the start of every frame (after the input state has read it).
class InputRecorder : public EngineSystem {
  public:
    explicit InputRecorder(InputRecording& into) : into_(into) {}
    int order() const override { return -950; }  // after InputState (-1000), before the UI (-900)
    void BeginFrame() override;

  private:
    InputRecording& into_;
};

// Feeds a recording back into the input state, each event in the frame it was recorded in.
class InputReplayer {
  public:
    explicit InputReplayer(const InputRecording& from) : from_(from) {}
    void Drive(InputState& input);

  private:
    const InputRecording& from_;
};

}  // namespace vantorel
