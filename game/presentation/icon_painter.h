#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel {

class Sprite;

// Draws the game's catalogue pictures from vector shapes (engine/ui VectorCanvas): the ability
// badges ("ability_<name>"), the Survival zone tiles ("map_zone_1" … "map_zone_6",
// "map_coming_soon"), the upgrade icons ("upgrade_shield", "upgrade_speed", "upgrade_range",
// "upgrade_bullets"), the boss portraits ("boss_king", "boss_warlord"), the rank badges
// ("rank_01" … "rank_12") and the set icons ("icon_set_<set>"). Pictures are square, in their
// own colours, with a transparent surround.
class IconPainter {
  public:
    // Null for an id it does not draw. `size` is pixels per side (16..1024).
    static std::shared_ptr<Sprite> Paint(std::string_view id, int size = 128);
    static std::vector<std::string> ids();
};

}  // namespace vantorel
