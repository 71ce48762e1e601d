#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel {

class Sprite;

// Turns the catalogue's picture ids (ability icons, zone tiles, upgrade icons, boss portraits,
// rank badges, set icons: see IconPainter) into UI sprites, drawn on first use at `size` pixels
// and shared after.
class IconLibrary {
  public:
    explicit IconLibrary(int size = 128);
    ~IconLibrary();

    bool Has(std::string_view id) const;
    std::vector<std::string> ids() const;

    // The sprite of an id. An empty id is "no picture" (null). An unknown id logs a warning once
    // and gives a neutral grey tile with a question mark, so a screen still lays out.
    std::shared_ptr<Sprite> Get(std::string_view id);

  private:
    int size_;
    std::set<std::string, std::less<>> known_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> drawn_;
    std::set<std::string, std::less<>> warned_;
    std::shared_ptr<Sprite> fallback_;
};

}  // namespace vantorel
