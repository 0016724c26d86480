/*
 * Declares the currency tab over currencyTable(): boxes, list columns, button names and rules. The
 * row lock ties in by id and restricts two particular currencies through the object names of the
 * boxes.
 */
#include "config/ui/ConfigTabs.h"

#include "config/ConfigTables.h"

namespace pelmora::config::ui {

namespace {

// The fixed currency is read only; the rate-only one keeps its code and name and takes the focus
// in its rate box.
std::optional<shell::MasterRowLock> fixedCurrencyLock(qint64 id)
{
    // The names must match the objectName entries in currencyTab, as they are plain text that the
    // compiler cannot check. Country and status are not locked here, but save is off for the whole
    // row.
    if (id == kFixedCurrencyId)
        return shell::MasterRowLock{
            .lockedBoxes = {"txt_cur_code", "txt_cur_name", "txt_cur_ex_rate"}, .save = false, .remove = false};
    // The rate box is left out of the locked ones because the focus goes there. Deleting is off,
    // and save is not switched off here.
    if (id == kRateOnlyCurrencyId)
        return shell::MasterRowLock{
            .lockedBoxes = {"txt_cur_code", "txt_cur_name"}, .remove = false, .focusBox = "txt_cur_ex_rate"};
    // Any other id carries no lock.
    return std::nullopt;
}

} // namespace

shell::MasterTabDeclaration currencyTab()
{
    using shell::MasterBoxKind;
    using widgets::ListSortType;
    return {
        .table = currencyTable(),
        .frameCaption = QStringLiteral("Currency"),
        .boxes =
            {{.field = "code", .objectName = "txt_cur_code", .label = "Code", .maxLength = 10},
             {.field = "country", .objectName = "txt_cur_country", .label = "Country", .maxLength = 100},
             {.field = "name", .objectName = "txt_cur_name", .label = "Currency", .maxLength = 50},
             {.field = "ex_rate",
              .objectName = "txt_cur_ex_rate",
              .kind = MasterBoxKind::Number,
              .label = "Exchange Rate",
              .maxLength = 10,
              .onlyDigits = true,
              .digits = 10,
              .decimals = 2,
              .cutDecimals = true},
             {.field = "active", .objectName = "cbo_cur_active", .kind = MasterBoxKind::Status, .label = "Status"}},
        .columns = {{.field = "id", .header = "ID", .width = 50, .sort = ListSortType::LongNumber},
                    {.field = "no", .header = " No", .width = 40, .sort = ListSortType::LongNumber},
                    {.field = "code", .header = "Code", .width = 70},
                    {.field = "country", .header = "Country", .width = 140},
                    {.field = "name", .header = "Name", .width = 160},
                    {.field = "ex_rate",
                     .header = "Exchange Rate",
                     .width = 100,
                     .sort = ListSortType::Decimal,
                     .alignment = Qt::AlignRight | Qt::AlignVCenter,
                     .format =
                         [](const QVariant& rate) {
                             // A missing rate stays blank instead of showing as 0.00, which a
                             // stored zero does show. The fixed format gives two decimals and no
                             // exponent: 35.5 becomes 35.50. It affects the display, while the box
                             // has its own digit settings above.
                             return rate.isNull() ? QString() : QString::number(rate.toDouble(), 'f', 2);
                         }},
                    {.field = "active_word", .header = "Active", .width = 60}},
        .names = {.list = "dgcurrency",
                  .newButton = "cmd_cur_new",
                  .search = "cmd_cur_search",
                  .save = "cmd_cur_save",
                  .remove = "cmd_cur_delete"},
        .rules = {.backToFirstFromSave = true, .emptySearchClears = true},
        .rowLock = fixedCurrencyLock,
    };
}

} // namespace pelmora::config::ui
