/*
 * Declares the matrix tab: its boxes, its list, a report with a status filter, and the rules in
 * which it departs from the page's defaults. frmMaster turns the returned value into a
 * shell::MasterTabPage. The declaration also carries a callback that derives the list's next
 * filter from the values just saved.
 */
#include "masterdata/ui/MatrixTab.h"

#include "masterdata/MatrixTable.h"

namespace pelmora::masterdata::ui {

shell::MasterTabDeclaration matrixTab()
{
    using shell::MasterBoxKind;
    // The listing finds its status box by object name, so cbo_mtx_status must read the same in
    // both places. Its status field is qualified with the table name, unlike the plain status used
    // by the box and the refill.
    return {
        .table = matrixTable(),
        .frameCaption = QStringLiteral("Matrix Information"),
        .boxes = {{.field = "code", .objectName = "txt_mtx_code", .label = "Code", .maxLength = 10},
                  {.field = "name", .objectName = "txt_mtx_name", .label = "Name", .maxLength = 50},
                  {.field = "description",
                   .objectName = "txt_mtx_des",
                   .kind = MasterBoxKind::Lines,
                   .label = "Description",
                   .maxLength = 500},
                  {.field = "remark",
                   .objectName = "txt_mtx_remarks",
                   .kind = MasterBoxKind::Lines,
                   .label = "Remark",
                   .maxLength = 500},
                  {.field = "status",
                   .objectName = "cbo_mtx_status",
                   .kind = MasterBoxKind::Status,
                   .label = "Status",
                   .reportMark = true,
                   .keys = false}},
        .columns = {{.field = "code", .header = "Code", .width = 80},
                    {.field = "name", .header = "Name", .width = 220},
                    {.field = "description", .header = "Description", .width = 300}},
        .names = {.list = "dgmtx",
                  .count = "lbl_mtx_count",
                  .newButton = "cmd_mtx_new",
                  .search = "cmd_mtx_search",
                  .save = "cmd_mtx_save",
                  .remove = "cmd_mtx_delete",
                  .report = "cmd_mtx_print"},
        .listing = shell::MasterListing{.reportName = "Master\\matrix.rpt",
                                        .statusBox = "cbo_mtx_status",
                                        .statusField = "matrix.status"},
        .rules = {.saveTurnsRowChangeOn = true, .backToFirstFromSave = true, .enterInListGoesToFirst = false},
        // After SAVE the list shows the matrices of the status just saved.
        .refillAfterSave =
            [](const workflow::MasterValues& saved) {
                // The filter holds the status alone, so the other saved values don't narrow the
                // list: saving a matrix with status A yields just status = A.
                return workflow::MasterValues{{"status", saved.value("status")}};
            },
    };
}

} // namespace pelmora::masterdata::ui
