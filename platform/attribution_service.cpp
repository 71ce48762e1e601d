/*
 * Keeps a lasting random id for this install and records named events as JSON lines. The id lives
 * in the preference store with a copy in memory, while events go to the writer and do not carry
 * the id.
 */
#include "platform/attribution_service.h"

#include <nlohmann/json.hpp>

#include <random>

#include "engine/core/log.h"
#include "platform/json_lines_writer.h"
#include "platform/preference_store.h"
#include "platform/utc_time.h"

namespace vantorel {

LocalAttribution::LocalAttribution(PreferenceStore& store, const std::string& path)
    : store_(store), writer_(std::make_unique<JsonLinesWriter>(path)) {}

LocalAttribution::~LocalAttribution() = default;

// Looks in memory, then in the store, and only then makes a new id. A stored text is accepted by
// its length alone: 32 hex digits and 4 dashes make 36.
const std::string& LocalAttribution::attributionId() {
    if (!id_.empty()) return id_;
    id_ = store_.GetString(kIdKey);
    if (id_.size() == 36) return id_;
    // A random version-4 UUID, the form attribution ids take.
    std::random_device device;
    char buf[37];
    uint32_t w[4] = {device(), device(), device(), device()};
    // Sets the version digit to 4: 0x12345678 becomes 0x12344678, printed as "1234-4678". The next
    // line sets the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    w[1] = (w[1] & 0xffff0fffu) | 0x00004000u;
    w[2] = (w[2] & 0x3fffffffu) | 0x80000000u;
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%04x%08x", w[0], w[1] >> 16, w[1] & 0xffff,
                  w[2] >> 16, w[2] & 0xffff, w[3]);
    id_ = buf;
    // Saved at once so that the next run finds the same id.
    store_.SetString(kIdKey, id_);
    store_.Save();
    return id_;
}

void LocalAttribution::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    if (name.empty()) {
        Log::Warning("Attribution event without a name refused");
        return;
    }
    nlohmann::ordered_json line;
    line["time"] = UtcTime::NowIso8601();
    line["name"] = name;
    line["values"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values) line["values"][k] = v;
    writer_->Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

bool LocalAttribution::Flush() {
    return writer_->Flush();
}

}  // namespace vantorel
