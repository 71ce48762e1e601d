/*
 * Turns the place of a parse fault into a line number and a message.
 */
#include "engine/core/json_text.h"

#include <algorithm>

namespace vantorel {

size_t JsonText::LineOf(std::string_view text, size_t byte) {
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(byte, text.size()));
    return 1 + static_cast<size_t>(std::count(text.begin(), end, '\n'));
}

void JsonText::Describe(std::string_view text, Error::Kind kind, size_t byte, int maxDepth, Error* error) {
    if (!error) return;
    error->kind = kind;
    if (kind == Error::Kind::TooDeep) {
        error->what = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return;
    }
    error->byte = byte;
    error->line = LineOf(text, byte);
    error->what = "not valid JSON (line " + std::to_string(error->line) + ")";
}

}  // namespace vantorel
