/*
 * Describes a simple master tab as plain data: the table it edits, its input boxes, list columns,
 * control names and report. Nothing here runs a query or makes a widget; frmMaster passes the
 * returned declaration to a shell::MasterTabPage.
 */
#include "masterdata/ui/ContainerTab.h"

#include "masterdata/ContainerTable.h"

namespace pelmora::masterdata::ui {

shell::MasterTabDeclaration containerTab()
{
    using shell::MasterBoxKind;
    // Designated initializers must follow the order in which the struct declares its members, so a
    // new entry goes in at its struct's place, not simply at the end.
    return {
        .table = containerTable(),
        .frameCaption = QStringLiteral("Container Information"),
        .boxes =
            {{.field = "code", .objectName = "txt_con_code", .label = "Code", .maxLength = 10},
             {.field = "container_type", .objectName = "txt_con_type", .label = "Container Type", .maxLength = 255},
             {.field = "remarks",
              .objectName = "txt_con_remark",
              .kind = MasterBoxKind::Lines,
              .label = "Remark",
              .maxLength = 500}},
        .columns = {{.field = "code", .header = "Code", .width = 80},
                    {.field = "container_type", .header = "Container Type", .width = 240},
                    {.field = "remarks", .header = "REMARKS", .width = 240}},
        .names = {.list = "dgcontainer",
                  .newButton = "cmd_con_new",
                  .search = "cmd_con_search",
                  .save = "cmd_con_save",
                  .remove = "cmd_con_delete",
                  .report = "Command3"},
        .listing = shell::MasterListing{.reportName = "Master\\container.rpt"},
    };
}

} // namespace pelmora::masterdata::ui
