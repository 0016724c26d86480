/*
 * Declares a master tab for records with a code, a description, a type picked from two options and
 * a status. The returned value only describes the tab; frmMaster makes a shell::MasterTabPage from
 * it. Boxes and columns refer to fields by name, so a field renamed in the table has to be renamed
 * here too.
 */
#include "masterdata/ui/DocumentSubTypeTab.h"

#include "masterdata/DocumentSubTypeTable.h"

namespace pelmora::masterdata::ui {

shell::MasterTabDeclaration documentSubTypeTab()
{
    using shell::MasterBoxKind;
    // The status box is bound to status while the list column reads status_word, so the two names
    // are not interchangeable. Each option gives its texts in a fixed order, object name, caption
    // and short code, as in Option1, Normal, NM.
    return {
        .table = documentSubTypeTable(),
        .frameCaption = QStringLiteral("SDMS Types"),
        .boxes = {{.field = "sub_type_code",
                   .objectName = "txt_sdms_code",
                   .label = "Sub-Type Code",
                   .maxLength = 50,
                   .keys = false},
                  {.field = "sub_type_desc",
                   .objectName = "txt_sdms_desc",
                   .label = "Sub-Type Desc",
                   .maxLength = 50,
                   .keys = false},
                  {.field = "type",
                   .objectName = "fra_sdms_type",
                   .kind = MasterBoxKind::Options,
                   .label = "Document Type",
                   .keys = false,
                   .options = {{"Option1", "Normal", "NM"}, {"Option2", "QC", "QC"}}},
                  {.field = "status",
                   .objectName = "cbo_sdms_status",
                   .kind = MasterBoxKind::Status,
                   .label = "Status",
                   .keys = false}},
        .columns = {{.field = "type", .header = "Type", .width = 50},
                    {.field = "sub_type_code", .header = "Code", .width = 120},
                    {.field = "sub_type_desc", .header = "Description", .width = 240},
                    {.field = "status_word", .header = "Status", .width = 70}},
        .names = {.list = "dgSDMS",
                  .newButton = "cmd_sdms_new",
                  .search = "cmd_sdms_search",
                  .save = "cmd_sdms_save",
                  .remove = "cmd_sdms_delete",
                  .report = "Command5"},
        .listing = shell::MasterListing{.reportName = "Master\\Report_SDMS_Type_Master.rpt"},
        .rules = {.newKeepsDelete = true},
    };
}

} // namespace pelmora::masterdata::ui
