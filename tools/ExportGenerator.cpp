#include "tools/ExportGenerator.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <unordered_set>

#include "conduit/data/CalendarDate.h"
#include "conduit/data/RecordReader.h"

namespace tambrell::tool {

namespace {

// The word lists are UTF-8 for reading; every letter in them is from Latin-1, whose code points
// are the Windows-1252 bytes that the file needs.
constexpr std::string_view kFirstNames[] = {
    "Anna",   "Andreas", "Bärbel",   "Björn",    "Claudia", "Dieter",     "Dörte",   "Elke",
    "Erwin",  "Frank",   "Gabriele", "Günter",   "Heike",   "Ingrid",     "Jörg",    "Jürgen",
    "Karin",  "Käthe",   "Klaus",    "Lars",     "Margit",  "Monika",     "Nils",    "Ömer",
    "Petra",  "Ralf",    "Renate",   "Sabine",   "Sönke",   "Stefan",     "Susanne", "Thomas",
    "Ulrike", "Uwe",     "Volker",   "Wolfgang", "Yvonne",  "Hans-Jürgen"};

constexpr std::string_view kLastNames[] = {
    "Bäcker",   "Becker", "Böhm",    "Braun",     "Fischer", "Fuß",     "Groß",    "Hartmann",
    "Hoffmann", "Jäger",  "Keller",  "Klein",     "Koch",    "Köhler",  "Krüger",  "Lange",
    "Lehmann",  "Maier",  "Müller",  "Neumann",   "Öztürk",  "Richter", "Schäfer", "Schmidt",
    "Schröder", "Schulz", "Schwarz", "Seidel",    "Stöckl",  "Ünal",    "Wagner",  "Weber",
    "Weiß",     "Werner", "Wolf",    "Zimmermann"};

// Ordered so that even a small workgroup has departments with umlauts, capital ones among them.
constexpr std::string_view kDepartments[] = {"Geschäftsführung",
                                             "Vertrieb",
                                             "Öffentlichkeitsarbeit",
                                             "Qualitätssicherung",
                                             "Buchhaltung",
                                             "Einkauf",
                                             "Ärztlicher Dienst",
                                             "Entwicklung",
                                             "Personalabteilung",
                                             "Kundendienst",
                                             "Übersetzungsdienst",
                                             "Außendienst",
                                             "Marketing",
                                             "Lager",
                                             "Versand",
                                             "Fertigung",
                                             "Rechtsabteilung",
                                             "Schulung",
                                             "Technik",
                                             "Verwaltung",
                                             "Controlling",
                                             "Forschung",
                                             "Prüffeld",
                                             "Betriebsrat"};

constexpr std::string_view kCities[] = {"Köln",     "München",  "Nürnberg", "Düsseldorf",
                                        "Hamburg",  "Lübeck",   "Berlin",   "Saarbrücken",
                                        "Würzburg", "Frankfurt"};

constexpr std::string_view kMeetings[] = {"Besprechung",
                                          "Projektbesprechung",
                                          "Kundentermin",
                                          "Abteilungsrunde",
                                          "Telefonkonferenz",
                                          "Mitarbeitergespräch",
                                          "Vorstellungsgespräch",
                                          "Präsentation Quartalszahlen",
                                          "Abstimmung Jahresabschluss",
                                          "Schulung Datenschutz",
                                          "Übergabe Projektakte",
                                          "Lieferantengespräch",
                                          "Budgetplanung",
                                          "Messevorbereitung",
                                          "Rücksprache Geschäftsführung"};

constexpr std::string_view kLongMeetings[] = {"Workshop Prozessoptimierung", "Kundenbesuch",
                                              "Messeaufbau", "Audit", "Schulung Führungskräfte"};

constexpr std::string_view kPrivateAppointments[] = {
    "Zahnarzt",   "Arzttermin",   "Elternabend",    "Friseur",        "Autowerkstatt",
    "Kinderarzt", "Behördengang", "Physiotherapie", "Schlüsseldienst"};

constexpr std::string_view kOneDayEvents[] = {
    "Betriebsausflug",     "Homeoffice",         "Inventur",    "Sommerfest",
    "Brückentag",          "Gleittag",           "Außentermin", "Weihnachtsfeier",
    "Tag der offenen Tür", "Betriebsversammlung"};

constexpr std::string_view kLongEvents[] = {
    "Urlaub", "Dienstreise", "Messe", "Fortbildung", "Seminar", "Klausurtagung", "Betriebsferien"};

constexpr std::string_view kPrivateEvents[] = {"Urlaub", "Sonderurlaub", "Umzug", "Hochzeit",
                                               "Kur"};

constexpr std::string_view kAnniversaries[] = {"Hochzeitstag", "Firmenjubiläum", "Gründungstag",
                                               "Namenstag"};

constexpr std::string_view kRooms[] = {"Raum 1.12", "Raum 2.04",       "Großer Besprechungsraum",
                                       "Kantine",   "Schulungsraum 3", "Videokonferenz",
                                       "Empfang",   "Werk Süd",        "Geschäftsstelle Köln"};

constexpr std::string_view kNotes[] = {"Unterlagen mitbringen",        "Rückfrage bei Frau Weiß",
                                       "Präsentation vorbereiten",     "Anfahrt über Tor 2",
                                       "Verpflegung wird gestellt",    "bitte pünktlich",
                                       "Protokoll schreibt Herr Böhm", "Teilnahme bestätigt"};

enum class Shape { AnniversaryPair, OneDayEvent, LongEvent, LongAppointment, Appointment };

// How often each shape of entry is chosen, in percent; the rest are one-day appointments.
struct ShapeShare {
    Shape shape;
    std::size_t percent;
};
constexpr ShapeShare kShapeShares[] = {{Shape::AnniversaryPair, 8},
                                       {Shape::OneDayEvent, 16},
                                       {Shape::LongEvent, 12},
                                       {Shape::LongAppointment, 5}};

constexpr std::size_t kPrivatePercent = 10;
constexpr std::size_t kPrivateAnniversaryPercent = 20;  // birthdays in the family
constexpr std::size_t kTentativePercent = 10;
constexpr std::size_t kTwoMoreCategoriesPercent = 10;
constexpr std::size_t kOneMoreCategoryPercent = 20;

constexpr std::uint16_t kAppointmentKind = 0;
constexpr std::uint16_t kAnniversaryKind = 1;
constexpr std::uint16_t kEventKind = 2;
constexpr std::uint8_t kTentative = 0xFF;

constexpr int kFirstStartMinute = 7 * 60;
constexpr int kLastStartQuarter = 40;  // 17:00
constexpr int kLatestEndMinute = 20 * 60;
constexpr int kDurations[] = {30, 45, 60, 90, 120, 180};

// The window holds no 29 February, so an anniversary's date one year later always exists and
// lies exactly 365 days on; it ends on a Friday, so no weekend moves a day out of it.
constexpr std::int64_t kFirstYear = 2025;
constexpr std::int64_t kLastYear = 2027;

std::int64_t windowFirstDay() {
    return CalendarDate{kFirstYear, 1, 1}.dayNumber();
}

std::int64_t windowLastDay() {
    return CalendarDate{kLastYear, 12, 31}.dayNumber();
}

Shape shapeOf(std::size_t roll) {
    for (const ShapeShare& share : kShapeShares) {
        if (roll < share.percent) {
            return share.shape;
        }
        roll -= share.percent;
    }
    return Shape::Appointment;
}

std::string windows1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size()) {
            const auto trail = static_cast<unsigned char>(utf8[++i]);
            bytes += static_cast<char>(((lead & 0x03) << 6) | (trail & 0x3F));
        } else {
            bytes += static_cast<char>(lead);
        }
    }
    return bytes;
}

// The splitmix64 finaliser: a bijection on 64 bits, so distinct inputs give distinct outputs.
std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
}

std::string hexText(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(16, '0');
    for (std::size_t i = text.size(); i-- > 0; value >>= 4) {
        text[i] = kDigits[value & 0xF];
    }
    return text;
}

std::string timeText(int minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:00", minutes / 60, minutes % 60);
    return text;
}

// Work is planned for weekdays: a Saturday or a Sunday moves on to the Monday.
std::int64_t workingDay(std::int64_t day) {
    const std::int64_t weekday = (day % 7 + 7 + 3) % 7;  // 0 Monday; day 0 was a Thursday
    return weekday < 5 ? day : day + 7 - weekday;
}

std::string dateText(std::int64_t day) {
    return CalendarDate::fromDayNumber(day).text();
}

// Short names are ASCII capitals; an umlaut stands for its base letter.
char capitalLetter(char byte) {
    const auto c = static_cast<unsigned char>(byte);
    if (c >= 'a' && c <= 'z') {
        return static_cast<char>(c - 'a' + 'A');
    }
    if (c >= 'A' && c <= 'Z') {
        return static_cast<char>(c);
    }
    switch (c) {
        case 0xC4:
        case 0xE4:
            return 'A';
        case 0xD6:
        case 0xF6:
            return 'O';
        case 0xDC:
        case 0xFC:
            return 'U';
        case 0xDF:
            return 'S';
        default:
            return 0;
    }
}

// The n-th code of "AAA" ... "ZZZ", "AAAA" ...: enough short names for any workgroup.
std::string letterCode(std::uint64_t n) {
    std::size_t width = 3;
    for (std::uint64_t count = 26 * 26 * 26; n >= count; count *= 26) {
        n -= count;
        ++width;
    }
    std::string code(width, 'A');
    for (std::size_t i = width; i-- > 0; n /= 26) {
        code[i] = static_cast<char>('A' + n % 26);
    }
    return code;
}

// The initials as "Anna Beispiel" gives "ABE"; on a clash the later letters of the surname, and
// only then any free code.
std::string uniqueShortName(std::string_view first, std::string_view last,
                            std::unordered_set<std::string>& used, std::uint64_t& nextCode) {
    const char initial = capitalLetter(first.front());
    const char lastInitial = capitalLetter(last.front());
    for (std::size_t i = 1; i < last.size() && initial != 0 && lastInitial != 0; ++i) {
        const char letter = capitalLetter(last[i]);
        if (letter != 0 && used.insert({initial, lastInitial, letter}).second) {
            return {initial, lastInitial, letter};
        }
    }
    std::string code = letterCode(nextCode++);
    while (!used.insert(code).second) {
        code = letterCode(nextCode++);
    }
    return code;
}

// Departments beyond the list repeat it with a city, and beyond that with a number as well.
std::vector<std::string> departmentNames(std::size_t count) {
    constexpr std::size_t kBase = std::size(kDepartments);
    constexpr std::size_t kCityCount = std::size(kCities);
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string name(kDepartments[i % kBase]);
        if (const std::size_t round = i / kBase; round > 0) {
            name += ' ';
            name += kCities[(round - 1) % kCityCount];
            if (round > kCityCount) {
                name += ' ' + std::to_string((round - 1) / kCityCount + 1);
            }
        }
        names.push_back(windows1252(name));
    }
    return names;
}

}  // namespace

ExportGenerator::ExportGenerator(std::size_t employeeCount, std::uint64_t seed) : state_(seed) {
    entrySalt_ = nextRandom();
    makePeople(std::clamp<std::size_t>(employeeCount, 1, kMaxEmployees));
}

void ExportGenerator::generate(std::size_t recordCount, const Sink& sink) {
    const std::size_t share = recordCount / people_.size();
    const std::size_t remainder = recordCount % people_.size();
    for (std::size_t i = 0; i < people_.size(); ++i) {
        writeEmployee(people_[i], share + (i < remainder ? 1 : 0), sink);
    }
}

std::uint64_t ExportGenerator::nextRandom() {
    state_ += 0x9E3779B97F4A7C15;
    return mix(state_);
}

std::size_t ExportGenerator::below(std::size_t bound) {
    // The modulo's slight bias towards small values does not matter for invented data.
    return static_cast<std::size_t>(nextRandom() % bound);
}

bool ExportGenerator::percent(std::size_t chance) {
    return below(100) < chance;
}

std::string ExportGenerator::pick(Words words) {
    return windows1252(words[below(words.size())]);
}

void ExportGenerator::makePeople(std::size_t employeeCount) {
    const std::vector<std::string> categories = departmentNames(employeeCount / 3 + 2);
    constexpr std::size_t kFirstCount = std::size(kFirstNames);
    const std::size_t combinations = kFirstCount * std::size(kLastNames);
    // A stride coprime to the number of name pairs visits every pair once before any repeats.
    std::size_t stride = 1 + below(combinations - 1);
    while (std::gcd(stride, combinations) != 1) {
        ++stride;
    }
    const std::size_t offset = below(combinations);
    std::unordered_set<std::string> used;
    std::uint64_t nextCode = 0;
    people_.reserve(employeeCount);
    for (std::size_t i = 0; i < employeeCount; ++i) {
        const std::size_t pair = (offset + i * stride) % combinations;
        const std::string first = windows1252(kFirstNames[pair % kFirstCount]);
        const std::string last = windows1252(kLastNames[pair / kFirstCount]);
        Person person;
        person.fullName = first + ' ' + last;
        person.displayName = last + ", " + first;
        person.shortName = uniqueShortName(first, last, used, nextCode);
        person.categoryNames = chooseCategories(i, categories);
        people_.push_back(std::move(person));
    }
}

std::vector<std::string> ExportGenerator::chooseCategories(std::size_t index,
                                                           const std::vector<std::string>& all) {
    // Going round the departments gives each one its members before any gets a second round.
    std::vector<std::string> chosen{all[index % all.size()]};
    const std::size_t roll = below(100);
    std::size_t more = roll < kTwoMoreCategoriesPercent                             ? 2
                       : roll < kTwoMoreCategoriesPercent + kOneMoreCategoryPercent ? 1
                                                                                    : 0;
    more = std::min(more, all.size() - 1);
    while (more > 0) {
        const std::string& candidate = all[below(all.size())];
        if (std::find(chosen.begin(), chosen.end(), candidate) == chosen.end()) {
            chosen.push_back(candidate);
            --more;
        }
    }
    return chosen;
}

void ExportGenerator::writeEmployee(const Person& person, std::size_t recordCount,
                                    const Sink& sink) {
    row_.fullName = person.fullName;
    row_.displayName = person.displayName;
    row_.shortName = person.shortName;
    row_.categoryNames = person.categoryNames;
    std::size_t written = 0;
    while (written < recordCount) {
        const std::int64_t day = plannedDay(written, recordCount);
        Shape shape = shapeOf(below(100));
        if (shape == Shape::AnniversaryPair && recordCount - written < 2) {
            shape = Shape::OneDayEvent;
        }
        switch (shape) {
            case Shape::AnniversaryPair:
                writeAnniversaryPair(day, sink);
                written += 2;
                continue;
            case Shape::OneDayEvent:
                setEvent(workingDay(day), 1);
                break;
            case Shape::LongEvent:
                // Mostly a few days, now and then a holiday of two weeks. The draws stand in
                // statements of their own: the operands of + have no order, and another compiler
                // would draw them the other way round.
                {
                    const std::size_t days = 2 + below(4);
                    setEvent(day, static_cast<std::int64_t>(days + (percent(30) ? below(10) : 0)));
                }
                break;
            case Shape::LongAppointment:
                setAppointment(workingDay(day), 2 + static_cast<std::int64_t>(below(2)));
                break;
            case Shape::Appointment:
                setAppointment(workingDay(day), 1);
                break;
        }
        emit(sink);
        ++written;
    }
}

std::int64_t ExportGenerator::plannedDay(std::size_t position, std::size_t recordCount) {
    // Each record gets its own stretch of the window, so an employee's records run in date order.
    const auto length = static_cast<std::size_t>(windowLastDay() - windowFirstDay() + 1);
    const std::size_t stretch = std::max<std::size_t>(length / recordCount, 1);
    return windowFirstDay() + static_cast<std::int64_t>(position * length / recordCount) +
           static_cast<std::int64_t>(below(stretch));
}

void ExportGenerator::writeAnniversaryPair(std::int64_t day, const Sink& sink) {
    CalendarDate date = CalendarDate::fromDayNumber(day);
    date.year = std::min(date.year, kLastYear - 1);
    const bool isPrivate = percent(kPrivateAnniversaryPercent);
    std::string subject;
    if (percent(70)) {
        const std::string firstName = pick(kFirstNames);
        subject = windows1252("Geburtstag ") + firstName + ' ' + pick(kLastNames);
    } else {
        subject = pick(kAnniversaries);
    }
    for (int year = 0; year < 2; ++year) {
        const std::int64_t first = CalendarDate{date.year + year, date.month, date.day}.dayNumber();
        setEntry(kAnniversaryKind, "Jahrestag", first, first);
        row_.flags |= kAllDayFlag | (isPrivate ? kPrivateFlag : 0);
        row_.subject = subject;
        emit(sink);
    }
}

void ExportGenerator::setAppointment(std::int64_t day, std::int64_t days) {
    setEntry(kAppointmentKind, "Termin", day, day + days - 1);
    const bool isPrivate = percent(kPrivatePercent);
    row_.flags |= isPrivate ? kPrivateFlag : 0;
    row_.subject = pick(isPrivate   ? Words(kPrivateAppointments)
                        : days == 1 ? Words(kMeetings)
                                    : Words(kLongMeetings));
    const int start = kFirstStartMinute + 15 * static_cast<int>(below(kLastStartQuarter + 1));
    const int duration = kDurations[below(std::size(kDurations))];
    row_.startTime = timeText(start);
    row_.endTime = timeText(std::min(start + duration, kLatestEndMinute));
    row_.furtherText1 = !isPrivate && percent(60) ? pick(kRooms) : std::string();
    row_.furtherText2 = percent(20) ? pick(kNotes) : std::string();
    row_.tentative = percent(kTentativePercent) ? kTentative : 0;
}

void ExportGenerator::setEvent(std::int64_t day, std::int64_t days) {
    setEntry(kEventKind, "Veranstaltung", day, day + days - 1);
    const bool isPrivate = percent(kPrivatePercent);
    row_.flags |= kAllDayFlag | (isPrivate ? kPrivateFlag : 0);
    row_.subject = pick(isPrivate   ? Words(kPrivateEvents)
                        : days == 1 ? Words(kOneDayEvents)
                                    : Words(kLongEvents));
    row_.furtherText1 = !isPrivate && percent(40) ? pick(kCities) : std::string();
    row_.furtherText2 = percent(15) ? pick(kNotes) : std::string();
    row_.tentative = percent(kTentativePercent) ? kTentative : 0;
}

void ExportGenerator::setEntry(std::uint16_t kind, std::string_view typeText, std::int64_t firstDay,
                               std::int64_t lastDay) {
    lastDay = std::min(lastDay, windowLastDay());
    row_.typeText = typeText;
    row_.flags = kind;
    row_.dayCount = static_cast<std::uint16_t>(lastDay - firstDay + 1);
    row_.firstDate = dateText(firstDay);
    row_.lastDate = lastDay == firstDay ? row_.firstDate : dateText(lastDay);
    row_.entryDate = row_.firstDate;
    row_.unusedDate = row_.firstDate;
    row_.startTime.clear();
    row_.endTime.clear();
    row_.furtherText1.clear();
    row_.furtherText2.clear();
    row_.tentative = 0;
}

void ExportGenerator::emit(const Sink& sink) {
    row_.entryNumber = hexText(mix(entrySalt_ + entryCount_++));
    sink(frameRecord(row_.format(++recordNumber_)));
}

}  // namespace tambrell::tool
