/*
 * Plays the part of an ad network inside the process: loads, full-screen ads and a banner run on
 * timers, with outcomes taken from queued scripts or from the configured behaviour. Calls such as
 * Load and Show change state and raise events; Update moves the timers on and then runs the raised
 * handlers, so game code hears of results from Update. Initialize has to finish before a unit can
 * load, and a unit has to be loaded again for each Show. At most one full-screen ad and one banner
 * exist at a time.
 */
#include "platform/local_ad_network.h"

#include <cmath>
#include <random>

#include "engine/core/log.h"

namespace vantorel {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::AppOpen:
            return "app_open";
    }
    return "unknown";
}

namespace {
// Timers count down by frame times that do not add up exactly (ten frames of 0.1 s fall short of
// 1 s by a rounding error); anything within a microsecond of its time is due.
constexpr double kDue = 1e-6;

uint64_t SeedOf(uint64_t configured) {
    // A configured seed makes the fill draws repeatable; zero asks for a random one, built from
    // two 32-bit halves.
    if (configured) return configured;
    std::random_device device;
    return (uint64_t{device()} << 32) | device();
}
}  // namespace

LocalAdNetwork::LocalAdNetwork(const AdSettings& ads, const AdNetworkSettings& behaviour,
                               std::function<bool()> isOnline)
    : ads_(ads), behaviour_(behaviour), isOnline_(std::move(isOnline)), rng_(SeedOf(behaviour.seed)) {}

std::optional<AdFormat> LocalAdNetwork::FormatOf(const std::string& adUnitId) const {
    if (adUnitId.empty()) return std::nullopt;
    // Ids of both platforms are recognised whatever the game runs on. If one id is configured for
    // two formats, the first match in this order decides.
    for (const AdUnitIds* ids : {&ads_.android, &ads_.ios}) {
        if (adUnitId == ids->interstitial) return AdFormat::Interstitial;
        if (adUnitId == ids->rewarded) return AdFormat::Rewarded;
        if (adUnitId == ids->banner) return AdFormat::Banner;
        if (adUnitId == ids->appOpen) return AdFormat::AppOpen;
    }
    return std::nullopt;
}

void LocalAdNetwork::Initialize(const std::string& sdkKey, const std::string& userId,
                                std::function<void()> onInitialized) {
    // A repeated call is ignored together with its callback; the one from the first accepted call
    // stays.
    if (initialized_ || initializing_) return;
    if (ads_.mediationKey.empty() || sdkKey != ads_.mediationKey) {
        // Never the key itself in the log.
        Log::Error("The ad network refused to start: the mediation key is missing or not the configured one");
        return;
    }
    userId_ = userId;
    onInitialized_ = std::move(onInitialized);
    initializing_ = true;
    initLeft_ = behaviour_.initSeconds;
}

AdInfo LocalAdNetwork::Info(AdFormat format, const std::string& unitId, const std::string& placement) const {
    AdInfo info;
    info.adUnitId = unitId;
    info.format = format;
    info.networkName = behaviour_.networkName;
    info.placement = placement;
    return info;
}

double LocalAdNetwork::RevenueOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return behaviour_.revenueInterstitial;
        case AdFormat::Rewarded:
            return behaviour_.revenueRewarded;
        case AdFormat::Banner:
            return behaviour_.revenueBanner;
        case AdFormat::AppOpen:
            return behaviour_.revenueAppOpen;
    }
    return 0;
}

LocalAdNetwork::Unit* LocalAdNetwork::FindUnit(const std::string& adUnitId) {
    for (Unit& u : units_)
        if (u.id == adUnitId) return &u;
    return nullptr;
}

void LocalAdNetwork::StartLoad(AdFormat format, bool& willFill, double& loadLeft, std::string& failMessage) {
    auto& scripts = loadScripts_[format];
    // Each load uses up one script of its format, and a negative latency in it stands for the
    // configured one. The error text matters just when the script does not fill.
    if (!scripts.empty()) {
        AdLoadScript s = std::move(scripts.front());
        scripts.pop_front();
        willFill = s.fill;
        loadLeft = s.latencySeconds >= 0 ? s.latencySeconds : behaviour_.loadLatencySeconds;
        failMessage = s.error;
        return;
    }
    // The draw comes first in the condition, so each unscripted load moves the generator on by one
    // even at a fill rate of 1. Changing the rate therefore does not shift later draws. The second
    // test makes a rate of 1 or more fill whatever was drawn.
    willFill = rng_.value() < behaviour_.fillRate || behaviour_.fillRate >= 1.0;
    loadLeft = behaviour_.loadLatencySeconds;
    failMessage = "No fill";
}

void LocalAdNetwork::Load(const std::string& adUnitId) {
    std::optional<AdFormat> format = FormatOf(adUnitId);
    auto fail = [&](AdFormat f, int code, std::string message) {
        Raise([this, f, adUnitId, code, message] {
            if (auto& h = EventsOf(f).loadFailed) h(adUnitId, AdError{code, message});
        });
    };
    // Without a known unit there is no format to choose the handlers by, so the interstitial ones
    // get the error.
    if (!format) return fail(AdFormat::Interstitial, kUnknownUnit, "Unknown ad unit");
    if (*format == AdFormat::Banner)
        return fail(*format, kUnknownUnit, "A banner loads through CreateBanner");
    if (!initialized_) return fail(*format, kNotInitialized, "The ad network is not initialised");
    // With no isOnline_ function set, the network counts as online.
    if (isOnline_ && !isOnline_()) return fail(*format, kNoNetwork, "No network connection");
    Unit* unit = FindUnit(adUnitId);
    if (!unit) {
        Unit fresh;
        fresh.id = adUnitId;
        fresh.format = *format;
        units_.push_back(std::move(fresh));
        unit = &units_.back();
    }
    // A unit that is loading or ready is left alone and no event is raised, so asking twice
    // neither restarts the timer nor uses up a second script.
    if (unit->state != UnitState::Idle) return;
    unit->state = UnitState::Loading;
    StartLoad(*format, unit->willFill, unit->loadLeft, unit->failMessage);
}

bool LocalAdNetwork::IsReady(const std::string& adUnitId) const {
    for (const Unit& u : units_)
        if (u.id == adUnitId) return u.state == UnitState::Ready;
    return false;
}

void LocalAdNetwork::Show(const std::string& adUnitId, const std::string& placement) {
    std::optional<AdFormat> format = FormatOf(adUnitId);
    AdFormat f = format.value_or(AdFormat::Interstitial);
    auto fail = [&](int code, std::string message) {
        AdInfo info = Info(f, adUnitId, placement);
        Raise([this, info, code, message] {
            if (auto& h = EventsOf(info.format).displayFailed) h(info, AdError{code, message});
        });
    };
    Unit* unit = FindUnit(adUnitId);
    if (!format || f == AdFormat::Banner) return fail(kUnknownUnit, "Unknown ad unit");
    // Refusals from here up to the readiness test leave the unit as it was: an ad that is ready
    // stays ready while another one is on screen.
    if (showing_) return fail(kAnotherAdShowing, "Another ad is on screen");
    if (!unit || unit->state != UnitState::Ready) return fail(kNotReady, "The ad is not ready");
    unit->state = UnitState::Idle;  // the loaded ad is used up, shown or not

    std::optional<AdShowScript> script;
    // The script is taken after the checks, so a refused Show leaves it for the next one. A
    // scripted display failure still costs the loaded ad, and the unit needs a new Load.
    if (auto& scripts = showScripts_[f]; !scripts.empty()) {
        script = std::move(scripts.front());
        scripts.pop_front();
    }
    if (script && script->outcome == AdShowScript::Outcome::DisplayFailure)
        return fail(kScriptedFailure, script->error);

    Showing s;
    s.state.format = f;
    s.state.adUnitId = adUnitId;
    s.state.placement = placement;
    switch (f) {
        case AdFormat::Rewarded:
            s.state.duration = behaviour_.rewardedSeconds;
            s.state.closeAfter = 0;  // may be closed at once, losing the reward
            break;
        case AdFormat::AppOpen:
            s.state.duration = behaviour_.appOpenSeconds;
            s.state.closeAfter = behaviour_.appOpenCloseAfterSeconds;
            break;
        default:
            s.state.duration = behaviour_.interstitialSeconds;
            s.state.closeAfter = behaviour_.interstitialCloseAfterSeconds;
            break;
    }
    s.script = std::move(script);
    showing_ = std::move(s);
    AdInfo info = Info(f, adUnitId, placement);
    Raise([this, info] {
        if (auto& h = EventsOf(info.format).displayed) h(info);
    });
    // The revenue goes into a copy, so the displayed event goes out without it. The displayed
    // event is raised first and the payment second.
    AdInfo paid = info;
    paid.revenue = RevenueOf(f);
    Raise([this, paid] {
        if (auto& h = EventsOf(paid.format).revenuePaid) h(paid);
    });
}

// Reads showing_ without a test, so callers must make sure that an ad is on screen.
void LocalAdNetwork::Click() {
    AdInfo info = Info(showing_->state.format, showing_->state.adUnitId, showing_->state.placement);
    Raise([this, info] {
        if (auto& h = EventsOf(info.format).clicked) h(info);
    });
}

void LocalAdNetwork::Close() {
    // The details are copied out first because the reset destroys the state they come from. As
    // showing_ is empty before the hidden event is delivered, a handler can show the next ad.
    AdInfo info = Info(showing_->state.format, showing_->state.adUnitId, showing_->state.placement);
    showing_.reset();
    Raise([this, info] {
        if (auto& h = EventsOf(info.format).hidden) h(info);
    });
}

bool LocalAdNetwork::CloseFullScreenAd() {
    if (!showing_ || !showing_->state.canClose()) return false;
    Close();
    return true;
}

void LocalAdNetwork::ClickFullScreenAd() {
    if (showing_) Click();
}

void LocalAdNetwork::UpdateShowing(double dt) {
    if (!showing_) return;
    FullScreenAdState& st = showing_->state;
    double before = st.elapsed;
    double after = before + dt;
    const std::optional<AdShowScript>& script = showing_->script;
    // The clicked flag limits a scripted click to one per showing. The click is tested before the
    // close, so when both fall due in the same step the click is still raised, ahead of the hidden
    // event.
    if (script && script->clickAtSeconds >= 0 && !showing_->clicked &&
        after + kDue >= script->clickAtSeconds) {
        showing_->clicked = true;
        Click();
    }
    bool closeScripted = script && script->outcome == AdShowScript::Outcome::CloseEarly;
    // With a duration of 30, a close at 5, 4.9 elapsed and a step of 0.2, after is 5.1 and the ad
    // closes here unrewarded. A close time at or past the duration fails the last test and is
    // handled at the end of the method. Close destroys what st and script refer to, so the method
    // must return right after it.
    if (closeScripted && after + kDue >= script->closeAtSeconds && script->closeAtSeconds < st.duration) {
        st.elapsed = script->closeAtSeconds;
        Close();  // before the end: no reward
        return;
    }
    st.elapsed = after;
    // The watched flag lets the reward be raised once, although the ad may stay on screen long
    // after its end. It is raised before the Close below, so the reward reaches the game ahead of
    // the hidden event.
    if (!st.watched && st.elapsed + kDue >= st.duration) {
        st.watched = true;
        if (st.format == AdFormat::Rewarded) {
            AdInfo info = Info(st.format, st.adUnitId, st.placement);
            Raise([this, info] {
                if (auto& h = EventsOf(info.format).rewardReceived) h(info, AdReward{"reward", 1});
            });
        }
    }
    // An ad that matches none of these stays up after its end until CloseFullScreenAd is called. A
    // scripted close at 40 on a 30-second ad leaves it up for the 10 seconds between.
    bool closesItself = (script && script->outcome == AdShowScript::Outcome::WatchToEnd) ||
                        behaviour_.autoClose || (closeScripted && after + kDue >= script->closeAtSeconds);
    if (st.watched && closesItself) Close();
}

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position, Color background) {
    if (FormatOf(adUnitId) != AdFormat::Banner) {
        Raise([this, adUnitId] {
            if (auto& h = EventsOf(AdFormat::Banner).loadFailed)
                h(adUnitId, AdError{kUnknownUnit, "Unknown ad unit"});
        });
        return;
    }
    Banner b;
    b.state.adUnitId = adUnitId;
    b.state.position = position;
    b.state.background = background;
    // Replaces any earlier banner along with its timers and impression count.
    banner_ = std::move(b);
    // A banner created before initialization is kept without loading; Update starts its load once
    // initialization ends.
    if (!initialized_) return;
    banner_->loading = true;
    std::string ignored;
    StartLoad(AdFormat::Banner, banner_->willFill, banner_->loadLeft, ignored);
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
    // Visibility may be set before the ad has loaded; the impression then waits for the load. An
    // id other than the current banner's is ignored.
    if (banner_ && banner_->state.adUnitId == adUnitId) banner_->state.visible = true;
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
    if (banner_ && banner_->state.adUnitId == adUnitId) banner_->state.visible = false;
}

void LocalAdNetwork::UpdateBanner(double dt) {
    if (!banner_) return;
    Banner& b = *banner_;
    const std::string unit = b.state.adUnitId;
    if (b.loading) {
        b.loadLeft -= dt;
        if (b.loadLeft <= kDue) {
            b.loading = false;
            // The connection is checked when the load ends, so a banner whose load was due to fill
            // still fails if the network is gone by then.
            if (b.willFill && (!isOnline_ || isOnline_())) {
                b.state.loaded = true;
                AdInfo info = Info(AdFormat::Banner, unit);
                Raise([this, info] {
                    if (auto& h = EventsOf(AdFormat::Banner).loaded) h(info);
                });
            } else {
                Raise([this, unit] {
                    if (auto& h = EventsOf(AdFormat::Banner).loadFailed) h(unit, AdError{kNoFill, "No fill"});
                });
            }
            b.refreshLeft = behaviour_.bannerRefreshSeconds;  // a failed banner tries again then
        }
    } else if (initialized_) {
        // One timer serves two purposes: for a loaded banner it marks the next refresh, and for
        // one that failed it marks the next attempt. A refresh does not go through StartLoad, so
        // it uses up no script and raises no loaded event.
        b.refreshLeft -= dt;
        if (b.refreshLeft <= kDue) {
            if (b.state.loaded) {
                b.refreshLeft = behaviour_.bannerRefreshSeconds;
                b.displayed = false;  // a fresh banner ad: a new impression when visible
            } else {
                b.loading = true;
                std::string ignored;
                StartLoad(AdFormat::Banner, b.willFill, b.loadLeft, ignored);
            }
        }
    }
    // Each loaded or refreshed ad counts once, when it is first visible. Hiding and showing it
    // again before the refresh adds nothing, and a refresh while hidden is counted when the banner
    // is next shown. With a refresh of 30 seconds, a banner visible throughout counts at about 0,
    // 30 and 60 seconds after loading.
    if (b.state.loaded && b.state.visible && !b.displayed) {
        b.displayed = true;
        ++b.state.impressions;
        AdInfo info = Info(AdFormat::Banner, unit);
        Raise([this, info] {
            if (auto& h = EventsOf(AdFormat::Banner).displayed) h(info);
        });
        info.revenue = RevenueOf(AdFormat::Banner);
        Raise([this, info] {
            if (auto& h = EventsOf(AdFormat::Banner).revenuePaid) h(info);
        });
    }
}

void LocalAdNetwork::Update(double realSeconds) {
    // A negative, infinite or NaN step becomes 0, which keeps the timers intact while raised
    // events are still delivered.
    double dt = std::isfinite(realSeconds) && realSeconds > 0 ? realSeconds : 0;
    if (initializing_) {
        initLeft_ -= dt;
        if (initLeft_ <= kDue) {
            initializing_ = false;
            initialized_ = true;
            // This runs ahead of UpdateBanner, so a waiting banner begins its load within this
            // same Update.
            if (banner_ && !banner_->loading && !banner_->state.loaded)
                banner_->refreshLeft = 0;  // load it now
            Raise([this] {
                // Moving the callback into a local lets go of what it captured as soon as it has
                // run.
                if (auto cb = std::move(onInitialized_)) cb();
            });
        }
    }
    for (Unit& u : units_) {
        if (u.state != UnitState::Loading) continue;
        u.loadLeft -= dt;
        if (u.loadLeft > kDue) continue;
        AdInfo info = Info(u.format, u.id);
        if (u.willFill) {
            // The state changes before the event is delivered, so the loaded handler can call Show
            // directly.
            u.state = UnitState::Ready;
            Raise([this, info] {
                if (auto& h = EventsOf(info.format).loaded) h(info);
            });
        } else {
            u.state = UnitState::Idle;
            // The event keeps its own copy of the text, since a new load of the unit may overwrite
            // failMessage before delivery.
            std::string message = u.failMessage;
            Raise([this, info, message] {
                if (auto& h = EventsOf(info.format).loadFailed) h(info.adUnitId, AdError{kNoFill, message});
            });
        }
    }
    UpdateShowing(dt);
    UpdateBanner(dt);
    // Deliver what was raised so far; what the handlers raise waits for the next Update.
    std::deque<std::function<void()>> due;
    // Handlers may call Load or Show, which raise more events; swapping first keeps those out of
    // the list being walked. It also stops a handler that retries on each failure from looping
    // within one Update.
    due.swap(queue_);
    for (auto& notify : due) notify();
}

}  // namespace vantorel
