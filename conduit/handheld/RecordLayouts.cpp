#include "conduit/handheld/RecordLayouts.h"

#include <algorithm>
#include <span>

#include "conduit/data/Appointment.h"
#include "conduit/data/CategoryList.h"
#include "conduit/data/Employee.h"
#include "conduit/handheld/HandheldDate.h"
#include "conduit/handheld/HandheldTime.h"

namespace tambrell {

namespace {

constexpr std::uint8_t kTentative = 0xFF;

constexpr std::size_t kLabelSize = 16;
constexpr std::size_t kLabelsOffset = 2;
constexpr std::size_t kIdsOffset = kLabelsOffset + kCategoryLabels * kLabelSize;
constexpr std::size_t kTimesAndDatesSize = 10;

// A NUL inside a text would end its field early on the handheld and shift every later field.
std::string_view cText(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// The size of a record of `fixedSize` bytes plus `texts` with their NULs, or nothing when it does
// not fit the record buffer.
std::optional<std::size_t> recordSize(std::size_t fixedSize,
                                      std::span<const std::string_view> texts) {
    std::size_t size = fixedSize + texts.size();
    for (const std::string_view text : texts) {
        // Never above the buffer size here, so the subtraction cannot wrap.
        if (text.size() > kRecordBufferSize - size) {
            return std::nullopt;
        }
        size += text.size();
    }
    return size;
}

char* putBytes(char* out, std::string_view bytes) {
    return std::copy(bytes.begin(), bytes.end(), out);
}

// The NUL is already there: records start zero-filled.
char* putText(char* out, std::string_view text) {
    return putBytes(out, text) + 1;
}

char* putDate(char* out, HandheldDate date) {
    out[0] = static_cast<char>(date.value >> 8);
    out[1] = static_cast<char>(date.value & 0xFF);
    return out + 2;
}

char* putTime(char* out, HandheldTime time) {
    out[0] = static_cast<char>(time.hour);
    out[1] = static_cast<char>(time.minute);
    return out + 2;
}

}  // namespace

std::string_view categoryLabel(std::string_view name) {
    return cText(name).substr(0, kLabelSize - 1);
}

std::array<std::uint8_t, kCategoryAppInfoSize> packCategoryAppInfo(const CategoryList& categories) {
    std::array<std::uint8_t, kCategoryAppInfoSize> block{};
    block[1] = 0x10;
    const std::size_t count = std::min(categories.size(), kCategoryLabels);
    for (std::size_t i = 0; i < count; ++i) {
        // The last byte of a label stays 0, so every label ends with a NUL.
        const std::string_view label = categoryLabel(categories.get(i)->name);
        std::copy(label.begin(), label.end(), block.begin() + kLabelsOffset + i * kLabelSize);
    }
    for (std::size_t i = 0; i < kCategoryLabels; ++i) {
        block[kIdsOffset + i] = static_cast<std::uint8_t>(i);
    }
    block[kIdsOffset + kCategoryLabels + 1] = 0x0F;
    return block;
}

std::optional<PackedRecord> packNameRecord(const Employee& employee) {
    const std::array texts = {cText(employee.fullName), cText(employee.shortName)};
    const std::optional<std::size_t> size = recordSize(0, texts);
    if (!size) {
        return std::nullopt;
    }
    PackedRecord record{std::string(*size, '\0'), employee.categoryId};
    char* out = record.bytes.data();
    for (const std::string_view text : texts) {
        out = putText(out, text);
    }
    return record;
}

std::optional<PackedRecord> packAppointmentRecord(const Appointment& appointment) {
    const EntryTexts& t = appointment.texts();
    const std::string_view fullName = cText(t.fullName());
    const std::string_view shortName = cText(t.shortName());
    const std::string_view typeText = cText(t.typeText());
    const std::string_view subject = cText(t.subject());
    const std::string_view suffix = appointment.tentative == kTentative ? kTentativeSuffix : "";
    const std::optional<std::size_t> size = recordSize(
        kTimesAndDatesSize + suffix.size(), std::array{fullName, shortName, typeText, subject});
    if (!size) {
        return std::nullopt;
    }
    PackedRecord record{std::string(*size, '\0'), appointment.categoryId};
    char* out = record.bytes.data();
    out = putTime(out, HandheldTime::fromText(t.startTime()));
    out = putTime(out, HandheldTime::fromText(t.endTime()));
    out = putDate(out, HandheldDate::fromText(appointment.dateText()));
    out = putDate(out, HandheldDate::fromText(t.firstDate()));
    out = putDate(out, HandheldDate::fromText(t.lastDate()));
    out = putText(out, fullName);
    out = putText(out, shortName);
    out = putText(out, typeText);
    putText(putBytes(out, subject), suffix);
    return record;
}

}  // namespace tambrell
