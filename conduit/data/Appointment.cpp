#include "conduit/data/Appointment.h"

#include "conduit/data/Category.h"
#include "conduit/data/ExportRow.h"

namespace tambrell {

Appointment Appointment::fromRow(const ExportRow& row, const Category& category,
                                 const CalendarDate& day) {
    Appointment appointment;
    appointment.furtherText1 = row.furtherText1;
    appointment.furtherText2 = row.furtherText2;
    appointment.entryNumber = row.entryNumber;
    appointment.flags = row.flags;
    appointment.displayName = row.displayName;
    appointment.dateOfDay = day;
    appointment.categoryId = category.id;
    appointment.categoryName = category.name;
    appointment.shortName = row.shortName;
    appointment.fullName = row.fullName;
    appointment.endTime = row.endTime;
    appointment.subject = row.subject;
    appointment.typeText = row.typeText;
    appointment.tentative = row.tentative;
    appointment.dayCount = row.dayCount;
    appointment.dateText = day.text();
    appointment.lastDate = row.lastDate;
    appointment.firstDate = row.firstDate;
    appointment.startTime = row.startTime;
    return appointment;
}

}  // namespace tambrell
