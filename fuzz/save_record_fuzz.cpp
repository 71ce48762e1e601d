// libFuzzer target for the save record's parser: any text read into a record must write back to
// a text that reads into the same record, and writing that again must give the same text. Also
// checks that an accepted date text writes back unchanged. Built and run by `make fuzz`.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/common/date_time.h"
#include "game/data/game_save_json.h"

namespace {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "save record round trip broken: %s\n", what);
    std::abort();
}

void CheckDate(const std::string& text) {
    if (auto t = vantorel::DateTime::Parse(text)) Check(t->ToText() == text, "date text round trip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A fixed clock keeps every run repeatable (a new record's times are "now").
    static const bool clockSet = [] {
        vantorel::DateTime::SetNowProvider([] { return vantorel::DateTime{2024, 5, 10, 12, 0, 0}; });
        return true;
    }();
    (void)clockSet;

    using vantorel::GameSaveJson;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckDate(std::string(text));

    const GameSaveJson::ReadResult first = GameSaveJson::Read(text);
    if (first.kind != GameSaveJson::ReadResult::Kind::Record) {
        Check(first.kind == GameSaveJson::ReadResult::Kind::Null || !first.error.empty(),
              "unreadable without a reason");
        return 0;
    }
    CheckDate(first.record.time);
    CheckDate(first.record.timeInstall);

    const std::string written = GameSaveJson::Write(first.record);
    const GameSaveJson::ReadResult second = GameSaveJson::Read(written);
    Check(second.kind == GameSaveJson::ReadResult::Kind::Record, "written record does not read back");
    Check(second.wrongFields.empty(), "written record reads back with mistyped fields");
    Check(second.record == first.record, "record changed through write and read");
    Check(GameSaveJson::Write(second.record) == written, "second write differs");
    return 0;
}
