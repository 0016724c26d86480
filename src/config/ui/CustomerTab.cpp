/*
 * Describes the customer panel as data: the table it edits, its boxes, list columns, button names
 * and behaviour switches, returned together in one declaration. The declaration also carries
 * customerListingOf, which builds the panel's report from the texts the boxes show when it is
 * called. Box and builder are linked by object name alone, so a renamed box has to be renamed in
 * both places. No state is held here.
 */
#include "config/ui/ConfigTabs.h"

#include "config/ConfigTables.h"
#include "config/CustomerListing.h"
#include "shell/MasterBoxes.h"

namespace pelmora::config::ui {

namespace {

// Passes display texts, not stored values, to the listing: discount, comparison and status all
// travel as strings. Fax, mobile, e-mail, web, post code and currency are left out, and their
// boxes carry no reportMark either. The comparison box is the exception, as it is read here
// without having that mark. A new report criterion therefore needs a line here as well as a box
// below.
reporting::BatchDocument customerListingOf(const shell::MasterBoxes& boxes, bool customerLoaded)
{
    // The box names are plain string literals, so a misspelt one still compiles. Capturing by
    // reference is enough because the lambda is used up before this function returns.
    const auto shown = [&](const char* box) { return boxes.shownText(QLatin1String(box)); };
    return customerListing({
        .code = shown("txt_cus_code"),
        .name = shown("txt_cus_name1"),
        .name2 = shown("txt_cus_name2"),
        .contact = shown("txt_cus_contact1"),
        .contact2 = shown("txt_cus_contact2"),
        .address = shown("txt_cus_add1"),
        .address2 = shown("txt_cus_add2"),
        .tel = shown("txt_cus_tel"),
        .discount = shown("txt_cus_discount"),
        .comparison = shown("cbo_cus_ops"),
        .status = shown("cbo_cus_active"),
        .customerLoaded = customerLoaded,
    });
}

} // namespace

// Each call builds a fresh declaration, so a caller may change its copy without touching another
// one. The fields code, name, address, tel and special_discount serve both a box and a list
// column; renaming one of them means changing both entries.
shell::MasterTabDeclaration customerTab()
{
    using shell::MasterBoxKind;
    using widgets::ListSortType;
    // Designated initializers must follow the order in which the struct declares its members. A
    // new setting goes at its member's place and not simply at the end.
    return {
        .table = customerTable(),
        .frameCaption = QStringLiteral("Customer Information"),
        .boxes =
            {{.field = "code",
              .objectName = "txt_cus_code",
              .label = "Customer Code",
              .maxLength = 10,
              .reportMark = true},
             {.field = "active",
              .objectName = "cbo_cus_active",
              .kind = MasterBoxKind::Status,
              .label = "Status",
              .reportMark = true},
             {.field = "name",
              .objectName = "txt_cus_name1",
              .kind = MasterBoxKind::Lines,
              .label = "Name",
              .reportMark = true,
              .growButton = "Command1"},
             {.field = "contact_name", .objectName = "txt_cus_contact1", .label = "Contact Name", .reportMark = true},
             {.field = "address",
              .objectName = "txt_cus_add1",
              .kind = MasterBoxKind::Lines,
              .label = "Address",
              .reportMark = true},
             {.field = "name2", .objectName = "txt_cus_name2", .label = "Name 2", .reportMark = true},
             {.field = "contact_name2",
              .objectName = "txt_cus_contact2",
              .label = "Contact Name 2",
              .reportMark = true},
             {.field = "address2",
              .objectName = "txt_cus_add2",
              .kind = MasterBoxKind::Lines,
              .label = "Address 2",
              .reportMark = true},
             {.field = "tel",
              .objectName = "txt_cus_tel",
              .label = "Telephone",
              .reportMark = true,
              .startsColumn = true},
             {.field = "fax", .objectName = "txt_cus_fax", .label = "Fax"},
             {.field = "mobile", .objectName = "txt_cus_mobile", .label = "Mobile"},
             {.field = "email", .objectName = "txt_cus_email", .label = "E-mail"},
             {.field = "web", .objectName = "txt_cus_web", .label = "Web"},
             {.field = "post_code", .objectName = "txt_cus_postcode", .label = "Post Code"},
             {.field = "special_discount",
              .objectName = "txt_cus_discount",
              .kind = MasterBoxKind::Number,
              .label = "Discount",
              .reportMark = true,
              .onlyDigits = true,
              .digits = 10,
              .decimals = 2,
              .cutDecimals = true},
             {.field = "discount_ops",
              .objectName = "cbo_cus_ops",
              .kind = MasterBoxKind::Comparison,
              .label = "Discount is"},
             {.field = "currency_id",
              .objectName = "db_cus_currency",
              .kind = MasterBoxKind::Choice,
              .label = "Currency",
              .listColumn = "currency"}},
        .columns = {{.field = "code", .header = "Code", .width = 54},
                    {.field = "name", .header = "Name1", .width = 208},
                    {.field = "address", .header = "Address1", .width = 241},
                    {.field = "tel", .header = "Telephone", .width = 87},
                    {.field = "special_discount",
                     .header = "Discount",
                     .width = 74,
                     .sort = ListSortType::Decimal,
                     .alignment = Qt::AlignRight | Qt::AlignVCenter,
                     .format =
                         [](const QVariant& discount) {
                             // Null and zero stay distinguishable: a null discount gives an empty
                             // cell, a stored 0 gives "0.00". Other values are rounded to two
                             // decimals, so 7.5 becomes "7.50". QString::number ignores the system
                             // locale, hence a decimal point and no thousands separator: 1234.5
                             // becomes "1234.50".
                             return discount.isNull() ? QString() : QString::number(discount.toDouble(), 'f', 2);
                         }}},
        .names = {.list = "dgcustomer",
                  .count = "lbl_counter",
                  .newButton = "cmd_cus_new",
                  .search = "cmd_cus_search",
                  .save = "cmd_cus_save",
                  .remove = "cmd_cus_delete",
                  .report = "cmd_jbi_rep"},
        .countText = QStringLiteral("Total : %1 Items"),
        .listing = shell::MasterListing{.build = customerListingOf},
        .rules = {.saveReloadsSearch = true, .clearDisablesDelete = true, .searchLeavesRow = true},
    };
}

} // namespace pelmora::config::ui
