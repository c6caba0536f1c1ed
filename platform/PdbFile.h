#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tambrell {

// One record of a Palm record database as its file stores it.
struct PdbRecord {
    std::string data;
    // The record's flags (deleted, dirty, busy, secret): the high four bits of its attribute byte.
    std::uint8_t attributes = 0;
    std::uint8_t category = 0;   // 0..15, the low four bits of the attribute byte
    std::uint32_t uniqueId = 0;  // 24 bits

    bool operator==(const PdbRecord&) const = default;
};

// A Palm record database, as a `NAME.pdb` file holds it. The header fields that a handheld keeps
// for itself (last backup date, modification number, unique id seed) are written as zero, as
// desktop tools do, and not kept when reading; a sort-info block is skipped.
struct PdbDatabase {
    std::string name;  // at most 31 bytes
    std::uint16_t attributes = 0;
    std::uint16_t version = 0;
    std::uint32_t creationTime = 0;  // seconds since 1904-01-01 00:00, see palmSecondsFromUnix
    std::uint32_t modificationTime = 0;
    std::uint32_t type = 0;  // four-character codes, see pdbCode
    std::uint32_t creator = 0;
    std::string appInfo;  // empty when the database has no application-info block
    std::vector<PdbRecord> records;

    bool operator==(const PdbDatabase&) const = default;
};

// Packs a four-character code such as "DATA" the way the file stores it, first character highest.
[[nodiscard]] constexpr std::uint32_t pdbCode(const char (&code)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

// A Unix time as a handheld date; times before 1904 or after early 2040 are clamped to the
// first or last date that the 32-bit field holds.
[[nodiscard]] std::uint32_t palmSecondsFromUnix(std::int64_t unixSeconds);

// The bytes of the database's file. Refuses, with the reason in `error`, what the file cannot
// hold: more than 65,535 records, an empty name or one of 32 bytes or more, a NUL in the name,
// the resource-database attribute, a unique id above 24 bits, a category above 15, record
// attributes outside the high four bits, a file beyond the reach of 32-bit offsets.
[[nodiscard]] bool formatPdb(const PdbDatabase& database, std::string& bytes, std::string& error);

// Reads a database file's bytes into `out` without trusting any offset or count in them; on a
// failure `error` says what is wrong (records are counted from 0) and `out` is left as it was.
// Accepts what handhelds write beyond what formatPdb writes: any gap before the first block,
// a sort-info block, bytes after the NUL of the name.
[[nodiscard]] bool parsePdb(std::string_view bytes, PdbDatabase& out, std::string& error);

// Writes `path` whole through a temporary file of its own beside it ("`path`.tmp-" and a unique
// part), flushed to disk and renamed into place, so that a failure leaves an earlier file at
// `path` as it was. `error` names the file.
[[nodiscard]] bool writePdbFile(const std::string& path, const PdbDatabase& database,
                                std::string& error);
[[nodiscard]] bool readPdbFile(const std::string& path, PdbDatabase& out, std::string& error);

}  // namespace tambrell
