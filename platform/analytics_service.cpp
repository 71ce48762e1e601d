/*
 * Turns events and user properties into single JSON lines and hands them to a JsonLinesWriter.
 * Each call checks its name first, stamps the current UTC time, fills the fields in a fixed order
 * and appends the text. Nothing is kept here between calls except the writer.
 */
#include "platform/analytics_service.h"

#include <nlohmann/json.hpp>

#include <cctype>

#include "engine/core/log.h"
#include "platform/json_lines_writer.h"
#include "platform/utc_time.h"

namespace vantorel {

// The loop variable is unsigned because std::isalnum is undefined for negative char values.
// "level_start" passes; "level-start" and an empty name do not.
bool AnalyticsService::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& path)
    : writer_(std::make_unique<JsonLinesWriter>(path)) {}

// Defined here because destroying the unique_ptr needs the complete JsonLinesWriter, which the
// header only declares.
JsonLinesAnalytics::~JsonLinesAnalytics() = default;

void JsonLinesAnalytics::LogEvent(const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters) {
    if (!IsValidName(name)) {
        Log::Warning("Analytics event refused: its name is not 1 to 100 letters, digits or '_'");
        return;
    }
    nlohmann::ordered_json line;
    line["time"] = UtcTime::NowIso8601();
    line["kind"] = "event";
    line["name"] = name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters) {
        // A bad parameter is dropped alone; the event and its other parameters are still written.
        if (!IsValidName(p.name)) {
            Log::Warning(
                "Analytics parameter of event {} refused: its name is not 1 to 100 letters, digits or '_'",
                name);
            continue;
        }
        // Visiting keeps each value's own type, so numbers are written unquoted. A repeated name
        // overwrites the earlier value in its first place.
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    if (!parameters.empty()) line["params"] = std::move(params);
    // Indent -1 keeps the record on one line. Without the replace handler, dump would throw on
    // invalid UTF-8.
    writer_->Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void JsonLinesAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (!IsValidName(name)) {
        Log::Warning("Analytics user property refused: its name is not 1 to 100 letters, digits or '_'");
        return;
    }
    nlohmann::ordered_json line;
    line["time"] = UtcTime::NowIso8601();
    line["kind"] = "user_property";
    line["name"] = name;
    line["value"] = value;
    writer_->Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

bool JsonLinesAnalytics::Flush() {
    return writer_->Flush();
}

}  // namespace vantorel
