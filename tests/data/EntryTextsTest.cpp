/*
 * Checks EntryTexts, which holds the kFieldCount texts of an entry. Whether built from an
 * ExportRow with fromRow or copied with one field changed by with, each field must read back as
 * given, for a short subject and for one of 70000 bytes. with must also leave the texts it starts
 * from unchanged, and none() must give only empty texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conduit/data/Appointment.h"
#include "conduit/data/ExportRow.h"

namespace tambrell {
namespace {

using Field = EntryTexts::Field;

// A row whose texts tell their field apart, with `subject` as the subject.
ExportRow rowWithSubject(const std::string& subject) {
    // Every field gets a text of its own, one of them empty, so a text read back from a
    // neighbour's place fails the comparison.
    ExportRow row;
    row.furtherText1 = "further 1";
    row.furtherText2 = "";
    row.entryNumber = "E1";
    row.displayName = "Berg, Anna";
    row.shortName = "ABE";
    row.fullName = "Anna Berg";
    row.endTime = "10:00:00";
    row.subject = subject;
    row.typeText = "Termin";
    row.lastDate = "03.03.2000";
    row.firstDate = "01.03.2000";
    row.startTime = "09:00:00";
    return row;
}

// Reads the fields in Field order, so index FullName of the result is the full name.
std::vector<std::string> textsOf(const EntryTexts& texts) {
    std::vector<std::string> all;
    for (int field = 0; field < EntryTexts::kFieldCount; ++field) {
        all.emplace_back(texts.get(static_cast<Field>(field)));
    }
    return all;
}

// Short texts keep their ends in 16 bits; texts beyond that reach take wider ends, whether they
// come from a row or from a change.
TEST(EntryTextsTest, EveryTextReadsBackAsGivenWhateverTheTextsLength) {
    // 70000 bytes pass 65535, the most a 16-bit end can hold.
    const std::string longSubject(70000, 'x');
    for (const std::string& subject : {std::string("Besprechung"), longSubject}) {
        const CountedPtr<EntryTexts> texts = EntryTexts::fromRow(rowWithSubject(subject));
        EXPECT_EQ(textsOf(*texts),
                  (std::vector<std::string>{"further 1", "", "E1", "Berg, Anna", "ABE", "Anna Berg",
                                            "10:00:00", subject, "Termin", "03.03.2000",
                                            "01.03.2000", "09:00:00"}));
        // A short original changed to a long text, and a long one changed to a short text, cross
        // the 16-bit reach both ways.
        for (const std::string& changed : {std::string("kurz"), longSubject + "y"}) {
            const CountedPtr<EntryTexts> other = texts->with(EntryTexts::FullName, changed);
            std::vector<std::string> expected = textsOf(*texts);
            expected[EntryTexts::FullName] = changed;
            EXPECT_EQ(textsOf(*other), expected);
            EXPECT_EQ(texts->fullName(), "Anna Berg") << "the texts it was made from stay";
        }
    }
    EXPECT_EQ(textsOf(*EntryTexts::none()), std::vector<std::string>(EntryTexts::kFieldCount));
}

}  // namespace
}  // namespace tambrell
