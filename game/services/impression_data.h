#pragma once

#include <string>

namespace vantorel {

// The kind of a paid impression, as the ad revenue reporter keys its stored totals
// ("revenueAd" + the value's name).
enum class RevenueAdFormat { interstitial = 0, video_rewarded = 1 };

// One paid ad impression, as the ads manager hands it to the revenue reporter.
struct ImpressionData {
    std::string CountryCode;       // of the ad service's configuration, e.g. "US"
    std::string NetworkName;       // the ad network that served it
    std::string AdUnitIdentifier;  // the ad unit id
    std::string Placement;         // the placement given to the show
    double Revenue = 0;            // US dollars
    std::string AdFormat;          // "interstitial" or "video_reward"
};

}  // namespace vantorel
