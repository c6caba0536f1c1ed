#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "conduit/data/Appointment.h"
#include "conduit/data/Employee.h"
#include "conduit/data/ExportRow.h"

namespace tambrell {
class EmployeeList;
class Settings;
}  // namespace tambrell

namespace tambrell::test {

// A row of one employee with the given categories and dates; the rest is plausible filler.
ExportRow makeRow(const std::string& shortName, std::vector<std::string> categories,
                  const std::string& firstDate = "01.03.2000",
                  const std::string& lastDate = "01.03.2000");

Employee makeEmployee(const std::string& shortName, const std::string& categoryName = "Keine");

Appointment makeAppointment(const std::string& subject, const std::string& firstDate,
                            std::uint16_t flags);

// "short name/category name" of each record, in list order.
std::vector<std::string> shortNamesOf(const EmployeeList& list);

// The plain text of each record of an export file, in file order, as the reader finds them.
std::vector<std::string> plainRecords(const std::string& path);

// Settings as loading gives them on an empty registry, without touching any registry.
void useDefaults(Settings& settings);

}  // namespace tambrell::test
