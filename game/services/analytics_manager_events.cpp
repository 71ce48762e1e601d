// The posting operations of AnalyticsManager: each sends its event with its arguments as the
// parameters of the same order.
#include "game/services/analytics_manager.h"

namespace vantorel {

using E = AnalyticsEvent;
using A = AnalyticsParam;

// The int arguments widen to the 64-bit overload of P and the weapon takes the text one, so
// numbers and texts keep their kinds. Post then drops the event when sending is off or Awake found
// no platform services.
void AnalyticsManager::post_event_start_session(int playTime, int idMaterial, const std::string& weapon,
                                                int idSkin) {
    Post(E::start_session,
         {P(A::play_time, playTime), P(A::material, idMaterial), P(A::weapon, weapon), P(A::skin, idSkin)});
}

// Two play times go out side by side: playTime under play_time, as in the start event, and
// playTime_Session under play_time_session.
void AnalyticsManager::post_event_end_session(int playTime, int idMaterial, const std::string& weapon,
                                              int idSkin, int rankUser, int gold, int playTime_Session) {
    Post(E::end_session,
         {P(A::play_time, playTime), P(A::material, idMaterial), P(A::weapon, weapon), P(A::skin, idSkin),
          P(A::rank_user, rankUser), P(A::gold, gold), P(A::play_time_session, playTime_Session)});
}

void AnalyticsManager::post_event_level_start(const std::string& idMode) {
    Post(E::level_start, {P(A::mode, idMode)});
}

void AnalyticsManager::post_event_level_end(int playTime, const std::string& mode, const std::string& weapon,
                                            int top, int amountKill, int rankUser) {
    Post(E::level_end, {P(A::play_time, playTime), P(A::mode, mode), P(A::weapon, weapon), P(A::top, top),
                        P(A::amount_kill, amountKill), P(A::rank_user, rankUser)});
}

// Here result is a text, while post_event_play_survival_end sends a number under the same
// parameter name, so reports must not assume one type for it.
void AnalyticsManager::post_event_play_zombie_end(const std::string& result, int revive, int day,
                                                  const std::string& weapon, const std::string& ability) {
    Post(E::play_zombie_end, {P(A::result, result), P(A::revive, revive), P(A::day, day),
                              P(A::weapon, weapon), P(A::ability, ability)});
}

void AnalyticsManager::post_event_play_survival_end(int result, int revive, int kill,
                                                    const std::string& weapon, int map) {
    Post(E::play_survival_end, {P(A::result, result), P(A::revive, revive), P(A::amount_kill, kill),
                                P(A::weapon, weapon), P(A::map, map)});
}

void AnalyticsManager::post_event_zombie_upgrade(const std::string& ability, int level) {
    Post(E::zombie_upgrade, {P(A::ability, ability), P(A::level, level)});
}

// Resolves the property to its name and hands over to the text overload; the explicit std::string
// makes that overload the match, so the call does not come back here.
void AnalyticsManager::post_event_zombie_upgrade(Property property, int level) {
    post_event_zombie_upgrade(std::string(EnumName(property)), level);
}

void AnalyticsManager::post_event_eco_gold_earned(int amount, const std::string& source) {
    Post(E::eco_gold_earned, {P(A::amount, amount), P(A::source, source)});
}

void AnalyticsManager::post_event_eco_gold_spent(int amount, const std::string& spent_for) {
    Post(E::eco_gold_spent, {P(A::amount, amount), P(A::spent_for, spent_for)});
}

void AnalyticsManager::post_event_weapon_purchase(const std::string& weapon) {
    Post(E::weapon_purchase, {P(A::weapon, weapon)});
}

void AnalyticsManager::post_event_weapon_unlock(const std::string& weapon, const std::string& type) {
    Post(E::weapon_unlock, {P(A::weapon, weapon), P(A::type, type)});
}

void AnalyticsManager::post_event_skin_weapon_unlock(const std::string& weapon, int idSkin) {
    Post(E::skin_weapon_unlock, {P(A::weapon, weapon), P(A::skin, idSkin)});
}

// The skin parameter carries a name here but a number in post_event_skin_weapon_unlock and the
// session events.
void AnalyticsManager::post_event_skin_char_unlock(const std::string& skin, const std::string& type) {
    Post(E::skin_char_unlock, {P(A::skin, skin), P(A::type, type)});
}

void AnalyticsManager::post_event_ad_inters_fail(const std::string& errormsg) {
    // P accepts only AnalyticsParam values, and errormsg is not one, so the parameter is built
    // directly.
    Post(E::ad_inter_fail, {AnalyticsParameter{"errormsg", errormsg}});
}

void AnalyticsManager::post_event_ads_reward_click(const std::string& type) {
    Post(E::ads_reward_click, {P(A::type, type)});
}

// ShowRewardedAd posts this just before it asks the network to show the video, so a show that then
// throws has already been counted.
void AnalyticsManager::post_event_ads_reward_show(const std::string& type) {
    Post(E::ads_reward_show, {P(A::type, type)});
}

void AnalyticsManager::post_event_ads_reward_complete(const std::string& type) {
    Post(E::ads_reward_complete, {P(A::type, type)});
}

// On a display failure AdsManager passes its whole message as type, the fixed prefix and the
// network's error text together.
void AnalyticsManager::post_event_ads_reward_fail(const std::string& type) {
    Post(E::ads_reward_fail, {P(A::type, type)});
}

void AnalyticsManager::post_event_check_point(int playtime, int time_stamp) {
    // The range check guards the arithmetic below: in the event list 0 would land on ad_inter_fail
    // and 16 on weapon_purchase, and a wrong event would be sent.
    if (playtime < 1 || playtime > 15) return;
    // Relies on check_point_01 to check_point_15 standing in a row in the event list: playtime 3
    // gives check_point_01 + 2, which is check_point_03. Inserting an event between them would
    // shift the later ones.
    const auto event = static_cast<AnalyticsEvent>(static_cast<int>(E::check_point_01) + playtime - 1);
    Post(event, {P(A::time_stamp, time_stamp)});
}

void AnalyticsManager::post_event_first_play_zombie(int seconds) {
    Post(E::first_play_zombie, {P(A::time, seconds)});
}

// With no second argument Post gets its empty default list and calls the LogEvent form that takes
// only a name; the posts below do the same.
void AnalyticsManager::post_event_ad_inters_trigger() {
    Post(E::ad_inter_trigger);
}
void AnalyticsManager::post_event_ad_inters_show() {
    Post(E::ad_inter_show);
}
void AnalyticsManager::post_event_ad_inter_complete() {
    Post(E::ad_inter_complete);
}
void AnalyticsManager::post_event_unlock_zombie_city_by_ads() {
    Post(E::unlock_zombie_city_by_ads);
}
void AnalyticsManager::post_event_play_survival_unlock_map2() {
    Post(E::play_survival_unlock_map2);
}
void AnalyticsManager::post_event_play_survival_unlock_map3() {
    Post(E::play_survival_unlock_map3);
}
void AnalyticsManager::post_event_show_skin_offer() {
    Post(E::show_skin_offer);
}
void AnalyticsManager::post_event_show_skin_offer_click_ads() {
    Post(E::show_skin_offer_click_ads);
}
void AnalyticsManager::post_event_show_survival_revive() {
    Post(E::show_survival_revive);
}
// Choosing ads or gold makes two separate events, since no parameter is sent that could tell them
// apart.
void AnalyticsManager::post_event_show_survival_revive_click_ads() {
    Post(E::show_survival_revive_click_ads);
}
void AnalyticsManager::post_event_show_survival_revive_click_gold() {
    Post(E::show_survival_revive_click_gold);
}
void AnalyticsManager::post_event_show_zombie_revive() {
    Post(E::show_zombie_revive);
}
void AnalyticsManager::post_event_show_zombie_revive_click_ads() {
    Post(E::show_zombie_revive_click_ads);
}
void AnalyticsManager::post_event_show_zombie_revive_click_gold() {
    Post(E::show_zombie_revive_click_gold);
}
void AnalyticsManager::post_event_show_x3_survival() {
    Post(E::show_x3_survival);
}
void AnalyticsManager::post_event_show_x3_survival_click() {
    Post(E::show_x3_survival_click);
}
void AnalyticsManager::post_event_show_x3_zombie() {
    Post(E::show_x3_zombie);
}
void AnalyticsManager::post_event_show_x3_zombie_click() {
    Post(E::show_x3_zombie_click);
}
// This event and the click and change ones below carry no ability name, so they can be counted but
// not split by ability.
void AnalyticsManager::post_event_show_ability_offer() {
    Post(E::show_ability_offer);
}
void AnalyticsManager::post_event_show_ability_offer_click() {
    Post(E::show_ability_offer_click);
}
void AnalyticsManager::post_event_show_ability_offer_change() {
    Post(E::show_ability_offer_change);
}
void AnalyticsManager::post_event_click_share() {
    Post(E::click_share);
}

}  // namespace vantorel
