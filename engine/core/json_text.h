#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace vantorel {

// How JsonText::Parse reads.
struct JsonTextOptions {
    bool ignoreComments = false;  // // and /* */ comments are allowed (content, settings)
    int maxDepth = 64;            // JsonText::kMaxDepth
};

// Reads JSON that comes from outside the program (files, answers from the network, stored
// records) with a bound on how deeply arrays and objects nest. Everything that walks a parsed
// value (writing it out, merging, comparing, copying) recurses once per level, so a small text of
// a hundred thousand '[' would otherwise overflow the stack far from where it was read. Nothing the
// game writes or ships comes near the bound.
class JsonText {
  public:
    static constexpr int kMaxDepth = 64;

    struct Error {
        enum class Kind { None, Syntax, TooDeep, Other };
        Kind kind = Kind::None;
        size_t byte = 0;   // where a syntax fault is, counted from 0
        size_t line = 0;   // the line of `byte`, counted from 1 (0 for a fault without a place)
        std::string what;  // "not valid JSON (line 3)", "nested deeper than 64 levels"
        explicit operator bool() const { return kind != Kind::None; }
    };

    using Options = JsonTextOptions;

    // The value of `text`, or a discarded value with `error` (when given) saying why. The message
    // names only the place, never the text read: some of what is read is secret (keys).
    template <class BasicJson = nlohmann::json>
    static BasicJson Parse(std::string_view text, Error* error = nullptr, Options options = {});

    // The line (from 1) that byte `byte` of `text` is on.
    static size_t LineOf(std::string_view text, size_t byte);

  private:
    template <class BasicJson>
    class BoundedSax : public nlohmann::detail::json_sax_dom_parser<BasicJson> {
        using Base = nlohmann::detail::json_sax_dom_parser<BasicJson>;

      public:
        BoundedSax(BasicJson& root, int maxDepth) : Base(root, /*allow_exceptions=*/false), max_(maxDepth) {}
        bool start_object(std::size_t n) { return Enter() && Base::start_object(n); }
        bool end_object() {
            --depth_;
            return Base::end_object();
        }
        bool start_array(std::size_t n) { return Enter() && Base::start_array(n); }
        bool end_array() {
            --depth_;
            return Base::end_array();
        }
        template <class Exception>
        bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
            errorByte_ = position;
            return Base::parse_error(position, token, e);
        }
        bool tooDeep() const { return tooDeep_; }
        size_t errorByte() const { return errorByte_; }

      private:
        bool Enter() {
            if (++depth_ <= max_) return true;
            tooDeep_ = true;
            return false;
        }
        int max_;
        int depth_ = 0;
        bool tooDeep_ = false;
        size_t errorByte_ = 0;
    };

    static void Describe(std::string_view text, Error::Kind kind, size_t byte, int maxDepth, Error* error);
};

template <class BasicJson>
BasicJson JsonText::Parse(std::string_view text, Error* error, Options options) {
    if (error) *error = Error{};
    BasicJson root;
    try {
        BoundedSax<BasicJson> sax(root, options.maxDepth);
        const bool ok =
            BasicJson::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json,
                                 /*strict=*/true, options.ignoreComments);
        if (ok && !sax.is_errored()) return root;
        // A syntax fault has its place; running out of depth is told without one.
        const size_t stopped = sax.tooDeep() ? 0 : sax.errorByte();
        Describe(text, sax.tooDeep() ? Error::Kind::TooDeep : Error::Kind::Syntax, stopped, options.maxDepth,
                 error);
    } catch (const std::exception& e) {  // out of memory on a huge text
        if (error) {
            error->kind = Error::Kind::Other;
            error->what = std::string("could not be read: ") + e.what();
        }
    }
    return BasicJson(BasicJson::value_t::discarded);
}

static_assert(JsonTextOptions{}.maxDepth == JsonText::kMaxDepth);

}  // namespace vantorel
