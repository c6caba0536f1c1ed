#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conduit/data/CalendarDate.h"
#include "conduit/data/CountedPtr.h"

namespace tambrell {

struct ExportRow;

// The texts of one calendar entry, the same for every day and category it is expanded into. They
// stand one after the other behind their ends, in the object's own allocation: an entry's twelve
// texts cost one allocation rather than thirteen, and a model holds hundreds of thousands of
// entries. The ends take 16 bits each unless the texts are longer than that reaches. Texts are
// never changed in place; `with` makes changed ones.
class EntryTexts final : public Counted {
public:
    enum Field : std::uint8_t {
        FurtherText1,
        FurtherText2,
        EntryNumber,
        DisplayName,
        ShortName,
        FullName,
        EndTime,
        Subject,
        TypeText,
        LastDate,
        FirstDate,
        StartTime,
        kFieldCount
    };

    [[nodiscard]] static CountedPtr<EntryTexts> fromRow(const ExportRow& row);
    // Every text empty.
    [[nodiscard]] static CountedPtr<EntryTexts> none();
    // These texts with the one of `field` replaced by `text`.
    [[nodiscard]] CountedPtr<EntryTexts> with(Field field, std::string_view text) const;

    EntryTexts(const EntryTexts&) = delete;
    EntryTexts& operator=(const EntryTexts&) = delete;
    static void operator delete(void* texts) { ::operator delete(texts); }

    [[nodiscard]] std::string_view get(Field field) const {
        const std::size_t begin = field == 0 ? 0 : end(field - 1);
        return {characters() + begin, end(field) - begin};
    }

    [[nodiscard]] std::string_view furtherText1() const { return get(FurtherText1); }
    [[nodiscard]] std::string_view furtherText2() const { return get(FurtherText2); }
    [[nodiscard]] std::string_view entryNumber() const { return get(EntryNumber); }
    [[nodiscard]] std::string_view displayName() const { return get(DisplayName); }
    [[nodiscard]] std::string_view shortName() const { return get(ShortName); }
    [[nodiscard]] std::string_view fullName() const { return get(FullName); }
    [[nodiscard]] std::string_view endTime() const { return get(EndTime); }
    [[nodiscard]] std::string_view subject() const { return get(Subject); }
    [[nodiscard]] std::string_view typeText() const { return get(TypeText); }
    [[nodiscard]] std::string_view lastDate() const { return get(LastDate); }
    [[nodiscard]] std::string_view firstDate() const { return get(FirstDate); }
    [[nodiscard]] std::string_view startTime() const { return get(StartTime); }

private:
    using Pieces = std::array<std::string_view, kFieldCount>;
    // The room the texts take behind the object.
    struct TextRoom {
        std::size_t bytes;
    };

    explicit EntryTexts(bool wide) : wide_(wide) {}
    static void* operator new(std::size_t size, TextRoom room) {
        return ::operator new(size + room.bytes);
    }
    static void operator delete(void* texts, TextRoom) { ::operator delete(texts); }
    [[nodiscard]] static CountedPtr<EntryTexts> make(const Pieces& pieces);
    [[nodiscard]] Pieces pieces() const;
    // Behind the object stand where each text ends, then the texts; each text begins where the
    // one before it ends.
    [[nodiscard]] std::size_t end(std::size_t field) const {
        const auto* ends = reinterpret_cast<const unsigned char*>(this + 1);
        return wide_ ? reinterpret_cast<const std::uint32_t*>(ends)[field]
                     : reinterpret_cast<const std::uint16_t*>(ends)[field];
    }
    [[nodiscard]] static std::size_t endsSize(bool wide) {
        return kFieldCount * (wide ? sizeof(std::uint32_t) : sizeof(std::uint16_t));
    }
    [[nodiscard]] const char* characters() const {
        return reinterpret_cast<const char*>(this + 1) + endsSize(wide_);
    }

    bool wide_ = false;
};

// A category's name, as the appointments of a list share it.
struct CategoryName final : Counted {
    explicit CategoryName(std::string name) : text(std::move(name)) {}
    std::string text;
};

// One day of one calendar entry in one category. The appointments of one entry share its texts,
// which keeps a model of many multi-day entries small; changing the texts of one appointment
// gives it a copy of its own first. The appointments of a list share their category's name as
// well: copied into every day, a long name would make an appointment's size, and so the model's,
// depend on the input. An appointment takes 32 bytes.
class Appointment {
public:
    using SharedName = CountedPtr<const CategoryName>;

    explicit Appointment(CountedPtr<EntryTexts> texts = EntryTexts::none());
    [[nodiscard]] static Appointment fromRow(const ExportRow& row, CountedPtr<EntryTexts> texts,
                                             std::uint16_t categoryId, SharedName categoryName,
                                             std::int64_t dayNumber);

    [[nodiscard]] const EntryTexts& texts() const { return *texts_; }
    // Gives this appointment texts of its own with the one of `field` replaced.
    void setText(EntryTexts::Field field, std::string_view text);
    [[nodiscard]] const std::string& categoryName() const;
    // The day of the appointment, which it keeps as its day number.
    [[nodiscard]] CalendarDate date() const { return CalendarDate::fromDayNumber(dayNumber_); }
    [[nodiscard]] std::int64_t dayNumber() const { return dayNumber_; }
    void setDate(const CalendarDate& day) {
        dayNumber_ = static_cast<std::int32_t>(day.dayNumber());
    }
    // The day as "%02d.%02d.%4d".
    [[nodiscard]] std::string dateText() const { return date().text(); }

    std::uint16_t flags = 0;  // low four bits the kind, 0x10 private, 0x20 all-day
    std::uint16_t categoryId = 0;
    std::uint16_t dayCount = 0;
    std::uint8_t tentative = 0;

private:
    CountedPtr<EntryTexts> texts_;
    SharedName categoryName_;
    // Days since 1970 fit 32 bits for every year of four digits and far beyond.
    std::int32_t dayNumber_ = 0;
};

}  // namespace tambrell
