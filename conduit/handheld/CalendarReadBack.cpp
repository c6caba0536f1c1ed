#include "conduit/handheld/CalendarReadBack.h"

#include <algorithm>
#include <cstdio>

#include "conduit/data/DecimalText.h"
#include "conduit/data/ExportFile.h"
#include "conduit/data/Settings.h"
#include "conduit/handheld/DatebookRecord.h"

namespace tambrell {

namespace {

constexpr std::size_t kSubjectLength = 36;
constexpr std::int64_t kDaysBackWithoutSetting = 365;
const CalendarDate kLastHandheldDate{2031, 12, 31};
// Farther than any handheld date lies from any other: a longer window would change nothing, and
// bounding it keeps the day arithmetic far from overflow.
constexpr std::int64_t kMaxWindowDays = 1'000'000;

enum EntryKind : std::uint16_t { kAppointment = 0, kAnniversary = 1, kEvent = 2 };

std::int64_t settingDays(const std::string& text) {
    return std::clamp(parseDecimal(text), -kMaxWindowDays, kMaxWindowDays);
}

std::string clockText(unsigned hour, unsigned minute) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:00", hour, minute);
    return text;
}

std::string firstLine(const std::optional<std::string>& text) {
    if (!text) {
        return {};
    }
    return text->substr(0, text->find('\n'));
}

// "LastPalmUser" is "first-name rest": the display name is "rest, first-name".
std::string displayNameOf(const std::string& userName) {
    const std::size_t blank = userName.find(' ');
    if (blank == std::string::npos) {
        return userName;
    }
    return userName.substr(blank + 1) + ", " + userName.substr(0, blank);
}

std::vector<std::int64_t> sortedDays(const std::optional<std::vector<HandheldDate>>& dates) {
    std::vector<std::int64_t> days;
    if (dates) {
        days.reserve(dates->size());
        for (const HandheldDate& date : *dates) {
            days.push_back(date.toDate().dayNumber());
        }
        std::sort(days.begin(), days.end());
    }
    return days;
}

}  // namespace

DateWindow CalendarReadBack::window(const Settings& settings, const CalendarDate& today) {
    const std::int64_t day = today.dayNumber();
    const std::int64_t daysBack = settings.showOldEntries == "1"
                                      ? settingDays(settings.oldEntryDays)
                                      : kDaysBackWithoutSetting;
    const std::int64_t last = settings.newEntryDays == "-1"
                                  ? kLastHandheldDate.dayNumber()
                                  : day + settingDays(settings.newEntryDays);
    return DateWindow{day - daysBack, last};
}

CalendarReadBack::CalendarReadBack(ExportFile& file, const Settings& settings,
                                   const CalendarDate& today)
    : file_(file), settings_(settings), window_(window(settings, today)) {}

void CalendarReadBack::registerHandheldUser() {
    row_.categoryNames.clear();
    const std::string& shortName =
        file_.userShortName().empty() ? settings_.lastHandheldUserShort : file_.userShortName();
    if (const Employee* known = file_.allEmployees().findByShortName(shortName)) {
        row_.displayName = known->displayName;
        row_.fullName = known->fullName;
        row_.shortName = known->shortName;
        row_.categoryNames = *known->categoryNames;
    } else {
        row_.displayName = displayNameOf(settings_.lastHandheldUser);
        row_.fullName = settings_.lastHandheldUser;
        row_.shortName = settings_.lastHandheldUserShort;
    }
    // Without a category an entry makes no appointment: the handheld's entries would all be lost.
    if (row_.categoryNames.empty()) {
        row_.categoryNames = {"Palm", "Alle"};
    }
    row_.furtherText1 = "1";
    row_.furtherText2 = settings_.group;
    file_.categories().addNames(row_.categoryNames);
    file_.employees().registerByCategories(file_.categories(), row_, 0);
    file_.allEmployees().registerByCategories(file_.categories(), row_, 0);
}

void CalendarReadBack::convert(const DatebookRecord& record, std::uint8_t attributes) {
    ++recordNumber_;
    std::uint16_t flags = kAppointment;
    std::string typeText = "Termin";
    row_.startTime = clockText(record.startHour, record.startMinute);
    row_.endTime = clockText(record.endHour, record.endMinute);
    if (record.untimed()) {
        row_.startTime = clockText(0, 0);
        row_.endTime = clockText(23, 59);
        if (record.repeatType() == RepeatType::Yearly) {
            if (settings_.yearlyExport != "1") {
                return;
            }
            typeText = "Jahrestag";
            flags = kAnniversary;
        } else {
            typeText = "Veranstaltung";
            flags = kEvent;
        }
        flags |= kAllDayFlag;
    }
    if ((attributes & kPrivateAttribute) != 0) {
        if (settings_.privateExport != "1") {
            return;
        }
        flags |= kPrivateFlag;
    }
    row_.typeText = typeText;
    row_.flags = flags;
    row_.subject = firstLine(record.description).substr(0, kSubjectLength);
    row_.tentative = 0;
    exceptionDays_ = sortedDays(record.exceptions);
    RepeatExpansion(window_, [this](const Occurrence& occurrence) {
        addOccurrence(occurrence);
    }).expand(record);
}

void CalendarReadBack::addOccurrence(const Occurrence& occurrence) {
    const std::int64_t entryFirst = occurrence.date.dayNumber();
    const std::int64_t entryLast = entryFirst + occurrence.days - 1;
    std::int64_t first = entryFirst;
    std::int64_t last = entryLast;
    if (occurrence.days > 1) {
        // An entry over many days that began before the window still has days in it.
        first = std::max(first, window_.first);
        last = std::min(last, window_.last);
    }
    if (first < window_.first || first > window_.last || first > last) {
        return;
    }
    if (occurrence.limit && first > occurrence.limit->dayNumber()) {
        return;
    }
    if (std::binary_search(exceptionDays_.begin(), exceptionDays_.end(), first)) {
        return;
    }
    // The entry keeps its own dates, so that writing it back does not shorten it; only the days
    // expanded into the model keep to the window.
    setDays(entryFirst, entryLast);
    row_.dayCount = static_cast<std::uint16_t>(entryLast - entryFirst + 1);
    row_.entryNumber = formatDecimal(entryNumber_++);
    const CountedPtr<EntryTexts> texts = EntryTexts::fromRow(row_);
    setDays(first, last);
    // The entry goes into both lists.
    if (!file_.admitAppointments(recordNumber_, 2 * AppointmentList::appointmentsOf(row_))) {
        return;
    }
    file_.appointments().expandEntry(file_.categories(), file_.employees(), row_, texts);
    file_.otherAppointments().expandEntry(file_.categories(), file_.employees(), row_, texts);
}

void CalendarReadBack::setDays(std::int64_t first, std::int64_t last) {
    row_.firstDate = CalendarDate::fromDayNumber(first).text();
    row_.lastDate = CalendarDate::fromDayNumber(last).text();
    row_.entryDate = row_.firstDate;
}

}  // namespace tambrell
