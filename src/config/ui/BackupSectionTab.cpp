/*
 * Declares the tab that assigns further sections to section managers, joining backupSectionTable()
 * to two choice boxes, a list and its buttons.
 */
#include "config/ui/StaffTabs.h"

namespace pelmora::config::ui {

shell::MasterTabDeclaration backupSectionTab()
{
    using shell::MasterBoxKind;
    // Each box stands for an id column, while listColumn names the text shown for it in the list.
    // Those names recur in the columns below, so renaming sm_name or bk_section must be done in
    // both places and in the table's list.
    return {
        .table = backupSectionTable(),
        .frameCaption = QStringLiteral("Backup Section Assign"),
        .boxes = {{.field = "sm_id",
                   .objectName = "db_bk_sm",
                   .kind = MasterBoxKind::Choice,
                   .label = "Section Manager :",
                   .listColumn = "sm_name"},
                  {.field = "section_id",
                   .objectName = "db_bk_section",
                   .kind = MasterBoxKind::Choice,
                   .label = "Section :",
                   .listColumn = "bk_section"}},
        .columns = {{.field = "sm_name", .header = "Section Manager", .width = 200},
                    {.field = "bk_section", .header = "Backup Section", .width = 200}},
        .names = {.list = "dg_BK_Section",
                  .newButton = "cmd_bk_new",
                  .search = "cmd_bk_search",
                  .save = "cmd_bk_save",
                  .remove = "cmd_bk_del"},
        .rules = {.deleteRefillsWhole = true, .clearDisablesDelete = true},
    };
}

} // namespace pelmora::config::ui
