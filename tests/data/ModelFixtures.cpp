#include "data/ModelFixtures.h"

#include "TestFiles.h"
#include "conduit/data/EmployeeList.h"
#include "conduit/data/RecordReader.h"
#include "conduit/data/Settings.h"

namespace tambrell::test {

ExportRow makeRow(const std::string& shortName, std::vector<std::string> categories,
                  const std::string& firstDate, const std::string& lastDate) {
    ExportRow row;
    row.shortName = shortName;
    row.fullName = "Full " + shortName;
    row.displayName = shortName + ", Display";
    row.categoryNames = std::move(categories);
    row.firstDate = firstDate;
    row.lastDate = lastDate;
    row.entryDate = firstDate;
    row.subject = "Subject";
    row.typeText = "Termin";
    row.startTime = "09:00:00";
    return row;
}

Employee makeEmployee(const std::string& shortName, const std::string& categoryName) {
    Employee employee;
    employee.shortName = shortName;
    employee.categoryName = categoryName;
    return employee;
}

Appointment makeAppointment(const std::string& subject, const std::string& firstDate,
                            std::uint16_t flags) {
    Appointment appointment;
    appointment.setText(EntryTexts::Subject, subject);
    appointment.setText(EntryTexts::FirstDate, firstDate);
    appointment.setText(EntryTexts::LastDate, firstDate);
    appointment.setText(EntryTexts::TypeText, "Termin");
    appointment.flags = flags;
    return appointment;
}

std::vector<std::string> shortNamesOf(const EmployeeList& list) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        names.push_back(list.get(i)->shortName + "/" + list.get(i)->categoryName);
    }
    return names;
}

std::vector<std::string> plainRecords(const std::string& path) {
    const std::string contents = readBytes(path);
    RecordReader reader(contents);
    std::vector<std::string> texts;
    std::string_view body;
    while (reader.next(body)) {
        std::string& plain = texts.emplace_back(body.size(), '\0');
        scrambleBytes(body.data(), plain.data(), kScrambleKey, body.size());
    }
    return texts;
}

void useDefaults(Settings& settings) {
    settings.applyDefaults();
    settings.exportAllUsers = "0";
}

}  // namespace tambrell::test
