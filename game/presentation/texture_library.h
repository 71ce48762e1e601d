#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/presentation/texture_painter.h"

namespace vantorel {

class Texture;

// Turns the catalogue's texture ids ("tex_body_ninja", "tex_weapon_gold", "tex_suit_astronaut")
// into textures painted at start from the descriptions in assets/textures/*.json:
//   { "textures": { "<id>": { "size": 64, "base": "#RRGGBB", "point": false,
//                             "layers": [ { "kind": "Stripes", "color": "#RRGGBBAA", ... } ] } } }
// Layer fields are those of TextureLayer ("axis" is "u" or "v"; "kind" names a TextureLayer::Kind).
// Each texture is painted on first use and shared after.
class TextureLibrary {
  public:
    TextureLibrary();
    ~TextureLibrary();

    // Reads every *.json of a folder. A faulty file adds nothing and its problem (file, entry,
    // field) goes to `errors` and the log; the other files still load.
    bool LoadDirectory(const std::string& dir, std::vector<std::string>* errors = nullptr);
    // One file's text; `file` names it in messages. On a fault nothing of it is kept.
    bool LoadText(std::string_view file, std::string_view text, std::string* error = nullptr);

    bool Has(std::string_view id) const;
    const TextureRecipe* Find(std::string_view id) const;
    std::vector<std::string> ids() const;

    // The texture of an id. An empty id is "no texture" (null). An unknown id logs a warning once
    // and gives a plain white texture, so the material shows its colour as if untextured.
    std::shared_ptr<Texture> Get(std::string_view id);

  private:
    std::map<std::string, TextureRecipe, std::less<>> recipes_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> painted_;
    std::set<std::string, std::less<>> warned_;
    std::shared_ptr<Texture> fallback_;
};

}  // namespace vantorel
