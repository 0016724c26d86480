/*
 * Describes the commodity tab as data: the input boxes, the list columns, the control names, the
 * printed listing and the behaviour after a save. The shell builds the tab from this and works on
 * the table that commodityTable() declares, so the field names must agree with that declaration.
 */
#include "masterdata/ui/CommodityTab.h"

#include "masterdata/CommodityTable.h"

namespace pelmora::masterdata::ui {

shell::MasterTabDeclaration commodityTab()
{
    using shell::MasterBoxKind;
    using widgets::ListSortType;
    // Boxes use the names of the saved fields, while list columns use the names that the list
    // query returns. Unit and reference need both: the box saves unit_id or ref_commodity_id, and
    // listColumn names the query column with the matching text, unit or commodity. Remarks and the
    // reference have a box but no list column. The id column sorts as a number, so 9 comes before
    // 10, which a text sort would reverse. The status box of the listing must repeat the object
    // name given to the active box.
    return {
        .table = commodityTable(),
        .frameCaption = QStringLiteral("Commodity Information"),
        .boxes = {{.field = "bkk_code", .objectName = "txt_com_bkkcode", .label = "BKK Code", .maxLength = 10},
                  {.field = "jp_code", .objectName = "txt_com_jpcode", .label = "JP Code", .maxLength = 50},
                  {.field = "name", .objectName = "txt_com_name", .label = "Name", .maxLength = 50},
                  {.field = "remarks",
                   .objectName = "txt_com_remarks",
                   .kind = MasterBoxKind::Lines,
                   .label = "Remark",
                   .maxLength = 500},
                  {.field = "active",
                   .objectName = "cbo_com_active",
                   .kind = MasterBoxKind::Status,
                   .label = "Status",
                   .reportMark = true,
                   .keys = false,
                   .typable = true},
                  {.field = "unit_id",
                   .objectName = "db_com_unit",
                   .kind = MasterBoxKind::Choice,
                   .label = "Unit",
                   .listColumn = "unit"},
                  {.field = "expiration_date",
                   .objectName = "msk_com_exp",
                   .kind = MasterBoxKind::Date,
                   .label = "Expire Date"},
                  {.field = "ref_commodity_id",
                   .objectName = "db_com_commodity",
                   .kind = MasterBoxKind::Choice,
                   .label = "Reference",
                   .listColumn = "commodity"}},
        .columns = {{.field = "id", .header = "id", .width = 50, .sort = ListSortType::LongNumber},
                    {.field = "bkk_code", .header = "BKK_Code", .width = 80},
                    {.field = "jp_code", .header = "JP_Code", .width = 80},
                    {.field = "name", .header = "Name", .width = 200},
                    {.field = "expiration_date", .header = "Expire Date", .width = 90, .sort = ListSortType::Date},
                    {.field = "active", .header = "Active", .width = 50},
                    {.field = "unit", .header = "UNIT", .width = 80}},
        .names = {.list = "dgcommodity",
                  .count = "lbl_com_count",
                  .newButton = "cmd_com_new",
                  .search = "cmd_com_search",
                  .save = "cmd_com_save",
                  .remove = "cmd_com_delete",
                  .report = "Command1"},
        .listing = shell::MasterListing{.reportName = "Master\\commodity.rpt",
                                        .statusBox = "cbo_com_active",
                                        .statusField = "commodity.active"},
        .rules = {.afterSave = shell::SaveFocus::Unchanged, .newSetsSave = true},
        // After SAVE the list shows the active commodities, whatever the last search was.
        .refillAfterSave =
            [](const workflow::MasterValues&) {
                // The saved values are ignored, so a commodity just saved with status N is missing
                // from the refilled list. The key must be a search field of commodityTable(),
                // where active is compared for equality.
                return workflow::MasterValues{{"active", QStringLiteral("A")}};
            },
    };
}

} // namespace pelmora::masterdata::ui
