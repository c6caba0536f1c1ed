/*
 * Converts between PdbDatabase values and the bytes of a Palm record-database file, and reads or
 * writes such files. formatPdb validates with checkDatabase, derives every offset from the block
 * sizes, and lays out header, record list, a two-byte gap, app-info block and record data in that
 * order. writePdbFile sends those bytes through a temporary file renamed over the target. parsePdb
 * reads the header, checks every offset against the record list's end and the file size, slices
 * each record between consecutive offsets, and assigns to the caller's out only at the end. All
 * numbers in the file are big-endian.
 */
#include "platform/PdbFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/TemporaryFile.h"

namespace tambrell {

namespace {

// A 32-byte name field followed by fields that end with the 2-byte record count at byte 76, giving
// 78 bytes in all.
constexpr std::size_t kHeaderSize = 78;
constexpr std::size_t kNameField = 32;
// Each record-list entry holds a 4-byte data offset, one attribute byte and a 3-byte unique id.
constexpr std::size_t kEntrySize = 8;
// The customary two zero bytes between the record list and the first block.
constexpr std::size_t kGapSize = 2;
// The record count is a 16-bit field.
constexpr std::size_t kMaxRecords = 0xFFFF;
constexpr std::uint32_t kMaxUniqueId = 0xFFFFFF;
// The low four bits of a record's attribute byte hold its category.
constexpr std::uint8_t kCategoryMask = 0x0F;
// The header attribute bit that marks a resource database, which this code neither writes nor
// reads.
constexpr std::uint16_t kResourceDatabase = 0x0001;
// Seconds from the handheld epoch of 1904-01-01 to the Unix epoch.
constexpr std::int64_t kPalmEpochOffset = 2082844800;

// Field positions in the header.
constexpr std::size_t kAttributesAt = 32;
constexpr std::size_t kVersionAt = 34;
constexpr std::size_t kCreationAt = 36;
constexpr std::size_t kModificationAt = 40;
constexpr std::size_t kAppInfoAt = 52;
constexpr std::size_t kSortInfoAt = 56;
constexpr std::size_t kTypeAt = 60;
constexpr std::size_t kCreatorAt = 64;
constexpr std::size_t kRecordCountAt = 76;

// Appends the low `bytes` bytes of value, highest first; for example, 0x0102 with bytes 2 appends
// 01 02.
void putBigEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// Does no bounds check of its own: parsePdb calls it only within the header after the size check,
// or on entries that end before a listEnd already checked against the size.
std::uint32_t bigEndianAt(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Uppercase hex padded to an even digit count: 5 gives 0x05 and 0x1000000 gives 0x01000000.
std::string hex(std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return "0x" + std::string(text.size() % 2, '0') + text;
}

std::string recordLabel(std::size_t index) {
    return "record " + std::to_string(index) + ": ";
}

// Checks the unique id, then the category, then the attributes, and reports only the first
// problem. Attributes 0x41, for instance, fail because bit 0x01 lies in the category nibble.
bool checkRecord(const PdbRecord& record, std::size_t index, std::string& error) {
    if (record.uniqueId > kMaxUniqueId) {
        error =
            recordLabel(index) + "unique id " + hex(record.uniqueId) + " does not fit in 24 bits";
    } else if (record.category > kCategoryMask) {
        error = recordLabel(index) + "category " + std::to_string(record.category) + " is above 15";
    } else if ((record.attributes & kCategoryMask) != 0) {
        error = recordLabel(index) + "attributes " + hex(record.attributes) +
                " reach into the category's four bits";
    } else {
        return true;
    }
    return false;
}

// The name must leave at least one NUL in its 32-byte field, so a size of 32 or more is refused.
// Only the first problem found is reported.
bool checkDatabase(const PdbDatabase& database, std::string& error) {
    if (database.name.empty()) {
        error = "the database has no name";
    } else if (database.name.size() >= kNameField) {
        error = "the name \"" + database.name + "\" has " + std::to_string(database.name.size()) +
                " bytes; at most 31 fit";
    } else if (database.name.find('\0') != std::string::npos) {
        error = "the name contains a NUL byte";
    } else if ((database.attributes & kResourceDatabase) != 0) {
        error = "attribute 0x0001 marks a resource database, which a record file cannot be";
    } else if (database.records.size() > kMaxRecords) {
        error =
            std::to_string(database.records.size()) + " records; a database holds at most 65535";
    } else {
        for (std::size_t i = 0; i < database.records.size(); ++i) {
            if (!checkRecord(database.records[i], i, error)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

// Where a block named `what` may start: after the record list and within the file. A zero
// offset, meaning no block, is not checked here.
bool checkBlockOffset(std::string_view what, std::uint32_t offset, std::size_t listEnd,
                      std::size_t fileSize, std::string& error) {
    // The gap is not part of listEnd, so an offset right at the end of the list passes. An offset
    // equal to fileSize passes too and gives an empty block.
    if (offset < listEnd) {
        error = std::string(what) + " offset " + std::to_string(offset) +
                " inside the header or record list (which end at byte " + std::to_string(listEnd) +
                ")";
    } else if (offset > fileSize) {
        error = std::string(what) + " offset " + std::to_string(offset) +
                " beyond the end of the file (" + std::to_string(fileSize) + " bytes)";
    } else {
        return true;
    }
    return false;
}

// An app-info or sort-info block must start no later than the first record's data, because the
// app-info block's length is taken as running up to that record.
bool checkBeforeRecords(std::string_view what, std::uint32_t offset,
                        const std::vector<std::uint32_t>& recordOffsets, std::string& error) {
    if (recordOffsets.empty() || offset <= recordOffsets.front()) {
        return true;
    }
    error = std::string(what) + " offset " + std::to_string(offset) +
            " after the first record's data (offset " + std::to_string(recordOffsets.front()) + ")";
    return false;
}

std::string systemError(int code) {
    return describeFileError(code);
}

}  // namespace

// Unix 0 gives 2082844800, and Unix -3000000000 clamps to -2082844800 and gives 0.
std::uint32_t palmSecondsFromUnix(std::int64_t unixSeconds) {
    constexpr std::int64_t kLast = std::numeric_limits<std::uint32_t>::max();
    // Clamping first keeps the sum from overflowing for any input.
    const std::int64_t clamped = std::clamp(unixSeconds, -kPalmEpochOffset, kLast);
    // A clamped value above kLast minus the offset still overflows 32 bits once shifted, so the
    // min caps it at kLast.
    return static_cast<std::uint32_t>(std::min(clamped + kPalmEpochOffset, kLast));
}

bool formatPdb(const PdbDatabase& database, std::string& bytes, std::string& error) {
    if (!checkDatabase(database, error)) {
        return false;
    }
    const std::size_t count = database.records.size();
    // With two records this is 78 + 2*8 + 2 = 96, where the app-info block starts, or the first
    // record when there is no block.
    const std::size_t appInfoAt = kHeaderSize + count * kEntrySize + kGapSize;
    // Summed in 64 bits, so many large records cannot wrap around before the limit check below.
    std::uint64_t total = appInfoAt + database.appInfo.size();
    for (const PdbRecord& record : database.records) {
        total += record.data.size();
    }
    // A record may start at the very end of the file, so the end itself must fit in an offset.
    if (total > std::numeric_limits<std::uint32_t>::max()) {
        error = "the file would have " + std::to_string(total) +
                " bytes, beyond what 32-bit offsets reach";
        return false;
    }

    std::string out;
    out.reserve(static_cast<std::size_t>(total));
    out += database.name;
    // Pads the name with NULs to 32 bytes; checkDatabase guarantees at least one NUL.
    out.append(kNameField - database.name.size(), '\0');
    putBigEndian(out, database.attributes, 2);
    putBigEndian(out, database.version, 2);
    putBigEndian(out, database.creationTime, 4);
    putBigEndian(out, database.modificationTime, 4);
    putBigEndian(out, 0, 4);  // last backup date
    putBigEndian(out, 0, 4);  // modification number
    // Zero means there is no app-info block, and parsePdb reads a zero the same way.
    putBigEndian(out, database.appInfo.empty() ? 0 : static_cast<std::uint32_t>(appInfoAt), 4);
    putBigEndian(out, 0, 4);  // sort-info offset
    putBigEndian(out, database.type, 4);
    putBigEndian(out, database.creator, 4);
    // Handhelds write a zero seed too and pick new unique ids above those in use.
    putBigEndian(out, 0, 4);
    putBigEndian(out, 0, 4);  // next record list: only ever used in a handheld's memory
    putBigEndian(out, static_cast<std::uint32_t>(count), 2);

    // The first record's data starts right after the app-info block, and each later one right
    // after the previous record, so offsets never decrease; parsePdb relies on that order.
    std::size_t dataAt = appInfoAt + database.appInfo.size();
    for (const PdbRecord& record : database.records) {
        putBigEndian(out, static_cast<std::uint32_t>(dataAt), 4);
        // checkRecord keeps the attributes out of the category nibble, so the OR packs both
        // without loss.
        out += static_cast<char>(record.attributes | record.category);
        putBigEndian(out, record.uniqueId, 3);
        dataAt += record.data.size();
    }
    out.append(kGapSize, '\0');
    out += database.appInfo;
    for (const PdbRecord& record : database.records) {
        out += record.data;
    }
    // bytes changes only on success.
    bytes = std::move(out);
    return true;
}

bool parsePdb(std::string_view bytes, PdbDatabase& out, std::string& error) {
    const std::size_t size = bytes.size();
    if (size < kHeaderSize) {
        error = "the file has " + std::to_string(size) + " bytes, fewer than the 78 of a header";
        return false;
    }
    PdbDatabase database;
    // The name must end with a NUL inside its 32 bytes; anything after that NUL is ignored.
    const std::size_t nameEnd = bytes.substr(0, kNameField).find('\0');
    if (nameEnd == std::string_view::npos) {
        error = "the name has no terminating NUL within its 32 bytes";
        return false;
    }
    if (nameEnd == 0) {
        error = "the database has no name";
        return false;
    }
    database.name = std::string(bytes.substr(0, nameEnd));
    database.attributes = static_cast<std::uint16_t>(bigEndianAt(bytes, kAttributesAt, 2));
    if ((database.attributes & kResourceDatabase) != 0) {
        error = "attribute 0x0001 marks a resource database, not a record database";
        return false;
    }
    database.version = static_cast<std::uint16_t>(bigEndianAt(bytes, kVersionAt, 2));
    database.creationTime = bigEndianAt(bytes, kCreationAt, 4);
    database.modificationTime = bigEndianAt(bytes, kModificationAt, 4);
    database.type = bigEndianAt(bytes, kTypeAt, 4);
    database.creator = bigEndianAt(bytes, kCreatorAt, 4);
    const std::uint32_t appInfoOffset = bigEndianAt(bytes, kAppInfoAt, 4);
    const std::uint32_t sortInfoOffset = bigEndianAt(bytes, kSortInfoAt, 4);
    const std::size_t count = bigEndianAt(bytes, kRecordCountAt, 2);

    // At most 65,535 entries: the product cannot overflow.
    const std::size_t listEnd = kHeaderSize + count * kEntrySize;
    // Checked before any entry is read, so every read from the record list stays inside bytes.
    if (listEnd > size) {
        error = "the record list of " + std::to_string(count) + " entries ends at byte " +
                std::to_string(listEnd) + ", beyond the end of the file (" + std::to_string(size) +
                " bytes)";
        return false;
    }
    // Offsets are kept both to slice the records and to check the app-info and sort-info blocks
    // against the first one.
    std::vector<std::uint32_t> offsets(count);
    database.records.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kHeaderSize + i * kEntrySize;
        offsets[i] = bigEndianAt(bytes, entry, 4);
        // An offset may not point into the header or the list; an offset equal to size gives an
        // empty record.
        if (!checkBlockOffset(recordLabel(i) + "data", offsets[i], listEnd, size, error)) {
            return false;
        }
        // Non-decreasing offsets keep each length, the next offset minus this one, from going
        // negative; equal offsets give an empty record.
        if (i > 0 && offsets[i] < offsets[i - 1]) {
            error = recordLabel(i) + "data offset " + std::to_string(offsets[i]) +
                    " before that of record " + std::to_string(i - 1) + " (" +
                    std::to_string(offsets[i - 1]) + ")";
            return false;
        }
        PdbRecord& record = database.records[i];
        const auto flags = static_cast<std::uint8_t>(bytes[entry + 4]);
        record.attributes = static_cast<std::uint8_t>(flags & ~kCategoryMask);
        record.category = static_cast<std::uint8_t>(flags & kCategoryMask);
        record.uniqueId = bigEndianAt(bytes, entry + 5, 3);
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Each record runs to the next record's offset, and the last one runs to the end of the
        // file. Offsets 96 and 100 in a 110-byte file give lengths 4 and 10.
        const std::size_t end = i + 1 < count ? offsets[i + 1] : size;
        database.records[i].data = std::string(bytes.substr(offsets[i], end - offsets[i]));
    }

    // The sort-info block is only validated; its bytes are not kept.
    if (sortInfoOffset != 0 &&
        (!checkBlockOffset("sort-info", sortInfoOffset, listEnd, size, error) ||
         !checkBeforeRecords("sort-info", sortInfoOffset, offsets, error))) {
        return false;
    }
    if (appInfoOffset != 0) {
        if (!checkBlockOffset("app-info", appInfoOffset, listEnd, size, error) ||
            !checkBeforeRecords("app-info", appInfoOffset, offsets, error)) {
            return false;
        }
        // The block has no size of its own: it runs up to whatever comes next.
        std::size_t appInfoEnd = offsets.empty() ? size : offsets.front();
        // A sort-info block placed after app-info cuts app-info short; one placed before it, or
        // none at all, leaves the end at the first record.
        if (sortInfoOffset > appInfoOffset) {
            appInfoEnd = std::min<std::size_t>(appInfoEnd, sortInfoOffset);
        }
        database.appInfo = std::string(bytes.substr(appInfoOffset, appInfoEnd - appInfoOffset));
    }
    // out is replaced only here, after every check has passed.
    out = std::move(database);
    return true;
}

// Formatting errors get the path put in front; the I/O errors below name their file themselves.
bool writePdbFile(const std::string& path, const PdbDatabase& database, std::string& error) {
    std::string bytes;
    if (!formatPdb(database, bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    const std::unique_ptr<TemporaryFile> file = TemporaryFile::create(path, path + ".tmp");
    if (file == nullptr) {
        error = "cannot create a temporary file beside " + path + ": " + systemError(errno);
        return false;
    }
    if (!file->write(bytes) || !file->finish()) {
        error = "cannot write " + file->path() + ": " + systemError(errno);
        return false;
    }
    // Only this rename replaces the file at path; on an earlier failure an existing file there is
    // left as it was.
    if (!file->moveTo(path)) {
        error = "cannot rename " + file->path() + " to " + path + ": " + systemError(errno);
        return false;
    }
    return true;
}

bool readPdbFile(const std::string& path, PdbDatabase& out, std::string& error) {
    // The whole file is read into memory before parsing.
    const std::unique_ptr<File> file = File::open(path, "rb");
    std::string bytes;
    if (file == nullptr || !file->readAll(bytes)) {
        error = "cannot read " + path + ": " + systemError(errno);
        return false;
    }
    // parsePdb assigns out only on success, so a file that fails to parse leaves out unchanged.
    if (!parsePdb(bytes, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace tambrell
