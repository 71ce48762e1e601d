// libFuzzer target for the settings file and its override merge: the input is a data folder's
// settings.json read over the shipped one, and on its own. Whatever it holds, every setting keeps
// a value of its form, the merged document writes out and reads back the same, and reading the
// same override twice changes nothing more.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/json_text.h"
#include "fuzz/fuzz_check.h"
#include "platform/settings.h"

namespace {

using vantorel::Settings;
using vantorel::fuzz::Check;

// Read from disk on the first call only. Binary mode keeps the bytes as they are in the file,
// without newline translation.
const std::string& Shipped() {
    static const std::string text = [] {
        std::ifstream in(std::string(VANTOREL_ASSETS_DIR) + "/settings.json", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return text;
}

// Empty passes, as an id that is not set; otherwise exactly 16 hex digits in either case. The loop
// takes unsigned char because isxdigit is undefined for negative values.
bool Hex16(const std::string& s) {
    if (s.empty()) return true;
    if (s.size() != 16) return false;
    for (unsigned char c : s)
        if (!std::isxdigit(c)) return false;
    return true;
}

// Both ends count as inside, so a fill rate of exactly 0 or 1 passes.
bool Within(double v, double lo, double hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

// Every value as text, to compare two Settings.
std::string Fingerprint(const Settings& s) {
    std::ostringstream o;
    const auto& n = s.adNetwork;
    // A setting takes part in the comparison only when it is streamed here, so a new field needs
    // its own entry. The text is only compared with another one from this function, which leaves
    // its layout free to change.
    o << s.ads.mediationKey << '|' << s.ads.android.interstitial << s.ads.android.rewarded
      << s.ads.android.banner << s.ads.android.appOpen << '|' << s.ads.ios.interstitial << s.ads.ios.rewarded
      << s.ads.ios.banner << s.ads.ios.appOpen << '|' << n.networkName << n.countryCode << n.initSeconds
      << ',' << n.loadLatencySeconds << ',' << n.fillRate << ',' << n.interstitialSeconds << ','
      << n.interstitialCloseAfterSeconds << ',' << n.rewardedSeconds << ',' << n.appOpenSeconds << ','
      << n.appOpenCloseAfterSeconds << ',' << n.bannerRefreshSeconds << ',' << n.revenueInterstitial << ','
      << n.revenueRewarded << ',' << n.revenueBanner << ',' << n.revenueAppOpen << ',' << n.seed
      << n.autoClose << '|' << s.webTime.dateHeaderUrl << s.webTime.worldTimeBaseUrl
      << s.webTime.timeoutSeconds << '|' << s.remoteConfig.url << s.remoteConfig.timeoutSeconds << '|'
      << s.storePage.android << s.storePage.ios << '|' << s.debugConsoleName
      << static_cast<int>(s.reachability) << s.notifications.desktop << s.notifications.notifier
      << s.notifications.appName << s.opener << s.http.maxBodyBytes;
    return o.str();
}

// Runs on the override merged over the shipped file and on the override alone, so the defaults of
// a fresh Settings must satisfy these bounds too.
void CheckForms(const Settings& s) {
    const auto& n = s.adNetwork;
    Check(s.ads.mediationKey.empty() || s.ads.mediationKey.size() == 86, "mediation key form");
    for (const auto* ids : {&s.ads.android, &s.ads.ios}) {
        Check(Hex16(ids->interstitial) && Hex16(ids->rewarded) && Hex16(ids->banner), "unit id form");
        Check(ids->appOpen.empty() || ids->appOpen.size() == 38, "app-open id form");
    }
    // Unlike the ids above, the country code may not be empty.
    Check(n.countryCode.size() == 2, "country code form");
    Check(Within(n.fillRate, 0, 1), "fill rate range");
    for (double v :
         {n.initSeconds, n.loadLatencySeconds, n.interstitialSeconds, n.interstitialCloseAfterSeconds,
          n.rewardedSeconds, n.appOpenSeconds, n.appOpenCloseAfterSeconds})
        Check(Within(v, 0, 600), "seconds range");
    // The refresh period starts at 1 second where the durations above may be 0.
    Check(Within(n.bannerRefreshSeconds, 1, 3600), "banner refresh range");
    for (double v : {n.revenueInterstitial, n.revenueRewarded, n.revenueBanner, n.revenueAppOpen})
        Check(Within(v, 0, 1000), "revenue range");
    Check(Within(s.webTime.timeoutSeconds, 0.1, 60) && Within(s.remoteConfig.timeoutSeconds, 0.1, 60),
          "time-out range");
    // From 1 KiB to 256 MiB, both included: 256u << 20 is 268435456.
    Check(s.http.maxBodyBytes >= 1024 && s.http.maxBodyBytes <= (256u << 20), "body cap range");
    for (const std::string* url : {&s.webTime.dateHeaderUrl, &s.webTime.worldTimeBaseUrl, &s.remoteConfig.url,
                                   &s.storePage.android, &s.storePage.ios}) {
        std::string lower;
        for (char c : url->substr(0, 8))
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        Check(url->empty() || lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0,
              "address form");
    }
    // The empty test comes first, so the first character is looked at only when there is one. A
    // leading '-' is refused because a program would take such a word for an option.
    Check(!s.notifications.notifier.empty() && s.notifications.notifier[0] != '-', "program form");
    Check(!s.opener.empty() && s.opener[0] != '-', "opener form");
}

void CheckDocument(const Settings& s) {
    const nlohmann::json& doc = s.document();
    Check(doc.is_object(), "the merged document is an object");
    // With its default handler dump throws on a string that is not UTF-8, which would end the run
    // on an input that is merely odd; replace always yields a text to parse.
    const std::string written = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    vantorel::JsonText::Error error;
    const nlohmann::json back = vantorel::JsonText::Parse(written, &error);
    Check(!error, "the merged document reads back");
    // Texts that are not UTF-8 are written with replacement characters, so only compare clean ones.
    if (doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore) == written)
        Check(back == doc, "the merged document round trip");
}

}  // namespace

// One input is read three times: over the shipped settings, again over that result, and into an
// empty Settings. The forms and the document are checked after the first and the last reading.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantorel::fuzz::Quiet();
    const std::string_view input = vantorel::fuzz::Text(data, size);

    // Parsed once per process, with its problem count checked there, and only copied afterwards.
    // An input changes its own copy, so no override carries over to the next one.
    static const Settings shipped = [] {
        Settings s;
        s.ApplyText("assets/settings.json", Shipped());
        Check(s.problemCount() == 0, "the shipped settings are clean");
        return s;
    }();
    Settings merged = shipped;
    merged.ApplyText("settings.json", input);
    CheckForms(merged);
    CheckDocument(merged);

    // The same override again changes no value and no part of the document.
    const std::string before = Fingerprint(merged);
    // This has to be a copy: a reference to the document would follow the second ApplyText, and
    // the comparison below would then always hold.
    const nlohmann::json docBefore = merged.document();
    merged.ApplyText("settings.json", input);
    Check(Fingerprint(merged) == before, "a second read of the same override changes nothing");
    // A merge that appended to a list instead of replacing it would grow the list on the second
    // pass and stop here.
    Check(merged.document() == docBefore, "a second merge of the same override changes nothing");

    // Without the shipped file underneath, whatever the input leaves out or gets wrong must be
    // covered by the defaults of Settings itself.
    Settings alone;
    alone.ApplyText("settings.json", input);
    CheckForms(alone);
    CheckDocument(alone);
    return 0;
}
