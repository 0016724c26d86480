/*
 * Describes the holiday master, whose rows are a date and a description, and adds one check for
 * the description. Both fields must be given, but only the date has to be unique. Saving and
 * deleting follow the record rights.
 */
#include "config/ConfigRights.h"
#include "config/ConfigTables.h"

namespace pelmora::config {

namespace {

// The description is stored as typed, blanks included, but blanks alone are no description.
std::optional<workflow::MasterRefusal> describedHoliday(db::Database&, const workflow::MasterValues& values,
                                                        std::optional<qint64>)
{
    // The field is read as typed, so its blanks arrive here and must be trimmed for the test
    // alone. A description of three blanks is refused, while " New Year " passes and keeps its
    // outer blanks.
    if (!values.text(QStringLiteral("holiday_desc")).trimmed().isEmpty())
        return std::nullopt;
    return workflow::MasterRefusal{QStringLiteral("holiday_desc"), workflow::MasterWarning::Information,
                                   QStringLiteral("Please key holiday description")};
}

} // namespace

workflow::MasterTable holidayTable()
{
    using workflow::MasterCheck;
    using workflow::MasterWarning;
    using workflow::TextRead;
    // The date checks run from coarse to fine: a date must be given, then be readable, and only
    // then is it compared with the stored ones.
    return {
        .table = QStringLiteral("holiday"),
        .listSql = QStringLiteral(
            "SELECT id, row_number() OVER (ORDER BY holiday) AS no, holiday, holiday_desc FROM holiday WHERE 1=1"),
        .listOrder = QStringLiteral(" ORDER BY holiday"),
        .search = {{"holiday_desc", db::Compare::Like, QStringLiteral("holiday_desc")}},
        .fields = {{QStringLiteral("holiday")}, {QStringLiteral("holiday_desc"), TextRead::AsTyped}},
        .checks = {MasterCheck::required(QStringLiteral("holiday"), QStringLiteral("Date"), MasterWarning::InvalidDate),
                   MasterCheck::readable(QStringLiteral("holiday"), MasterWarning::InvalidDate, QStringLiteral("Date")),
                   MasterCheck::unique(QStringLiteral("holiday"), QStringLiteral("Date")),
                   MasterCheck::custom(describedHoliday)},
        .stamps = {.savedBy = QStringLiteral("system_staff"), .savedAt = QStringLiteral("system_date")},
        .rights = recordRights(),
    };
}

} // namespace pelmora::config
