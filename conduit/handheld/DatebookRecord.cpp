#include "conduit/handheld/DatebookRecord.h"

namespace tambrell {

namespace {

constexpr std::size_t kFlagsOffset = 6;
constexpr std::size_t kFirstFieldOffset = 8;
constexpr std::size_t kAlarmSize = 2;
constexpr std::size_t kRepeatSize = 8;
constexpr std::size_t kDateSize = 2;

// Walks the record; reads past its end give 0, as from the zero-filled record buffer.
class RecordCursor {
public:
    explicit RecordCursor(std::string_view bytes) : bytes_(bytes) {}

    [[nodiscard]] std::uint8_t byteAt(std::size_t offset) const {
        return offset < bytes_.size() ? static_cast<std::uint8_t>(bytes_[offset]) : 0;
    }
    [[nodiscard]] std::uint16_t wordAt(std::size_t offset) const {
        return static_cast<std::uint16_t>(byteAt(offset) << 8 | byteAt(offset + 1));
    }
    [[nodiscard]] std::size_t position() const { return position_; }
    [[nodiscard]] bool atEnd() const { return position_ >= bytes_.size(); }
    [[nodiscard]] std::size_t remaining() const { return atEnd() ? 0 : bytes_.size() - position_; }
    void skip(std::size_t count) { position_ += count; }
    [[nodiscard]] bool complete() const { return complete_; }
    void markIncomplete() { complete_ = false; }

    // A field of `size` bytes at the position; false when it starts past the end.
    bool enter(std::size_t size) {
        if (atEnd()) {
            complete_ = false;
            return false;
        }
        if (remaining() < size) {
            complete_ = false;
        }
        return true;
    }

    // The text up to its NUL, or up to the record's end when the NUL is missing.
    std::string text() {
        const std::string_view rest = bytes_.substr(position_);
        const std::size_t end = rest.find('\0');
        if (end == std::string_view::npos) {
            complete_ = false;
            position_ = bytes_.size();
            return std::string(rest);
        }
        position_ += end + 1;
        return std::string(rest.substr(0, end));
    }

    [[nodiscard]] bool endsHere() const { return position_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t position_ = kFirstFieldOffset;
    bool complete_ = true;
};

DatebookRecord::Repeat readRepeat(const RecordCursor& cursor) {
    const std::size_t at = cursor.position();
    DatebookRecord::Repeat repeat;
    // The byte after the type is reserved, and devices do not keep it 0.
    repeat.typeByte = cursor.byteAt(at);
    repeat.end = HandheldDate{cursor.wordAt(at + 2)};
    repeat.frequency = cursor.byteAt(at + 4);
    repeat.repeatOn = cursor.byteAt(at + 5);
    repeat.startOfWeek = cursor.byteAt(at + 6);
    return repeat;
}

std::vector<HandheldDate> readExceptions(RecordCursor& cursor) {
    const std::size_t count = cursor.wordAt(cursor.position());
    cursor.skip(kDateSize);
    const std::size_t present = cursor.remaining() / kDateSize;
    std::vector<HandheldDate> dates;
    dates.reserve(present < count ? present : count);
    for (std::size_t i = 0; i < count && i < present; ++i) {
        dates.push_back(HandheldDate{cursor.wordAt(cursor.position())});
        cursor.skip(kDateSize);
    }
    // The dates run past the end: what follows them would be read as the next field otherwise.
    if (present < count) {
        cursor.markIncomplete();
        cursor.skip(cursor.remaining());
    }
    return dates;
}

}  // namespace

RepeatType DatebookRecord::Repeat::type() const {
    if (typeByte < static_cast<std::uint8_t>(RepeatType::Daily) ||
        typeByte > static_cast<std::uint8_t>(RepeatType::Yearly)) {
        return RepeatType::None;
    }
    return static_cast<RepeatType>(typeByte);
}

DatebookRecord DatebookRecord::decode(std::string_view bytes) {
    RecordCursor cursor(bytes);
    DatebookRecord record;
    record.startHour = cursor.byteAt(0);
    record.startMinute = cursor.byteAt(1);
    record.endHour = cursor.byteAt(2);
    record.endMinute = cursor.byteAt(3);
    record.date = HandheldDate{cursor.wordAt(4)};
    record.flags = cursor.byteAt(kFlagsOffset);
    if (bytes.size() < kFirstFieldOffset) {
        cursor.markIncomplete();
    }
    if ((record.flags & kAlarmFlag) != 0 && cursor.enter(kAlarmSize)) {
        const std::size_t at = cursor.position();
        record.alarm = Alarm{static_cast<std::int8_t>(cursor.byteAt(at)), cursor.byteAt(at + 1)};
        cursor.skip(kAlarmSize);
    }
    if ((record.flags & kRepeatFlag) != 0 && cursor.enter(kRepeatSize)) {
        record.repeat = readRepeat(cursor);
        cursor.skip(kRepeatSize);
    }
    if ((record.flags & kExceptionsFlag) != 0 && cursor.enter(kDateSize)) {
        record.exceptions = readExceptions(cursor);
    }
    if ((record.flags & kDescriptionFlag) != 0 && cursor.enter(1)) {
        record.description = cursor.text();
    }
    if ((record.flags & kNoteFlag) != 0 && cursor.enter(1)) {
        record.note = cursor.text();
    }
    record.complete = cursor.complete() && cursor.endsHere();
    return record;
}

}  // namespace tambrell
