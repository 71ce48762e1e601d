/*
 * Turns a parameter value into the name sent by indexing a table built from the header's list;
 * values outside it give "unknown".
 */
#include "game/services/analytics_param.h"

#include <cstddef>
#include <iterator>

namespace vantorel {

namespace {
#define VANTOREL_ENUM_NAME(name) #name,
constexpr const char* kNames[] = {VANTOREL_ANALYTICS_PARAMS(VANTOREL_ENUM_NAME)};
#undef VANTOREL_ENUM_NAME
}  // namespace

const char* AnalyticsParamName(AnalyticsParam value) {
    const auto i = static_cast<size_t>(value);
    return i < std::size(kNames) ? kNames[i] : "unknown";
}

}  // namespace vantorel
