#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace vantorel {

class JsonLinesWriter;

// An analytics parameter: text, a 64-bit integer or a double, as the analytics service takes them.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

// The analytics event service: named events with parameters, and user properties.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& name) { LogEvent(name, {}); }
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

    // Event, parameter and property names: 1 to 100 letters, digits or '_'.
    static bool IsValidName(const std::string& name);
};

// The desktop's analytics: each event and user property is one JSON line in analytics.jsonl in
// the data folder, written in the background, e.g.
//   {"time":"2024-06-11T10:00:00.123Z","kind":"event","name":"level_start","params":{"mode":"Survival"}}
//   {"time":"…","kind":"user_property","name":"days_played","value":"3"}
// Parameters keep their order. A bad name is refused with a warning; text that is not UTF-8 is
// mended, never refused.
class JsonLinesAnalytics : public AnalyticsService {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    explicit JsonLinesAnalytics(const std::string& path);
    ~JsonLinesAnalytics() override;  // writes what is waiting

    using AnalyticsService::LogEvent;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    // Waits until every line so far is in the file.
    bool Flush();

  private:
    std::unique_ptr<JsonLinesWriter> writer_;
};

}  // namespace vantorel
