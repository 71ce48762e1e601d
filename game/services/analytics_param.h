#pragma once

namespace vantorel {

// The analytics parameters the game sends. Each value's name is the parameter name sent, letter
// for letter (the numbers are never sent); the list macro keeps the names and values in step.
// Integers are sent as 64-bit integers, texts as texts. (The interstitial display failure sends its
// text under "errormsg", a name outside this list.)
// clang-format off
#define VANTOREL_ANALYTICS_PARAMS(X) \
    X(play_time) \
    X(play_time_session) \
    X(mode) \
    X(material) \
    X(weapon) \
    X(skin) \
    X(top) \
    X(amount_kill) \
    X(type) \
    X(rank_user) \
    X(gold) \
    X(result) \
    X(revive) \
    X(day) \
    X(amount) \
    X(source) \
    X(spent_for) \
    X(time_stamp) \
    X(ability) \
    X(map) \
    X(level) \
    X(time)
// clang-format on

enum class AnalyticsParam {
#define VANTOREL_ENUM_VALUE(name) name,
    VANTOREL_ANALYTICS_PARAMS(VANTOREL_ENUM_VALUE)
#undef VANTOREL_ENUM_VALUE
};

// The name sent ("play_time" …).
const char* AnalyticsParamName(AnalyticsParam value);

}  // namespace vantorel
