#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/presentation/sound_composer.h"

namespace vantorel {

class AudioClip;

// Turns sound ids (the catalogue's "hit_blade", "throw_spin" …, and the game's own "ui_click",
// "countdown_tick", "match_win", "match_lose", "size_up", "death" …) into clips synthesised at
// start from the recipes in assets/sounds/*.json:
//   { "sounds": { "<id>": { "length": 0.3, "drive": 1.5, "seed": 3,
//                           "layers": [ { "kind": "Noise", "filter": "BandPass", "hz": 3000, … } ] },
//                 "<id>": { "synth": "click" } } }
// A "synth" entry takes one of the engine's built-in sounds (SoundSynth::ByName). Layer fields are
// those of SoundLayer ("kind", "wave" and "filter" by name). Each clip is made on first use.
class SoundLibrary {
  public:
    SoundLibrary();
    ~SoundLibrary();

    bool LoadDirectory(const std::string& dir, std::vector<std::string>* errors = nullptr);
    bool LoadText(std::string_view file, std::string_view text, std::string* error = nullptr);

    bool Has(std::string_view id) const;
    std::vector<std::string> ids() const;
    const SoundRecipe* Find(std::string_view id) const;  // null for built-in and unknown ids

    // The clip of an id. An empty id is "no sound" (null). An unknown id logs a warning once and
    // gives a short silent clip, so a source can still play it.
    std::shared_ptr<AudioClip> Get(std::string_view id);

  private:
    struct Entry {
        SoundRecipe recipe;
        std::string builtin;  // engine sound name, or empty
    };
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> made_;
    std::set<std::string, std::less<>> warned_;
    std::shared_ptr<AudioClip> silence_;
};

}  // namespace vantorel
