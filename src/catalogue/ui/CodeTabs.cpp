/*
 * Declares two tabs of the same shape, a code and a name over one table, as data for the shell to
 * build. Both go through codeTab, so a change there reaches both; they differ only in table,
 * caption, control prefix, list name and report.
 */
#include "catalogue/ui/CodeTabs.h"

#include "catalogue/CodeTables.h"

namespace pelmora::catalogue::ui {

namespace {

// The controls of the tab are named after its prefix: txt_<prefix>_code, cmd_<prefix>_save, ...
shell::MasterTabDeclaration codeTab(workflow::MasterTable table, const QString& caption, const QString& prefix,
                                    const QString& list, const QString& reportName)
{
    // With the prefix "iresult", name("txt", "code") gives "txt_iresult_code" and name("cmd",
    // "delete") gives "cmd_iresult_delete". The three parts are filled in one pass, so the order
    // of the arguments is the order in the name.
    const auto name = [&](const char* kind, const char* what) {
        return QStringLiteral("%1_%2_%3").arg(QLatin1String(kind), prefix, QLatin1String(what));
    };
    // The field names "code" and "name" tie the boxes to the list columns of the same name, so
    // renaming one side means renaming the other. The id has a column but no box, and sorts as a
    // number rather than as text.
    return {
        .table = std::move(table),
        .frameCaption = caption,
        .boxes = {{.field = "code", .objectName = name("txt", "code"), .label = "Code", .maxLength = 10},
                  {.field = "name", .objectName = name("txt", "name"), .label = "Name", .maxLength = 50}},
        .columns = {{.field = "id", .header = "id", .width = 50, .sort = widgets::ListSortType::LongNumber},
                    {.field = "code", .header = "Code", .width = 100},
                    {.field = "name", .header = "Name", .width = 300}},
        .names = {.list = list,
                  .newButton = name("cmd", "new"),
                  .search = name("cmd", "search"),
                  .save = name("cmd", "save"),
                  .remove = name("cmd", "delete"),
                  .report = name("cmd", "report")},
        .listing = shell::MasterListing{.reportName = reportName},
        .rules = {.afterSave = shell::SaveFocus::List},
    };
}

} // namespace

shell::MasterTabDeclaration resultFormatTab()
{
    return codeTab(resultFormatTable(), QStringLiteral("Result Formats"), QStringLiteral("iresult"),
                   QStringLiteral("dgitemresult"), QStringLiteral("Master\\item_result.rpt"));
}

shell::MasterTabDeclaration itemCategoryTab()
{
    return codeTab(itemCategoryTable(), QStringLiteral("Category of Item"), QStringLiteral("itype"),
                   QStringLiteral("dgitemtype"), QStringLiteral("Master\\item_type.rpt"));
}

} // namespace pelmora::catalogue::ui
