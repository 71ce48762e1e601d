/*
 * Keeps one process-wide queue of player messages, handed out oldest first, beside the set of keys
 * posted so far.
 */
#include "game/common/player_notices.h"

#include <deque>
#include <set>
#include <utility>

namespace vantorel {

namespace {
struct Notices {
    std::deque<PlayerNotices::Notice> pending;
    std::set<std::string> posted;
};
Notices& notices() {
    static Notices n;
    return n;
}
}  // namespace

void PlayerNotices::Post(const std::string& key, std::string title, std::string text) {
    Notices& n = notices();
    // Keys stay in `posted` after TakeNext, so a notice already shown cannot be queued again until
    // Reset.
    if (!n.posted.insert(key).second) return;
    n.pending.push_back({key, std::move(title), std::move(text)});
}

bool PlayerNotices::HasPending() {
    return !notices().pending.empty();
}

std::optional<PlayerNotices::Notice> PlayerNotices::TakeNext() {
    Notices& n = notices();
    if (n.pending.empty()) return std::nullopt;
    Notice next = std::move(n.pending.front());
    n.pending.pop_front();
    return next;
}

void PlayerNotices::Reset() {
    notices() = Notices{};
}

}  // namespace vantorel
