/*
 * Reads texture descriptions from JSON and hands out painted textures by id. A text is parsed and
 * checked into a temporary map, which is merged into the recipes only when all of it is valid. Get
 * passes a recipe to TexturePainter on the first request and shares the result from then on.
 * Loading an id again discards its painted texture, so that the next Get paints the new recipe.
 */
#include "game/presentation/texture_library.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/content_folder.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "game/data/content_reader.h"

namespace vantorel {

namespace {

using json = nlohmann::json;
using K = TextureLayer::Kind;

struct KindName {
    std::string_view name;
    K kind;
};
// The names accepted in files. A new kind needs a row here, a mention in the message of ReadLayer
// and a case in the painter's Coverage.
constexpr KindName kKinds[] = {{"Gradient", K::Gradient}, {"Stripes", K::Stripes}, {"Band", K::Band},
                               {"Checker", K::Checker},   {"Grid", K::Grid},       {"Dots", K::Dots},
                               {"Scales", K::Scales},     {"Noise", K::Noise},     {"Blobs", K::Blobs},
                               {"Sparkle", K::Sparkle}};

// Returns true only if the layer is fit to use; the caller adds it to the recipe on that
// condition. The kind is read first, and without a valid one the other fields are not looked at.
bool ReadLayer(ContentReader& r, const json& o, TextureLayer& l) {
    r.OnlyKeys(o, {"kind", "color", "color2", "count", "width", "angle", "from", "to", "axis", "scale",
                   "amount", "threshold", "stagger", "seed"});
    std::string kind;
    if (!r.Text(o, "kind", kind)) return false;
    auto it =
        std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindName& k) { return k.name == kind; });
    if (it == std::end(kKinds)) {
        r.Fail("kind", "\"" + kind +
                           "\" is not a layer kind (Gradient, Stripes, Band, Checker, Grid, Dots, Scales, "
                           "Noise, Blobs, Sparkle)");
        return false;
    }
    l.kind = it->kind;
    r.ColorValue(o, "color", l.color, false);
    // color2 starts as a copy of color, so this must come after color is read and before color2
    // is. A gradient that names only one colour is therefore a plain fill.
    l.color2 = l.color;
    r.ColorValue(o, "color2", l.color2, false);
    r.Float(o, "count", l.count, false);
    r.Float(o, "width", l.width, false);
    r.Float(o, "angle", l.angle, false);
    r.Float(o, "from", l.from, false);
    r.Float(o, "to", l.to, false);
    r.Float(o, "scale", l.scale, false);
    r.Float(o, "amount", l.amount, false);
    r.Float(o, "threshold", l.threshold, false);
    r.Bool(o, "stagger", l.stagger, false);
    r.Int(o, "seed", l.seed, false);
    // The default is the v axis, which is stored as 1; u is stored as 0. A wrong name also ends up
    // as 1, but by then the failure is recorded and the layer is dropped.
    std::string axis = "v";
    if (r.Text(o, "axis", axis, false) && axis != "u" && axis != "v")
        r.Fail("axis", "expected \"u\" or \"v\"");
    l.axis = axis == "u" ? 0 : 1;
    // The painter divides by count in several patterns, so 0 must not get through. For Sparkle the
    // count is the number of stars tried for each sample, and the upper limit bounds that work.
    if (r.ok() && (l.count <= 0 || l.count > 256))
        r.Fail("count", "expected a number above 0 and at most 256");
    if (r.ok() && (l.width < 0 || l.width > 1)) r.Fail("width", "expected 0 to 1");
    // Scale is the number of noise cells across the tile, and fewer than one makes no sense there.
    if (r.ok() && l.scale < 1) r.Fail("scale", "expected at least 1");
    return r.ok();
}

}  // namespace

TextureLibrary::TextureLibrary() = default;
TextureLibrary::~TextureLibrary() = default;

// Works on `read` until the end, so a fault in the last entry also keeps the earlier entries of
// the same text out.
bool TextureLibrary::LoadText(std::string_view file, std::string_view text, std::string* error) {
    ContentReader r{std::string(file)};
    json root;
    std::map<std::string, TextureRecipe, std::less<>> read;
    if (r.Parse(text, root)) {
        r.OnlyKeys(root, {"textures"});
        if (const json* list = r.Object(root, "textures")) {
            for (auto it = list->begin(); it != list->end() && r.ok(); ++it) {
                ContentReader::Scope scope(r, "textures \"" + it.key() + "\"");
                if (!it->is_object()) {
                    r.Fail("", "expected an object");
                    break;
                }
                TextureRecipe recipe;
                r.OnlyKeys(*it, {"size", "base", "point", "layers"});
                r.Int(*it, "size", recipe.size, false);
                // The painter clamps to the same 8 to 512 range, so change both together.
                if (r.ok() && (recipe.size < 8 || recipe.size > 512))
                    r.Fail("size", "expected 8 to 512 pixels");
                r.ColorValue(*it, "base", recipe.base, false);
                r.Bool(*it, "point", recipe.filterPoint, false);
                if (const json* layers = r.Array(*it, "layers", false)) {
                    for (size_t i = 0; i < layers->size() && r.ok(); ++i) {
                        // Adds the layer's index to the messages, inside the scope of the
                        // texture's id.
                        ContentReader::Scope ls(r, ContentReader::Entry("layers", i));
                        TextureLayer l;
                        if (!(*layers)[i].is_object())
                            r.Fail("", "expected an object");
                        else if (ReadLayer(r, (*layers)[i], l))
                            recipe.layers.push_back(l);
                    }
                }
                // An entry is kept only if it and everything before it was read without a fault.
                if (r.ok()) read[it.key()] = std::move(recipe);
            }
        }
    }
    if (!r.ok()) {
        if (error) *error = r.error();
        return false;
    }
    for (auto& [id, recipe] : read) {
        // Without this Get would go on returning the texture painted from the old recipe.
        // Materials that already hold the old texture keep it.
        painted_.erase(id);
        recipes_[id] = std::move(recipe);
    }
    return true;
}

bool TextureLibrary::LoadDirectory(const std::string& dir, std::vector<std::string>* errors) {
    return ContentFolder::LoadEach(
        dir, "Textures",
        [this](const std::filesystem::path& f, const std::string& text, std::string* error) {
            return LoadText(f.filename().string(), text, error);
        },
        errors);
}

bool TextureLibrary::Has(std::string_view id) const {
    return recipes_.find(id) != recipes_.end();
}

// The pointer stays inside the library; a later load of the same id replaces the recipe it points
// to.
const TextureRecipe* TextureLibrary::Find(std::string_view id) const {
    auto it = recipes_.find(id);
    return it == recipes_.end() ? nullptr : &it->second;
}

std::vector<std::string> TextureLibrary::ids() const {
    std::vector<std::string> out;
    for (const auto& [id, r] : recipes_) out.push_back(id);
    return out;
}

// An id is looked up among the painted textures before the recipes, so painting happens once per
// loaded recipe.
std::shared_ptr<Texture> TextureLibrary::Get(std::string_view id) {
    if (id.empty()) return nullptr;
    if (auto it = painted_.find(id); it != painted_.end()) return it->second;
    if (const TextureRecipe* recipe = Find(id)) {
        auto t = TexturePainter::Paint(*recipe);
        painted_.emplace(std::string(id), t);
        return t;
    }
    // The id is remembered in warned_, and later requests for it stay quiet.
    if (warned_.insert(std::string(id)).second)
        Log::Warning("No texture '{}' in assets/textures: drawing it untextured", id);
    // A single white pixel, created on first need and shared by all unknown ids. It is not put in
    // painted_, so loading the id later takes effect.
    if (!fallback_) fallback_ = Texture::FromPixels(1, 1, {255, 255, 255, 255});
    return fallback_;
}

}  // namespace vantorel
