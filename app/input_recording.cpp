/*
 * Turns a run's input into text and back, and plays it again frame by frame. The recorder files
 * each frame's applied events under the engine's frame count, and the replayer looks them up by
 * that same count, so both depend on the count advancing alike in the two runs. Between them
 * stands the text form: saving writes what the text builder gives, and loading checks and reads
 * the file, then hands its contents to the parser. A line written here must be one the parser
 * accepts, so a change to the format has to be made on both sides.
 */
#include "app/input_recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"

namespace vantorel {

namespace {

// These words are the file format: each must also stand in the table of ParseType, or a recording
// that holds the event is refused on loading.
const char* TypeName(InputEvent::Type t) {
    switch (t) {
        case InputEvent::Type::PointerDown:
            return "down";
        case InputEvent::Type::PointerUp:
            return "up";
        case InputEvent::Type::PointerMove:
            return "move";
        case InputEvent::Type::KeyDown:
            return "keydown";
        case InputEvent::Type::KeyUp:
            return "keyup";
        case InputEvent::Type::Text:
            return "text";
        case InputEvent::Type::Scroll:
            return "scroll";
        case InputEvent::Type::GamepadAxes:
            return "stick";
        case InputEvent::Type::GamepadButtonDown:
            return "paddown";
        case InputEvent::Type::GamepadButtonUp:
            return "padup";
    }
    // Reached only by a value outside the enum; ParseType has no such word, so the line would not
    // load.
    return "?";
}

bool ParseType(const std::string& s, InputEvent::Type& t) {
    static const std::pair<const char*, InputEvent::Type> kTypes[] = {
        {"down", InputEvent::Type::PointerDown},
        {"up", InputEvent::Type::PointerUp},
        {"move", InputEvent::Type::PointerMove},
        {"keydown", InputEvent::Type::KeyDown},
        {"keyup", InputEvent::Type::KeyUp},
        {"text", InputEvent::Type::Text},
        {"scroll", InputEvent::Type::Scroll},
        {"stick", InputEvent::Type::GamepadAxes},
        {"paddown", InputEvent::Type::GamepadButtonDown},
        {"padup", InputEvent::Type::GamepadButtonUp}};
    for (auto& [name, type] : kTypes)
        if (s == name) {
            t = type;
            return true;
        }
    return false;
}

}  // namespace

// The map is ordered by frame and each list keeps the order of arrival, so the lines come out in
// playing order.
std::string InputRecording::ToText() const {
    std::ostringstream out;
    out << "vantorel-input 1\n"
        << "seed " << seed << "\n"
        << "screen " << width << " " << height << "\n"
        << "matches " << matches << "\n";
    char buf[96];
    for (auto& [frame, events] : frames)
        for (const InputEvent& e : events) {
            out << frame << " " << TypeName(e.type);
            switch (e.type) {
                case InputEvent::Type::Text:
                    out << " " << e.text;
                    break;
                case InputEvent::Type::KeyDown:
                case InputEvent::Type::KeyUp:
                    // Keys and buttons are stored as their enum numbers, so renumbering either
                    // enum changes what older recordings mean.
                    out << " " << static_cast<int>(e.key);
                    break;
                case InputEvent::Type::GamepadButtonDown:
                case InputEvent::Type::GamepadButtonUp:
                    out << " " << static_cast<int>(e.button);
                    break;
                default:
                    // Nine significant digits: a float goes back to exactly the same value.
                    std::snprintf(buf, sizeof buf, " %.9g %.9g", e.position.x, e.position.y);
                    out << buf;
            }
            out << "\n";
        }
    return out.str();
}

bool InputRecording::Save(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    out << ToText();
    // Output is buffered, so a full disk may show only here; without the flush the check below
    // could pass and the destructor would lose the error.
    out.flush();
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool InputRecording::Load(const std::string& path, InputRecording& result, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    // Opened without waiting (a pipe with no writer would block here), then checked on the open
    // file itself, so what is read is what was checked.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    struct stat st {};
    std::string text;
    // When this fails, the size checks and the loop are skipped, and control falls to the close
    // and the general message below.
    bool ok = fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        close(fd);
        return fail("not a regular file");
    }
    if (ok && static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
        close(fd);
        return fail("larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
    }
    char buf[1 << 16];
    while (ok) {
        const ssize_t n = read(fd, buf, sizeof buf);
        // A signal interrupted the call before any data came; this is no failure, so read again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero is the end of the file, a success; a negative count is a real error.
            ok = n == 0;
            break;
        }
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > kMaxFileBytes) {  // it grew while being read
            close(fd);
            return fail("larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
        }
    }
    close(fd);
    if (!ok) return fail("cannot be read");
    return Parse(text, path, result, error);
}

// Seed, screen and match lines may stand anywhere, a later one replacing an earlier one, and a
// missing one leaves its default. Extra fields after the expected ones are ignored, except in text
// events, which take the whole rest of the line.
bool InputRecording::Parse(std::string_view text, const std::string& source, InputRecording& result,
                           std::string* error) {
    std::istringstream in{std::string(text)};
    auto fail = [&](int line, const std::string& why) {
        if (error) *error = source + ":" + std::to_string(line) + ": " + why;
        return false;
    };
    // Filled apart from the caller's result, which is replaced only once every line has passed.
    InputRecording rec;
    std::string line;
    int n = 0;
    if (!std::getline(in, line) || line != "vantorel-input 1") return fail(1, "not an input recording");
    ++n;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so messages give the line number an editor
        // shows.
        ++n;
        if (line.empty()) continue;
        std::istringstream ss(line);
        std::string head;
        ss >> head;
        if (head == "seed") {
            if (!(ss >> rec.seed)) return fail(n, "bad seed");
            continue;
        }
        if (head == "screen") {
            if (!(ss >> rec.width >> rec.height) || rec.width < 64 || rec.height < 64 || rec.width > 8192 ||
                rec.height > 8192)
                return fail(n, "bad screen size");
            continue;
        }
        if (head == "matches") {
            if (!(ss >> rec.matches) || rec.matches < 1) return fail(n, "bad match count");
            continue;
        }
        // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
        // refuse a good line.
        errno = 0;
        char* end = nullptr;
        uint64_t frame = std::strtoull(head.c_str(), &end, 10);
        // The first character must be a digit because strtoull also takes a sign: "-1" would wrap
        // to the largest frame number. The end check refuses "12x", where parsing stops at the x.
        if (head.empty() || head[0] < '0' || head[0] > '9' || *end != '\0' || errno == ERANGE)
            return fail(n, "expected a frame number, found '" + head.substr(0, 40) + "'");
        std::string type;
        ss >> type;
        InputEvent e;
        if (!ParseType(type, e.type)) return fail(n, "unknown event '" + type.substr(0, 40) + "'");
        switch (e.type) {
            case InputEvent::Type::Text: {
                std::string rest;
                std::getline(ss, rest);
                // The rest still begins with the separating space, and only that one is dropped:
                // "12 text  a" with two spaces gives " a", keeping the typed space.
                e.text = rest.empty() ? rest : rest.substr(1);
                break;
            }
            case InputEvent::Type::KeyDown:
            case InputEvent::Type::KeyUp: {
                int k = -1;
                // The range check comes before the cast, so only numbers below Count become a
                // KeyCode.
                if (!(ss >> k) || k < 0 || k >= static_cast<int>(KeyCode::Count))
                    return fail(n, "bad key code");
                e.key = static_cast<KeyCode>(k);
                break;
            }
            case InputEvent::Type::GamepadButtonDown:
            case InputEvent::Type::GamepadButtonUp: {
                int b = -1;
                if (!(ss >> b) || b < 0 || b >= static_cast<int>(GamepadButton::Count))
                    return fail(n, "bad button");
                e.button = static_cast<GamepadButton>(b);
                break;
            }
            default:
                if (!(ss >> e.position.x >> e.position.y)) return fail(n, "bad position");
        }
        // Lines of one frame are appended in file order; frames may come out of order, since the
        // map sorts them.
        rec.frames[frame].push_back(std::move(e));
    }
    result = std::move(rec);
    return true;
}

void InputRecorder::BeginFrame() {
    const auto& events = Input::state().appliedEvents();
    // Leaving before the lookup matters: operator[] would add an empty entry for every idle frame.
    if (events.empty()) return;
    auto& slot = into_.frames[Engine::instance()->frameCount()];
    slot.insert(slot.end(), events.begin(), events.end());
}

// Events were recorded in the frame that applied them, so this has to run before the input state
// applies the current frame's events, or they land late.
void InputReplayer::Drive(InputState& input) {
    auto it = from_.frames.find(Engine::instance()->frameCount());
    if (it == from_.frames.end()) return;
    for (const InputEvent& e : it->second) input.Push(e);
}

}  // namespace vantorel
