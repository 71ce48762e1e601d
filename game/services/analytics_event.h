#pragma once

namespace vantorel {

// The analytics events the game sends. Each value's name is the event name sent, letter
// for letter (the numbers are never sent); the list macro keeps the names and values in step.
// clang-format off
#define VANTOREL_ANALYTICS_EVENTS(X) \
    X(start_session) \
    X(end_session) \
    X(level_start) \
    X(level_end) \
    X(ads_reward_click) \
    X(ads_reward_show) \
    X(ads_reward_complete) \
    X(ads_reward_fail) \
    X(ad_inter_trigger) \
    X(ad_inter_show) \
    X(ad_inter_complete) \
    X(ad_inter_fail) \
    X(check_point_01) \
    X(check_point_02) \
    X(check_point_03) \
    X(check_point_04) \
    X(check_point_05) \
    X(check_point_06) \
    X(check_point_07) \
    X(check_point_08) \
    X(check_point_09) \
    X(check_point_10) \
    X(check_point_11) \
    X(check_point_12) \
    X(check_point_13) \
    X(check_point_14) \
    X(check_point_15) \
    X(weapon_purchase) \
    X(weapon_unlock) \
    X(skin_weapon_unlock) \
    X(skin_char_unlock) \
    X(play_zombie_end) \
    X(play_survival_end) \
    X(show_skin_offer) \
    X(show_skin_offer_click_ads) \
    X(show_survival_revive) \
    X(show_survival_revive_click_ads) \
    X(show_survival_revive_click_gold) \
    X(show_zombie_revive) \
    X(show_zombie_revive_click_ads) \
    X(show_zombie_revive_click_gold) \
    X(show_x3_survival) \
    X(show_x3_survival_click) \
    X(show_x3_zombie) \
    X(show_x3_zombie_click) \
    X(eco_gold_earned) \
    X(eco_gold_spent) \
    X(show_ability_offer) \
    X(show_ability_offer_click) \
    X(show_ability_offer_change) \
    X(play_survival_unlock_map2) \
    X(play_survival_unlock_map3) \
    X(zombie_upgrade) \
    X(click_share) \
    X(first_play_zombie) \
    X(unlock_zombie_city_by_ads)
// clang-format on

enum class AnalyticsEvent {
#define VANTOREL_ENUM_VALUE(name) name,
    VANTOREL_ANALYTICS_EVENTS(VANTOREL_ENUM_VALUE)
#undef VANTOREL_ENUM_VALUE
};

// The name sent ("start_session" …).
const char* AnalyticsEventName(AnalyticsEvent value);

}  // namespace vantorel
