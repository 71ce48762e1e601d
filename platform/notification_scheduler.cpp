/*
 * Keeps scheduled reminders and their channels in the preference store and delivers them when
 * their time comes. The constructor loads what an earlier run kept, and changes to either list
 * write the whole state back. The list of reminders stays sorted by fireTime, which lets TakeDue
 * cut the due ones off its front. Start handles what came due while the game was closed and Update
 * what comes due during play; both pass the reminders to Deliver, which tries the presenter, then
 * the notifier program, then the log.
 */
#include "platform/notification_scheduler.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "platform/preference_store.h"
#include "platform/process_launcher.h"

namespace vantorel {

namespace {

using nlohmann::json;

// Leaves `out` untouched when the key is missing or its value has the wrong type, so callers keep
// their defaults for optional fields and skip the entry when a required one fails.
template <class T>
bool Read(const json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    try {
        out = it->get<T>();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

}  // namespace

DesktopNotifications::DesktopNotifications(PreferenceStore& store, ProcessLauncher& launcher,
                                           NotificationSettings settings)
    : store_(store), launcher_(launcher), settings_(std::move(settings)) {
    // An empty notifier_, whether from this setting or from a program that was not found, makes
    // Deliver write to the log instead.
    if (settings_.desktop) {
        // A launcher that only records (headless runs) needs no real program to record.
        notifier_ = launcher_.startsPrograms() ? ProcessLauncher::FindProgram(settings_.notifier)
                                               : settings_.notifier;
        if (notifier_.empty())
            Log::Info("No desktop notification program ({}); due reminders go to the log",
                      settings_.notifier);
    }
    Load();
}

// Restores entries one by one: a channel without a readable id, or a notification without an id or
// fireTime, is skipped while the rest are kept.
void DesktopNotifications::Load() {
    std::string text = store_.GetString(kStoreKey);
    if (text.empty()) return;
    json doc = JsonText::Parse(text);
    if (!doc.is_object()) {
        Log::Warning("The kept notifications could not be read; they are dropped");
        return;
    }
    Read(doc, "nextId", nextId_);
    // Ids start at 1 because Schedule returns 0 for a refusal.
    if (nextId_ < 1) nextId_ = 1;
    if (auto it = doc.find("channels"); it != doc.end() && it->is_array())
        for (const json& c : *it) {
            NotificationChannel ch;
            if (!c.is_object() || !Read(c, "id", ch.id)) continue;
            Read(c, "name", ch.name);
            Read(c, "description", ch.description);
            Read(c, "importance", ch.importance);
            channels_.push_back(std::move(ch));
        }
    if (auto it = doc.find("notifications"); it != doc.end() && it->is_array())
        for (const json& j : *it) {
            LocalNotification n;
            if (!j.is_object() || !Read(j, "id", n.id) || !Read(j, "fireTime", n.fireTime)) continue;
            Read(j, "channel", n.channel);
            Read(j, "title", n.title);
            Read(j, "text", n.text);
            Read(j, "smallIcon", n.smallIcon);
            Read(j, "largeIcon", n.largeIcon);
            // Keeps new ids above the restored ones even when the stored counter lags: a counter
            // of 3 and a notification with id 7 give 8.
            nextId_ = std::max(nextId_, n.id + 1);
            notifications_.push_back(std::move(n));
        }
    // TakeDue and Update rely on the earliest being in front. The stable sort keeps reminders with
    // equal times in their stored order.
    std::stable_sort(
        notifications_.begin(), notifications_.end(),
        [](const LocalNotification& a, const LocalNotification& b) { return a.fireTime < b.fireTime; });
}

// Rewrites the whole document each time. The key names must match those Load reads, or the fields
// come back as defaults or their entries are skipped.
void DesktopNotifications::Persist() {
    json doc;
    doc["nextId"] = nextId_;
    doc["channels"] = json::array();
    for (const NotificationChannel& c : channels_)
        doc["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    doc["notifications"] = json::array();
    for (const LocalNotification& n : notifications_)
        doc["notifications"].push_back({{"id", n.id},
                                        {"channel", n.channel},
                                        {"title", n.title},
                                        {"text", n.text},
                                        {"fireTime", n.fireTime},
                                        {"smallIcon", n.smallIcon},
                                        {"largeIcon", n.largeIcon}});
    // With the replace handler, text that is not valid UTF-8 is stored with replacement
    // characters; the library's default would throw here.
    store_.SetString(kStoreKey, doc.dump(-1, ' ', false, json::error_handler_t::replace));
    store_.Save();
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        Log::Warning("A notification channel needs an id");
        return;
    }
    // Registering a known id again overwrites that channel in place, so ids stay unique in the
    // list.
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == channel.id; });
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
    Persist();
}

void DesktopNotifications::DeleteChannel(const std::string& id) {
    // Notifications already scheduled on the channel stay in the list; Deliver drops them when
    // they come due, unless the channel is registered again by then.
    auto end = std::remove_if(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == id; });
    if (end == channels_.end()) return;
    channels_.erase(end, channels_.end());
    Persist();
}

int DesktopNotifications::Schedule(LocalNotification n) {
    bool known = std::any_of(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == n.channel; });
    if (!known) {
        Log::Warning("Notification \"{}\" refused: the channel {} is not registered", n.title, n.channel);
        return 0;
    }
    n.id = nextId_++;
    // upper_bound places the new entry after those with the same time: among 10, 20, 20, 30 a new
    // 20 goes in just before 30. Equal times therefore come out in the order they were scheduled.
    auto at = std::upper_bound(notifications_.begin(), notifications_.end(), n.fireTime,
                               [](int64_t t, const LocalNotification& x) { return t < x.fireTime; });
    int id = n.id;
    notifications_.insert(at, std::move(n));
    Persist();
    return id;
}

void DesktopNotifications::CancelAll() {
    if (notifications_.empty()) return;
    // Channels and nextId_ stay, so the ids of cancelled notifications are not handed out again.
    notifications_.clear();
    Persist();
}

std::vector<LocalNotification> DesktopNotifications::TakeDue(int64_t now) {
    // A reminder is due at its exact time: with now 20, entries at 10 and 20 are taken and one at
    // 30 stays. Stopping at the first later entry is right only because the list is sorted.
    auto end = std::find_if(notifications_.begin(), notifications_.end(),
                            [&](const LocalNotification& n) { return n.fireTime > now; });
    std::vector<LocalNotification> due(std::make_move_iterator(notifications_.begin()),
                                       std::make_move_iterator(end));
    // The moved-from entries must be erased before Persist writes the list. Saving here, ahead of
    // delivery, means a run that ends while delivering does not bring the same reminders back next
    // time.
    notifications_.erase(notifications_.begin(), end);
    if (!due.empty()) Persist();
    return due;
}

void DesktopNotifications::Deliver(const LocalNotification& n, bool toDesktop) {
    // Schedule checked this too, but the channel may have been deleted since.
    bool channelKnown =
        std::any_of(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == n.channel; });
    if (!channelKnown) {
        Log::Info("Notification \"{}\" dropped: its channel {} was deleted", n.title, n.channel);
        return;
    }
    // Keeps the latest 32: the 33rd pushes out the oldest. Reminders that only reach the log are
    // recorded as well.
    if (delivered_.size() >= 32) delivered_.erase(delivered_.begin());
    delivered_.push_back(n);
    // A presenter that returns false passes the reminder on to the notifier program, and a failed
    // Spawn passes it on to the log.
    if (toDesktop && presenter_ && presenter_(n)) return;
    // "--" ends the options: a title or text starting with '-' stays a title or text.
    if (!toDesktop || notifier_.empty() ||
        !launcher_.Spawn({notifier_, "--app-name=" + settings_.appName, "--", n.title, n.text}))
        Log::Info("Notification: {} - {}", n.title, n.text);
}

void DesktopNotifications::Start(int64_t now) {
    std::vector<LocalNotification> due = TakeDue(now);
    if (due.empty()) return;
    Log::Info("{} notifications came due while the game was closed:", due.size());
    // A week away must not greet the player with a stack of reminders: the newest goes to the
    // desktop, the others are only listed.
    for (size_t i = 0; i < due.size(); ++i) Deliver(due[i], i + 1 == due.size());
}

void DesktopNotifications::Update(int64_t now) {
    // The front entry is the earliest, so one comparison settles the calls where nothing is due.
    if (notifications_.empty() || notifications_.front().fireTime > now) return;
    // TakeDue hands over its own vector, so the loop stays valid even if a presenter schedules or
    // cancels notifications.
    for (const LocalNotification& n : TakeDue(now)) Deliver(n);
}

}  // namespace vantorel
