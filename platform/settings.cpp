/*
 * Turns JSON settings files into checked values of a Settings object. A table of fields pairs a
 * dotted key with a function that checks a JSON value and stores it; ApplyText looks up each of
 * these keys in the parsed file and runs its function. The file is then walked the other way
 * round, from its own keys to the table, to report names the table lacks, and is merged into the
 * raw document. Load runs this for the base file and then the override, so later values win.
 * Faults are logged and counted, and reading goes on with the values already held.
 */
#include "platform/settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace vantorel {

namespace {

using nlohmann::json;

// The loop variable is unsigned because the character tests are undefined for negative values,
// which bytes above 127 become where char is signed. An empty text passes, so callers check the
// length themselves.
bool AllOf(const std::string& s, int (*pred)(int)) {
    for (unsigned char c : s)
        if (!pred(c)) return false;
    return true;
}

// Empty is accepted so that a file can leave the key blank, or an override can clear one set by
// the base file.
bool MediationKeyForm(const std::string& s) {
    if (s.empty()) return true;
    if (s.size() != 86) return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    return true;
}

// The length is tested here because AllOf would accept a text of hexadecimal digits of any length.
bool UnitIdForm(const std::string& s) {
    return s.empty() || (s.size() == 16 && AllOf(s, [](int c) { return std::isxdigit(c); }));
}

bool AppOpenIdForm(const std::string& s) {
    if (s.empty()) return true;
    const std::string prefix = "ca-app-pub-";
    // 38 is 11 characters of prefix, 16 digits, the slash and 10 digits, which puts the slash at
    // index 11 + 16 = 27. The size is tested first, so the index and the substr calls below stay
    // in range.
    if (s.size() != 38 || s.compare(0, prefix.size(), prefix) != 0 || s[27] != '/') return false;
    return AllOf(s.substr(11, 16), [](int c) { return std::isdigit(c); }) &&
           AllOf(s.substr(28), [](int c) { return std::isdigit(c); });
}

bool WebAddressForm(const std::string& s) {
    if (s.empty()) return true;
    // Refuses spaces and control characters, line breaks included. Bytes above 127 pass.
    for (unsigned char c : s)
        if (c <= ' ' || c == 0x7f) return false;
    // Compares without regard to case, since a URL scheme may be written in capitals. A text
    // shorter than the prefix gives a shorter copy and so does not match.
    auto starts = [&](const char* p) {
        std::string lower;
        for (char c : s.substr(0, std::char_traits<char>::length(p)))
            lower += static_cast<char>(std::tolower(c));
        return lower == p;
    };
    return (starts("http://") && s.size() > 7) || (starts("https://") && s.size() > 8);
}

// The limit counts bytes, so 128 two-byte UTF-8 letters fill it. Tabs and line breaks are refused,
// while an empty text passes.
bool PlainText(const std::string& s) {
    if (s.size() > 256) return false;
    for (unsigned char c : s)
        if (c < ' ' || c == 0x7f) return false;
    return true;
}

bool NonEmptyPlainText(const std::string& s) {
    return !s.empty() && PlainText(s);
}

// Checks the form without a list of countries: "US" passes, "us" and "USA" do not.
bool CountryCodeForm(const std::string& s) {
    return s.size() == 2 && std::isupper(static_cast<unsigned char>(s[0])) &&
           std::isupper(static_cast<unsigned char>(s[1]));
}

// A program name looked up on PATH, or an absolute path; never options or shell text.
bool ProgramForm(const std::string& s) {
    // "notify-send" and "/usr/bin/notify-send" pass; "bin/notify-send" is refused because it has a
    // slash but does not start with one, so its meaning would depend on the working directory.
    if (s.empty() || s[0] == '-' || !PlainText(s)) return false;
    return s.find('/') == std::string::npos || s[0] == '/';
}

// One setting: its dotted key, what it must be ("must be …" in the error) and how a value is
// checked and stored. A value that fails the check changes nothing.
struct Field {
    const char* key;
    const char* expected;
    // The Settings object is passed in at the call, not captured, so one shared table serves any
    // number of Settings objects.
    std::function<bool(const json& value, Settings& s)> apply;
};

// A function returning a reference can reach a nested member such as ads.android.banner, which a
// plain pointer to member cannot name.
template <class T>
using Member = T& (*)(Settings&);

// The type is tested before get_ref, which fails on a value that is not a string. The check runs
// on the stored text in place, and the copy is made after it passes.
Field Text(const char* key, Member<std::string> ref, bool (*valid)(const std::string&),
           const char* expected) {
    return {key, expected, [ref, valid](const json& v, Settings& s) {
                if (!v.is_string() || !valid(v.get_ref<const std::string&>())) return false;
                ref(s) = v.get<std::string>();
                return true;
            }};
}

// Both limits are allowed values. Whole numbers are accepted too, so 5 and 5.0 store the same
// double.
Field Number(const char* key, Member<double> ref, double min, double max, const char* expected) {
    return {key, expected, [ref, min, max](const json& v, Settings& s) {
                if (!v.is_number()) return false;
                double d = v.get<double>();
                // Written as a negated range test so that NaN, for which both comparisons are
                // false, is refused as well.
                if (!(d >= min && d <= max)) return false;
                ref(s) = d;
                return true;
            }};
}

// Takes JSON true and false alone; 0, 1 and the text "true" are refused, unlike in
// RemoteConfigService::GetBool.
Field Bool(const char* key, Member<bool> ref) {
    return {key, "true or false", [ref](const json& v, Settings& s) {
                if (!v.is_boolean()) return false;
                ref(s) = v.get<bool>();
                return true;
            }};
}

// Not built with Number, because a double cannot hold every whole number above 2^53 and a large
// seed would be rounded. Negative numbers and fractions are refused.
bool ApplySeed(const json& v, Settings& s) {
    if (!v.is_number_unsigned()) return false;
    s.adNetwork.seed = v.get<uint64_t>();
    return true;
}

bool ApplyMaxBody(const json& v, Settings& s) {
    if (!v.is_number_unsigned()) return false;
    uint64_t n = v.get<uint64_t>();
    // 256u << 20 is 268435456, the upper limit named in the table's message; both limits are
    // allowed. The test is made on 64 bits, before the value is narrowed to size_t.
    if (n < 1024 || n > (256u << 20)) return false;
    s.http.maxBodyBytes = static_cast<size_t>(n);
    return true;
}

// The match is exact, so "Probe" with a capital is refused. An unknown word returns before the
// setting is touched.
bool ApplyReachability(const json& v, Settings& s) {
    if (!v.is_string()) return false;
    const std::string t = v.get<std::string>();
    if (t == "probe")
        s.reachability = ReachabilitySetting::Probe;
    else if (t == "none")
        s.reachability = ReachabilitySetting::NotReachable;
    else if (t == "carrier")
        s.reachability = ReachabilitySetting::CarrierData;
    else if (t == "local")
        s.reachability = ReachabilitySetting::LocalNetwork;
    else
        return false;
    return true;
}

// The member a setting is stored in.
#define VANTOREL_SETTING(type, member) [](Settings& s) -> type& { return s.member; }
// These macros keep a table row to one line. The lambda they pass captures nothing, which is what
// lets it convert to the function pointer that Member asks for.
#define TEXT(key, member, valid, expected) Text(key, VANTOREL_SETTING(std::string, member), valid, expected)
#define NUMBER(key, member, min, max, expected) \
    Number(key, VANTOREL_SETTING(double, member), min, max, expected)
#define BOOL(key, member) Bool(key, VANTOREL_SETTING(bool, member))

// These texts complete "must be ..." in the error message. They are separate from the checks, so a
// changed limit or form needs its text changed too.
constexpr const char* kUnitId = "16 hexadecimal digits (or empty)";
constexpr const char* kAppOpenId = "\"ca-app-pub-\", 16 digits, \"/\" and 10 digits (or empty)";
constexpr const char* kAddress = "a web address starting with http:// or https:// (or empty)";
constexpr const char* kSeconds = "a number of seconds from 0 to 600";
constexpr const char* kRevenue = "a revenue in US dollars from 0 to 1000";

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// A new setting needs a row here, or CheckShape reports its key as unknown when it lies inside a
// section. No key may also be the section of another key, since CheckShape does not look below a
// setting.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = {
        TEXT("ads.mediationKey", ads.mediationKey, MediationKeyForm,
             "86 letters, digits, '-' or '_' (or empty)"),
        TEXT("ads.android.interstitial", ads.android.interstitial, UnitIdForm, kUnitId),
        TEXT("ads.android.rewarded", ads.android.rewarded, UnitIdForm, kUnitId),
        TEXT("ads.android.banner", ads.android.banner, UnitIdForm, kUnitId),
        TEXT("ads.android.appOpen", ads.android.appOpen, AppOpenIdForm, kAppOpenId),
        TEXT("ads.ios.interstitial", ads.ios.interstitial, UnitIdForm, kUnitId),
        TEXT("ads.ios.rewarded", ads.ios.rewarded, UnitIdForm, kUnitId),
        TEXT("ads.ios.banner", ads.ios.banner, UnitIdForm, kUnitId),
        TEXT("ads.ios.appOpen", ads.ios.appOpen, AppOpenIdForm, kAppOpenId),
        TEXT("adNetwork.networkName", adNetwork.networkName, NonEmptyPlainText, "a short text"),
        TEXT("adNetwork.countryCode", adNetwork.countryCode, CountryCodeForm, "two capital letters"),
        NUMBER("adNetwork.initSeconds", adNetwork.initSeconds, 0, 600, kSeconds),
        NUMBER("adNetwork.loadLatencySeconds", adNetwork.loadLatencySeconds, 0, 600, kSeconds),
        NUMBER("adNetwork.fillRate", adNetwork.fillRate, 0, 1, "a number from 0 to 1"),
        NUMBER("adNetwork.interstitialSeconds", adNetwork.interstitialSeconds, 0, 600, kSeconds),
        NUMBER("adNetwork.interstitialCloseAfterSeconds", adNetwork.interstitialCloseAfterSeconds, 0, 600,
               kSeconds),
        NUMBER("adNetwork.rewardedSeconds", adNetwork.rewardedSeconds, 0, 600, kSeconds),
        NUMBER("adNetwork.appOpenSeconds", adNetwork.appOpenSeconds, 0, 600, kSeconds),
        NUMBER("adNetwork.appOpenCloseAfterSeconds", adNetwork.appOpenCloseAfterSeconds, 0, 600, kSeconds),
        NUMBER("adNetwork.bannerRefreshSeconds", adNetwork.bannerRefreshSeconds, 1, 3600,
               "a number of seconds from 1 to 3600"),
        NUMBER("adNetwork.revenue.interstitial", adNetwork.revenueInterstitial, 0, 1000, kRevenue),
        NUMBER("adNetwork.revenue.rewarded", adNetwork.revenueRewarded, 0, 1000, kRevenue),
        NUMBER("adNetwork.revenue.banner", adNetwork.revenueBanner, 0, 1000, kRevenue),
        NUMBER("adNetwork.revenue.appOpen", adNetwork.revenueAppOpen, 0, 1000, kRevenue),
        Field{"adNetwork.seed", "a whole number from 0 up", &ApplySeed},
        BOOL("adNetwork.autoClose", adNetwork.autoClose),
        TEXT("webTime.dateHeaderUrl", webTime.dateHeaderUrl, WebAddressForm, kAddress),
        TEXT("webTime.worldTimeBaseUrl", webTime.worldTimeBaseUrl, WebAddressForm, kAddress),
        NUMBER("webTime.timeoutSeconds", webTime.timeoutSeconds, 0.1, 60,
               "a number of seconds from 0.1 to 60"),
        TEXT("remoteConfig.url", remoteConfig.url, WebAddressForm, kAddress),
        NUMBER("remoteConfig.timeoutSeconds", remoteConfig.timeoutSeconds, 0.1, 60,
               "a number of seconds from 0.1 to 60"),
        TEXT("storePage.android", storePage.android, WebAddressForm, kAddress),
        TEXT("storePage.ios", storePage.ios, WebAddressForm, kAddress),
        TEXT("debugConsoleName", debugConsoleName, PlainText, "a text of at most 256 characters on one line"),
        Field{"network.reachability", "one of \"probe\", \"none\", \"carrier\", \"local\"",
              &ApplyReachability},
        BOOL("notifications.desktop", notifications.desktop),
        TEXT("notifications.notifier", notifications.notifier, ProgramForm,
             "a program name or an absolute path"),
        TEXT("notifications.appName", notifications.appName, NonEmptyPlainText, "a short text"),
        TEXT("desktop.opener", opener, ProgramForm, "a program name or an absolute path"),
        Field{"http.maxBodyBytes", "a whole number of bytes from 1024 to 268435456", &ApplyMaxBody},
    };
    return fields;
}

#undef TEXT
#undef NUMBER
#undef BOOL
#undef VANTOREL_SETTING

// True for a setting's full key and for a section leading to one. "adNetwork.revenue" is known
// because "adNetwork.revenue.banner" goes on with a dot there; "adNetwork.rev" is not, since the
// next character is "e".
bool IsKnownPath(const std::string& path) {
    for (const Field& f : Fields()) {
        std::string key = f.key;
        if (key == path) return true;
        // The size comparison comes first and keeps the index key[path.size()] inside the key.
        if (key.size() > path.size() && key.compare(0, path.size(), path) == 0 && key[path.size()] == '.')
            return true;
    }
    return false;
}

// Tells a setting from a section, which IsKnownPath accepts alike.
bool IsLeaf(const std::string& path) {
    for (const Field& f : Fields())
        if (path == f.key) return true;
    return false;
}

// Keys in the sections this file owns that no setting has (most likely a typing mistake), and
// sections that are not objects (every key below them is then missing).
void CheckShape(const json& object, const std::string& prefix, const std::string& file, int& problems) {
    // Needs a JSON object, because it.key() fails on other types; ApplyText and the test before
    // the recursion see to that.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.key().empty() && it.key()[0] == '_') continue;  // notes for people
        std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (!IsKnownPath(path)) {
            if (!prefix.empty()) {
                Log::Warning("{}: unknown setting \"{}\" is ignored", file, path);
                ++problems;
            }
            continue;  // unknown top-level sections belong to other parts of the game
        }
        // The value of a setting was already checked by its field in ApplyText, so looking at it
        // here would report a fault twice.
        if (IsLeaf(path)) continue;
        if (!it->is_object()) {
            Log::Error("{}: setting \"{}\" must be a JSON object; the values below it are not used", file,
                       path);
            ++problems;
            continue;
        }
        // The path grows by one part per level, "ads" then "ads.ios", and the same counter is
        // passed down, so faults at any depth add up.
        CheckShape(*it, path, file, problems);
    }
}

// Objects present on both sides are merged member by member; anything else, arrays included, is
// replaced whole. Merging {"a":{"x":5}} into {"a":{"x":1,"y":2}} gives {"a":{"x":5,"y":2}}. A null
// is stored as null and does not remove the key.
void Merge(json& into, const json& from) {
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->is_object() && into.contains(it.key()) && into[it.key()].is_object())
            Merge(into[it.key()], *it);
        else
            into[it.key()] = *it;
    }
}

}  // namespace

std::string WebTimeSettings::worldTimeUrl() const {
    if (worldTimeBaseUrl.empty()) return "";
    // Trailing slashes are dropped so that the joined address has a single slash before "api",
    // however the base was written.
    std::string base = worldTimeBaseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/api/ip";
}

std::string StorePageSettings::For(RuntimePlatform platform, const std::string& appIdentifier) const {
    // Platforms other than the iPhone, the desktop among them, get the Android page.
    std::string page = platform == RuntimePlatform::IPhonePlayer ? ios : android;
    const std::string placeholder = "{appId}";
    // The search goes on behind the inserted identifier, so an identifier that itself held the
    // placeholder would not be expanded again and the loop ends.
    for (size_t at = page.find(placeholder); at != std::string::npos; at = page.find(placeholder, at))
        page.replace(at, placeholder.size(), appIdentifier), at += appIdentifier.size();
    return page;
}

// Returns a usable object even if both files fail; problemCount() tells whether anything was
// reported. The base file comes first because the later file wins.
Settings Settings::Load(const std::string& baseFile, const std::string& overrideFile) {
    Settings s;
    s.Apply(baseFile, true);
    if (!overrideFile.empty()) s.Apply(overrideFile, false);
    return s;
}

int Settings::Apply(const std::string& file, bool mustExist) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (mustExist) {
            Log::Error("The settings file {} cannot be read; the built-in defaults are used", file);
            ++problems_;
            return 1;
        }
        // An override that cannot be opened is the normal case and counts as no problem.
        return 0;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ApplyText(file, text.str());
}

// The return value counts the faults of this text alone, while problems_ adds up over the files
// read. A text that is not valid JSON, or not an object, returns 1 before any setting has changed.
int Settings::ApplyText(const std::string& file, std::string_view text) {
    int problems = 0;
    // Only the place of a fault: the text itself may hold a key.
    JsonText::Error error;
    json doc = JsonText::Parse(text, &error, {.ignoreComments = true});
    if (error) {
        Log::Error("The settings file {} is {}; none of its values are used", file, error.what);
        ++problems_;
        return 1;
    }
    if (!doc.is_object()) {
        Log::Error("The settings file {} must hold one JSON object; none of its values are used", file);
        ++problems_;
        return 1;
    }
    for (const Field& f : Fields()) {
        // Walk the dotted key; a section of the wrong type hides every key below it.
        const json* node = &doc;
        std::string key = f.key;
        size_t start = 0;
        bool present = true;
        while (present) {
            // For "ads.ios.banner" the dots are at 3 and 7, so the parts start at 0, 4 and 8. The
            // last one finds no dot and the loop ends with node on the value.
            size_t dot = key.find('.', start);
            std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (!node->is_object() || !node->contains(part)) {
                present = false;
                break;
            }
            node = &(*node)[part];
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        // A missing key keeps what is already there, the default or the value of an earlier file.
        // This is what lets an override name just the settings it changes.
        if (!present) continue;
        if (!f.apply(*node, *this)) {
            Log::Error("{}: setting \"{}\" must be {}; the earlier value is kept", file, f.key, f.expected);
            ++problems;
        }
    }
    CheckShape(doc, "", file, problems);
    // The file is merged as parsed, with its notes and with values refused above, so checked
    // values are to be read from the members and not from document().
    Merge(document_, doc);
    problems_ += problems;
    return problems;
}

}  // namespace vantorel
