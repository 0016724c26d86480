/*
 * Describes the holiday panel: two boxes, a list of four columns, the button names and the
 * behaviour rules. The stored date feeds two of the columns, once through screenDate as a date and
 * once through weekDay as a day name, so both follow from one value.
 */
#include "config/ui/ConfigTabs.h"

#include "common/DateTexts.h"
#include "config/ConfigTables.h"
#include "db/Query.h"

#include <QLocale>

namespace pelmora::config::ui {

namespace {

// The name of the holiday's day of the week ("Monday").
QString weekDay(const QVariant& stored)
{
    const QDate date = db::Query::toDate(stored);
    // QDate counts days from 1 for Monday to 7 for Sunday, as dayName expects: 1 January 2024 has
    // day 1 and gives "Monday". The fixed English locale keeps the name independent of the system
    // language, and an invalid date gives an empty text.
    return date.isValid() ? QLocale(QLocale::English).dayName(date.dayOfWeek()) : QString();
}

QString screenDate(const QVariant& stored)
{
    return common::ScreenDate(db::Query::toDate(stored));
}

} // namespace

shell::MasterTabDeclaration holidayTab()
{
    using shell::MasterBoxKind;
    using widgets::ListSortType;
    // Only the Date column declares a date sort. The Week Day column reads the same field but sets
    // no sort type of its own.
    return {
        .table = holidayTable(),
        .frameCaption = QStringLiteral("Holiday"),
        .boxes =
            {{.field = "holiday", .objectName = "msk_holiday_date", .kind = MasterBoxKind::Date, .label = "Date"},
             {.field = "holiday_desc", .objectName = "txt_holiday_desc", .label = "Description", .maxLength = 256}},
        .columns = {{.field = "no", .header = "No.", .width = 40, .sort = ListSortType::LongNumber},
                    {.field = "holiday",
                     .header = "       Date",
                     .width = 90,
                     .sort = ListSortType::Date,
                     .format = screenDate},
                    {.field = "holiday", .header = "    Week Day", .width = 90, .format = weekDay},
                    {.field = "holiday_desc", .header = "          Description", .width = 240}},
        .names = {.list = "dgHoliday",
                  .newButton = "cmd_holiday_new",
                  .search = "cmd_holiday_search",
                  .save = "cmd_holiday_save",
                  .remove = "cmd_holiday_del"},
        .rules = {.enterInListGoesToFirst = false, .deleteRefillsWhole = true, .clearDisablesDelete = true},
    };
}

} // namespace pelmora::config::ui
