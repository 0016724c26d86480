/*
 * Declares the sample-type tab, including a box that links a sample type to a commodity. The
 * returned value describes the tab, and the page that frmMaster makes from it does the work. The
 * commodity choices are not part of the declaration: frmMaster supplies them after the page exists
 * and again when a commodity has been deleted.
 */
#include "masterdata/ui/SampleTypeTab.h"

#include "masterdata/SampleTypeTable.h"

namespace pelmora::masterdata::ui {

shell::MasterTabDeclaration sampleTypeTab()
{
    using shell::MasterBoxKind;
    using widgets::ListSortType;
    // frmMaster fills the commodity box by its object name, db_sam_commodity, so renaming it here
    // means changing the form as well. The box holds commodity_id and names commodity as its list
    // column, while the visible Commodity column shows com_name. The id column sorts as a number,
    // because as text 10 would come before 9.
    return {
        .table = sampleTypeTable(),
        .frameCaption = QStringLiteral("Sample Information"),
        .boxes = {{.field = "code", .objectName = "txt_sam_code", .label = "Code", .maxLength = 10},
                  {.field = "name", .objectName = "txt_sam_name", .label = "Name", .maxLength = 50},
                  {.field = "description",
                   .objectName = "txt_sam_des",
                   .kind = MasterBoxKind::Lines,
                   .label = "Description",
                   .maxLength = 500},
                  {.field = "remarks",
                   .objectName = "txt_sam_remarks",
                   .kind = MasterBoxKind::Lines,
                   .label = "Remark",
                   .maxLength = 500},
                  {.field = "active",
                   .objectName = "cbo_sam_active",
                   .kind = MasterBoxKind::Status,
                   .label = "Status",
                   .reportMark = true,
                   .keys = false},
                  {.field = "commodity_id",
                   .objectName = "db_sam_commodity",
                   .kind = MasterBoxKind::Choice,
                   .label = "Commodity Code",
                   .listColumn = "commodity"}},
        .columns = {{.field = "id", .header = "id", .width = 50, .sort = ListSortType::LongNumber},
                    {.field = "code", .header = "Code", .width = 80},
                    {.field = "name", .header = "Name", .width = 220},
                    {.field = "com_name", .header = "Commodity", .width = 160},
                    {.field = "active", .header = "Active", .width = 50}},
        .names = {.list = "dgsample",
                  .count = "lbl_sam_count",
                  .newButton = "cmd_sam_new",
                  .search = "cmd_sam_search",
                  .save = "cmd_sam_save",
                  .remove = "cmd_sam_delete",
                  .report = "Command2"},
        .listing = shell::MasterListing{.reportName = "Master\\sample.rpt",
                                        .statusBox = "cbo_sam_active",
                                        .statusField = "sample.active"},
        .rules = {.saveTurnsRowChangeOn = true, .backToFirstFromSave = true},
        // After SAVE the list shows the sample types of the status just saved.
        .refillAfterSave =
            [](const workflow::MasterValues& saved) {
                // Filters on the saved active value and nothing else, so after saving a sample
                // type with active = A the list is asked for every row with that value, not just
                // the saved one.
                return workflow::MasterValues{{"active", saved.value("active")}};
            },
    };
}

} // namespace pelmora::masterdata::ui
