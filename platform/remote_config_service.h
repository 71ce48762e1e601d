#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/http_client.h"
#include "platform/settings.h"

namespace vantorel {

class PreferenceStore;

enum class RemoteConfigStatus { NotStarted, Fetching, Fetched, Failed };
// Where the values read now come from.
enum class RemoteConfigSource { Defaults, Fetched };

// Remote configuration: a JSON object of key → value fetched at start. Values are read by key with
// a type check; a missing key or a value of another type reads as the default (with a warning for
// the wrong type).
class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;
    // Starts one fetch; ignored while one runs.
    virtual void Fetch() = 0;
    virtual RemoteConfigStatus status() const = 0;
    virtual RemoteConfigSource source() const = 0;
    // The fetch has ended, with fresh values or not; the values are as good as they will get.
    bool ready() const {
        return status() == RemoteConfigStatus::Fetched || status() == RemoteConfigStatus::Failed;
    }
    // Fresh values arrived in this run.
    bool fetched() const { return status() == RemoteConfigStatus::Fetched; }

    // Whether the fetched values hold this key; defaults do not count.
    virtual bool HasKey(const std::string& key) const = 0;
    // true/false, a number (not 0 = true) or the texts "true"/"false"/"1"/"0".
    virtual bool GetBool(const std::string& key, bool defaultValue = false) const = 0;
    // A whole number, or a text of one.
    virtual int64_t GetInt64(const std::string& key, int64_t defaultValue = 0) const = 0;
    virtual double GetDouble(const std::string& key, double defaultValue = 0) const = 0;
    // A text; numbers and true/false as their JSON text.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
};

// Fetches the settings' address through the HTTP client (its worker thread); the answer is taken
// in on the thread that polls the client, so status() and the values change only there. Nothing
// of an answer is kept on the device: every start asks again and, offline, reads the defaults.
class HttpRemoteConfig : public RemoteConfigService {
  public:
    // Where builds before this one kept the last answer; the constructor removes it.
    static constexpr const char* kLegacyCacheKey = "RemoteConfigCache";
    static constexpr size_t kMaxBytes = 256 * 1024;

    HttpRemoteConfig(HttpClient& http, PreferenceStore& store, RemoteConfigSettings settings);
    ~HttpRemoteConfig() override;  // a fetch still running is dropped
    HttpRemoteConfig(const HttpRemoteConfig&) = delete;
    HttpRemoteConfig& operator=(const HttpRemoteConfig&) = delete;

    // Values used for keys the server does not send (a JSON object).
    void SetDefaults(nlohmann::json defaults);

    void Fetch() override;
    RemoteConfigStatus status() const override { return status_.load(std::memory_order_acquire); }
    RemoteConfigSource source() const override { return source_; }
    bool HasKey(const std::string& key) const override { return values_.contains(key); }
    bool GetBool(const std::string& key, bool defaultValue = false) const override;
    int64_t GetInt64(const std::string& key, int64_t defaultValue = 0) const override;
    double GetDouble(const std::string& key, double defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;

  private:
    void OnAnswer(const HttpResponse& response);
    void Fail(const std::string& why);
    // The value of `key`: fetched first, then the defaults; null when neither has it.
    const nlohmann::json* Find(const std::string& key) const;

    HttpClient& http_;
    RemoteConfigSettings settings_;
    nlohmann::json values_ = nlohmann::json::object();
    nlohmann::json defaults_ = nlohmann::json::object();
    RemoteConfigSource source_ = RemoteConfigSource::Defaults;
    std::atomic<RemoteConfigStatus> status_{RemoteConfigStatus::NotStarted};
    HttpClient::RequestId request_ = 0;
};

}  // namespace vantorel
