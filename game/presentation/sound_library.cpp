/*
 * Reads sound descriptions from JSON into entries and turns an entry into an audio clip the first
 * time its id is asked for. A ContentReader carries the fault state through a load, and the sounds
 * of one text reach entries_ only when all of it passed. Get either renders the entry's recipe
 * with SoundComposer or takes an engine sound from SoundSynth, and keeps the clip in made_.
 * Loading an id again drops its clip from made_, so the next Get builds it from the new entry.
 */
#include "game/presentation/sound_library.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_synth.h"
#include "engine/core/content_folder.h"
#include "engine/core/log.h"
#include "game/data/content_reader.h"

namespace vantorel {

namespace {

using json = nlohmann::json;

// Matches the field's text exactly, case included, against the table. An absent or empty name
// leaves `out` untouched; an unknown one fails with the accepted names, so "Sawtooth" as a wave
// reports that it is not one of Sine, Triangle, Square, Saw.
template <class E, size_t N>
bool Named(ContentReader& r, const json& o, const char* key, const std::pair<std::string_view, E> (&table)[N],
           E& out) {
    std::string name;
    if (!r.Text(o, key, name, false) || name.empty()) return r.ok();
    for (const auto& [n, v] : table)
        if (n == name) {
            out = v;
            return true;
        }
    std::string list;
    for (const auto& [n, v] : table) list += (list.empty() ? "" : ", ") + std::string(n);
    r.Fail(key, "\"" + name + "\" is not one of " + list);
    return false;
}

const std::pair<std::string_view, SoundLayer::Kind> kKinds[] = {{"Tone", SoundLayer::Kind::Tone},
                                                                {"Noise", SoundLayer::Kind::Noise}};
const std::pair<std::string_view, SoundLayer::Wave> kWaves[] = {{"Sine", SoundLayer::Wave::Sine},
                                                                {"Triangle", SoundLayer::Wave::Triangle},
                                                                {"Square", SoundLayer::Wave::Square},
                                                                {"Saw", SoundLayer::Wave::Saw}};
const std::pair<std::string_view, SoundLayer::Filter> kFilters[] = {
    {"None", SoundLayer::Filter::None},
    {"LowPass", SoundLayer::Filter::LowPass},
    {"HighPass", SoundLayer::Filter::HighPass},
    {"BandPass", SoundLayer::Filter::BandPass}};

void ReadLayer(ContentReader& r, const json& o, SoundLayer& l) {
    r.OnlyKeys(o, {"kind", "wave", "filter", "start", "hz", "hzEnd", "q", "attack", "hold", "decay", "length",
                   "gain", "fmRatio", "fmDepth"});
    Named(r, o, "kind", kKinds, l.kind);
    Named(r, o, "wave", kWaves, l.wave);
    Named(r, o, "filter", kFilters, l.filter);
    r.Float(o, "start", l.start, false);
    r.Float(o, "hz", l.hz, false);
    r.Float(o, "hzEnd", l.hzEnd, false);
    r.Float(o, "q", l.q, false);
    r.Float(o, "attack", l.attack, false);
    r.Float(o, "hold", l.hold, false);
    r.Float(o, "decay", l.decay, false);
    r.Float(o, "length", l.length, false);
    r.Float(o, "gain", l.gain, false);
    r.Float(o, "fmRatio", l.fmRatio, false);
    r.Float(o, "fmDepth", l.fmDepth, false);
    // The range checks run only while the reader has no fault, so they never judge values from a
    // layer that already failed. The pitch limits hold for noise too, where hz is the filter
    // frequency.
    if (r.ok() && (l.hz < 10 || l.hz > 20000)) r.Fail("hz", "expected 10 to 20000 hertz");
    // Zero must pass because it means no sweep: 0 and 10 are accepted, 5 is not.
    if (r.ok() && l.hzEnd != 0 && (l.hzEnd < 10 || l.hzEnd > 20000))
        r.Fail("hzEnd", "expected 0 or 10 to 20000 hertz");
    // The decay is the time in which the level drops to 1/e, so zero has no meaning there, while a
    // length of 0 means up to the end of the sound.
    if (r.ok() && (l.start < 0 || l.attack < 0 || l.hold < 0 || l.decay <= 0 || l.length < 0))
        r.Fail("", "times must not be negative and the decay must be above 0");
}

}  // namespace

SoundLibrary::SoundLibrary() = default;
SoundLibrary::~SoundLibrary() = default;

bool SoundLibrary::LoadText(std::string_view file, std::string_view text, std::string* error) {
    ContentReader r{std::string(file)};
    json root;
    // Sounds wait here until the whole text is read: a fault in the third one leaves entries_
    // without the first two as well.
    std::map<std::string, Entry, std::less<>> read;
    if (r.Parse(text, root)) {
        r.OnlyKeys(root, {"sounds"});
        if (const json* list = r.Object(root, "sounds")) {
            for (auto it = list->begin(); it != list->end() && r.ok(); ++it) {
                ContentReader::Scope scope(r, "sounds \"" + it.key() + "\"");
                if (!it->is_object()) {
                    r.Fail("", "expected an object");
                    break;
                }
                Entry e;
                r.OnlyKeys(*it, {"synth", "length", "drive", "peak", "seed", "layers"});
                // Checking the engine name at load reports a misspelling with its file, before Get
                // hands the name to SoundSynth.
                if (r.Text(*it, "synth", e.builtin, false) && !e.builtin.empty() &&
                    !SoundSynth::IsBuiltIn(e.builtin))
                    r.Fail("synth", "\"" + e.builtin + "\" is not a built-in sound");
                r.Float(*it, "length", e.recipe.length, false);
                r.Float(*it, "drive", e.recipe.drive, false);
                r.Float(*it, "peak", e.recipe.peak, false);
                r.Int(*it, "seed", e.recipe.seed, false);
                if (r.ok() && (e.recipe.length < 0.01f || e.recipe.length > 5))
                    r.Fail("length", "expected 0.01 to 5 seconds");
                if (const json* layers = r.Array(*it, "layers", false)) {
                    for (size_t i = 0; i < layers->size() && r.ok(); ++i) {
                        ContentReader::Scope ls(r, ContentReader::Entry("layers", i));
                        SoundLayer l;
                        if (!(*layers)[i].is_object()) {
                            r.Fail("", "expected an object");
                            break;
                        }
                        ReadLayer(r, (*layers)[i], l);
                        e.recipe.layers.push_back(l);
                    }
                }
                // One source is enough. With both, the "synth" name wins in Get and the layers are
                // not rendered.
                if (r.ok() && e.builtin.empty() && e.recipe.layers.empty())
                    r.Fail("layers", "a sound needs layers or a \"synth\" name");
                if (r.ok()) read[it.key()] = std::move(e);
            }
        }
    }
    if (!r.ok()) {
        if (error) *error = r.error();
        return false;
    }
    for (auto& [id, e] : read) {
        // The old clip has to go, or Get would keep returning it for the replaced entry. Whoever
        // still holds the shared pointer keeps the old sound.
        made_.erase(id);
        entries_[id] = std::move(e);
    }
    return true;
}

bool SoundLibrary::LoadDirectory(const std::string& dir, std::vector<std::string>* errors) {
    // Each text is loaded under its bare file name, and an id read again by a later file replaces
    // the earlier entry.
    return ContentFolder::LoadEach(
        dir, "Sounds",
        [this](const std::filesystem::path& f, const std::string& text, std::string* error) {
            return LoadText(f.filename().string(), text, error);
        },
        errors);
}

bool SoundLibrary::Has(std::string_view id) const {
    return entries_.find(id) != entries_.end();
}

std::vector<std::string> SoundLibrary::ids() const {
    std::vector<std::string> out;
    for (const auto& [id, e] : entries_) out.push_back(id);
    return out;
}

// The pointer leads into entries_ and stays valid while other ids are loaded; loading the same id
// again overwrites the recipe behind it.
const SoundRecipe* SoundLibrary::Find(std::string_view id) const {
    auto it = entries_.find(id);
    return it == entries_.end() || !it->second.builtin.empty() ? nullptr : &it->second.recipe;
}

std::shared_ptr<AudioClip> SoundLibrary::Get(std::string_view id) {
    if (id.empty()) return nullptr;
    if (auto it = made_.find(id); it != made_.end()) return it->second;
    if (auto it = entries_.find(id); it != entries_.end()) {
        auto clip = it->second.builtin.empty() ? SoundComposer::Render(it->second.recipe, it->first)
                                               : SoundSynth::ByName(it->second.builtin);
        made_.emplace(it->first, clip);
        return clip;
    }
    // The insert succeeds only the first time an id is missed, which keeps a repeated request from
    // filling the log.
    if (warned_.insert(std::string(id)).second)
        Log::Warning("No sound '{}' in assets/sounds: it plays silent", id);
    // 2400 samples at 48000 per second make 0.05 s of silence. Unknown ids share this clip and it
    // is not stored in made_, so an id loaded later still gets its real sound.
    if (!silence_)
        silence_ = AudioClip::FromFloat("silence", SoundComposer::kRate, 1, std::vector<float>(2400, 0.0f));
    return silence_;
}

}  // namespace vantorel
