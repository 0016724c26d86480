/*
 * Declares the master tab for methods as data and turns its boxes into a printed listing.
 * methodTab() returns one declaration with the table, the boxes, the list columns, the widget
 * names and the rules, and it holds no state. The shared shell code works from that declaration
 * and gets methodListingOf as the function that builds the listing. The two are tied by object
 * names: methodListingOf looks the boxes up by the same strings that methodTab() gives them.
 */
#include "catalogue/ui/MethodTab.h"

#include "catalogue/CatalogueListings.h"
#include "catalogue/MethodTable.h"
#include "shell/MasterBoxes.h"

namespace pelmora::catalogue::ui {

namespace {

// Takes what the boxes show at the moment of the call, so text that is typed but not saved goes
// into the listing too. The unnamed flag is there only to fit the signature of the listing's build
// function; it changes nothing here.
reporting::BatchDocument methodListingOf(const shell::MasterBoxes& boxes, bool)
{
    // The instrument goes into the listing twice, as shown text and as id. A null id must become
    // nullopt first, because toLongLong() turns a null QVariant into 0, which would look like a
    // chosen instrument with id 0.
    const QVariant instrumentId = boxes.chosenId(QStringLiteral("db_met_instrument"));
    return methodListing({
        .code = boxes.shownText(QStringLiteral("txt_met_code")),
        .name = boxes.shownText(QStringLiteral("txt_met_name")),
        .shortName = boxes.shownText(QStringLiteral("txt_met_short")),
        .denote = boxes.shownText(QStringLiteral("txt_met_denote")),
        .instrument = boxes.shownText(QStringLiteral("db_met_instrument")),
        .instrumentId = instrumentId.isNull() ? std::nullopt : std::optional<qint64>(instrumentId.toLongLong()),
        .detail = boxes.shownText(QStringLiteral("txt_met_detail")),
        .status = boxes.shownText(QStringLiteral("cbo_met_active")),
    });
}

} // namespace

// An object name changed here must be changed in methodListingOf as well, since strings are all
// that connects them. The instrument is stored as instrument_id but listed by name, so its box
// names the list column "instrument" on top of its field. Members left out keep their defaults,
// and designated initialisers must stay in the order in which the struct declares its members.
shell::MasterTabDeclaration methodTab()
{
    using shell::MasterBoxKind;
    using widgets::ListSortType;
    // The boxes of this tab keep the keys of their kind: no select-all, Enter is no Tab.
    return {
        .table = methodTable(),
        .frameCaption = QStringLiteral("Method Information"),
        .boxes = {{.field = "code",
                   .objectName = "txt_met_code",
                   .label = "Code",
                   .maxLength = 50,
                   .reportMark = true,
                   .keys = false},
                  {.field = "active",
                   .objectName = "cbo_met_active",
                   .kind = MasterBoxKind::Status,
                   .label = "Status",
                   .reportMark = true,
                   .keys = false},
                  {.field = "name",
                   .objectName = "txt_met_name",
                   .label = "Name",
                   .maxLength = 255,
                   .reportMark = true,
                   .keys = false},
                  {.field = "short_name",
                   .objectName = "txt_met_short",
                   .label = "Short Name",
                   .maxLength = 255,
                   .reportMark = true,
                   .keys = false},
                  {.field = "denote",
                   .objectName = "txt_met_denote",
                   .kind = MasterBoxKind::Lines,
                   .label = "Denote",
                   .maxLength = 500,
                   .reportMark = true,
                   .keys = false},
                  {.field = "instrument_id",
                   .objectName = "db_met_instrument",
                   .kind = MasterBoxKind::Choice,
                   .label = "Instrument",
                   .listColumn = "instrument",
                   .reportMark = true,
                   .keys = false,
                   .tip = false},
                  {.field = "detail",
                   .objectName = "txt_met_detail",
                   .kind = MasterBoxKind::Lines,
                   .label = "Detail",
                   .maxLength = 500,
                   .reportMark = true,
                   .keys = false}},
        .columns = {{.field = "id", .header = "id", .width = 50, .sort = ListSortType::LongNumber},
                    {.field = "code", .header = "Code", .width = 110},
                    {.field = "name", .header = "Name", .width = 260},
                    {.field = "short_name", .header = "Short Name", .width = 160},
                    {.field = "instrument", .header = "Instrument", .width = 160},
                    {.field = "active", .header = "Active", .width = 50}},
        .names = {.list = "dgmethod",
                  .count = "lbl_met_count",
                  .newButton = "cmd_met_new",
                  .search = "cmd_met_search",
                  .save = "cmd_met_save",
                  .remove = "cmd_met_delete",
                  .report = "cmd_met_report"},
        .listing = shell::MasterListing{.build = methodListingOf, .searchFirst = true},
        .rules = {.saveReloadsSearch = true, .enterInListGoesToFirst = false},
    };
}

} // namespace pelmora::catalogue::ui
