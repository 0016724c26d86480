/*
 * Declares the instrument tab as data: text, date and number boxes, and a list whose date and
 * number columns have their own sort types. frmMaster builds a shell::MasterTabPage from the
 * returned value. The one piece of behaviour carried along is the lambda that turns a life time
 * into its display text.
 */
#include "masterdata/ui/InstrumentTab.h"

#include "common/ValueText.h"
#include "masterdata/InstrumentTable.h"

namespace pelmora::masterdata::ui {

shell::MasterTabDeclaration instrumentTab()
{
    using shell::MasterBoxKind;
    using widgets::ListSortType;
    // Box and column sets differ on purpose of display: staff is listed but has no box, and the
    // specified box has no visible column and names spec as its list column instead. Life Time
    // sorts as Decimal because a text sort would put 10 before 9. Its format lambda captures
    // nothing, so it stays valid after this function returns.
    return {
        .table = instrumentTable(),
        .frameCaption = QStringLiteral("Instrument"),
        .boxes = {{.field = "code", .objectName = "txt_ins_code", .label = "Code", .maxLength = 10},
                  {.field = "name", .objectName = "txt_ins_name", .label = "Name", .maxLength = 200},
                  {.field = "specified",
                   .objectName = "txt_ins_spec",
                   .kind = MasterBoxKind::Lines,
                   .label = "Technical Data",
                   .listColumn = "spec"},
                  {.field = "entry_date",
                   .objectName = "msk_ins_date",
                   .kind = MasterBoxKind::Date,
                   .label = "Entry Date",
                   .clearsToToday = true},
                  {.field = "life_time",
                   .objectName = "txt_ins_time",
                   .kind = MasterBoxKind::Number,
                   .label = "Life Time",
                   .maxLength = 9,
                   .digits = 10,
                   .decimals = 2}},
        .columns = {{.field = "code", .header = " Code", .width = 80},
                    {.field = "name", .header = " Name", .width = 220},
                    {.field = "entry_date", .header = " Entry Date", .width = 90, .sort = ListSortType::Date},
                    {.field = "life_time",
                     .header = " Life Time",
                     .width = 70,
                     .sort = ListSortType::Decimal,
                     .format = [](const QVariant& value) { return common::FormatTrimZeros(value.toString()); }},
                    {.field = "staff", .header = " Staff", .width = 160}},
        .names = {.list = "dginstrument",
                  .count = "lbl_ins_count",
                  .newButton = "cmd_ins_new",
                  .search = "cmd_ins_search",
                  .save = "cmd_ins_save",
                  .remove = "cmd_ins_delete",
                  .report = "Command4"},
        .listing = shell::MasterListing{.reportName = "Master\\instrument.rpt"},
        .rules = {.newKeepsDelete = true},
    };
}

} // namespace pelmora::masterdata::ui
