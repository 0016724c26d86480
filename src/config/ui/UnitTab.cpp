/*
 * Describes the unit tab purely as data, its table, boxes, columns, button names and rules, from
 * which frmconfig builds a shell::MasterTabPage.
 */
#include "config/ui/ConfigTabs.h"

#include "config/ConfigTables.h"

namespace pelmora::config::ui {

shell::MasterTabDeclaration unitTab()
{
    using shell::MasterBoxKind;
    using widgets::ListSortType;
    // Designated initialisers must follow the order in which the members are declared, so entries
    // cannot be moved about freely. The fields code, name and remarks occur both as boxes and as
    // columns and have to be renamed in both; id and no are only listed. Those two sort as
    // numbers, which puts 10 after 9.
    return {
        .table = unitTable(),
        .frameCaption = QStringLiteral("Unit"),
        .boxes = {{.field = "code", .objectName = "txt_unit_code", .label = "Code", .maxLength = 10},
                  {.field = "name", .objectName = "txt_unit_name", .label = "Name", .maxLength = 50},
                  {.field = "remarks",
                   .objectName = "txt_unit_remark",
                   .kind = MasterBoxKind::Lines,
                   .label = "Remark",
                   .maxLength = 500}},
        .columns = {{.field = "id", .header = "ID", .width = 50, .sort = ListSortType::LongNumber},
                    {.field = "no", .header = " No", .width = 40, .sort = ListSortType::LongNumber},
                    {.field = "code", .header = "Code", .width = 80},
                    {.field = "name", .header = "Name", .width = 160},
                    {.field = "remarks", .header = "Remarks", .width = 220}},
        .names = {.list = "dgunit",
                  .newButton = "cmd_unit_new",
                  .search = "cmd_unit_search",
                  .save = "cmd_unit_save",
                  .remove = "cmd_unit_delete",
                  .report = "cmd_unit_report"},
        .listing = shell::MasterListing{.reportName = "Master\\unit.rpt"},
        .rules = {.rowChangeSetsSave = false, .backToFirstFromSave = true, .emptySearchClears = true},
    };
}

} // namespace pelmora::config::ui
