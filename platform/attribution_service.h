#pragma once

#include <map>
#include <memory>
#include <string>

namespace vantorel {

class JsonLinesWriter;
class PreferenceStore;

// The attribution service: this install's attribution id, and named events with text values.
class AttributionService {
  public:
    virtual ~AttributionService() = default;
    virtual const std::string& attributionId() = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
};

// The desktop's stand-in: the id is made once and kept in the preference store; events are JSON
// lines in attribution.jsonl in the data folder:
//   {"time":"…","name":"show_inter","values":{}}
class LocalAttribution : public AttributionService {
  public:
    static constexpr const char* kFileName = "attribution.jsonl";
    static constexpr const char* kIdKey = "AttributionId";

    LocalAttribution(PreferenceStore& store, const std::string& path);
    ~LocalAttribution() override;
    const std::string& attributionId() override;
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    bool Flush();

  private:
    PreferenceStore& store_;
    std::string id_;
    std::unique_ptr<JsonLinesWriter> writer_;
};

}  // namespace vantorel
