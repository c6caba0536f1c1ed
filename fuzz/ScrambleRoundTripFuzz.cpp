// Frames a plain record text as the writer does, reads it back as the reader does, and checks that
// the text survives; also checks that a parsed and formatted record is stable.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "conduit/data/ExportRow.h"
#include "conduit/data/RecordReader.h"

namespace {

using tambrell::ExportRow;
using tambrell::kEndMarker;
using tambrell::kScrambleKey;
using tambrell::kStartMarker;
using tambrell::RecordReader;

// Fuzz builds may define NDEBUG, which would silence assert.
void check(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property violated: %s\n", property);
        __builtin_trap();
    }
}

std::string scrambled(std::string_view text) {
    std::string out(text.size(), '\0');
    tambrell::scrambleBytes(text.data(), out.data(), kScrambleKey, text.size());
    return out;
}

void checkScrambling(std::string_view text) {
    const std::string body = scrambled(text);
    check(scrambled(body) == text, "scrambling twice gives the text");
    std::string inPlace(text);
    tambrell::scrambleBytes(inPlace.data(), inPlace.data(), kScrambleKey, inPlace.size());
    check(inPlace == body, "scrambling in place gives the same bytes");
}

// The reader finds the end marker by a plain search, so an "[Ende]" that the scrambling happens to
// produce inside the body ends the record there. Nothing else can cut it: no proper suffix of
// either marker is a proper prefix of "[Ende]", so no match can straddle the body's edges, and
// the first "[Anfang]" of the file is the record's own.
void checkFraming(std::string_view text) {
    const std::string body = scrambled(text);
    const std::string record = tambrell::frameRecord(text);
    check(record == std::string(kStartMarker) + body + std::string(kEndMarker) + "\r\n",
          "a framed record is the start marker, the body, the end marker, CR, LF");

    const std::size_t strayEnd = body.find(kEndMarker);
    const std::string twoRecords = record + record;
    RecordReader reader(twoRecords);
    std::string_view found;
    check(reader.next(found), "a framed record is found");
    check(found == std::string_view(body).substr(0, strayEnd),
          "the body ends at the first end marker");
    if (strayEnd == std::string::npos) {
        check(scrambled(found) == text, "the body unscrambles to the text");
        check(reader.next(found) && scrambled(found) == text, "the second record follows");
        check(!reader.next(found), "two framed records are two records");
        return;
    }
    const char* const first = twoRecords.data();
    const char* const last = first + twoRecords.size();
    while (reader.next(found)) {
        check(
            found.data() >= first && found.size() <= static_cast<std::size_t>(last - found.data()),
            "every body lies inside the file");
    }
}

// Parsing normalises a text (numbers, missing fields, bytes outside any field), so the first
// formatted text may differ from the input; from then on a value can hold no "\";" (parse ends a
// value at the first one) and every field is quoted, so formatting what was parsed must give the
// same text again.
void checkRowFormat(std::string_view text) {
    ExportRow first;
    first.parse(text);
    const std::string once = first.format(first.recordNumber);
    ExportRow second;
    second.parse(once);
    const std::string twice = second.format(second.recordNumber);
    check(once == twice, "a formatted record reads back to the same record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Records are C strings in the reader: the text ends at its first zero byte.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view text = input.substr(0, input.find('\0'));
    checkScrambling(text);
    checkFraming(text);
    checkRowFormat(text);
    return 0;
}
