/*
 * Describes the method table as data for the generic master-table code: how it is listed and
 * searched, which fields are read, what is checked before a save and which tables keep a method
 * from being deleted. The only logic of its own is the check on blanks in the denote, passed in as
 * a custom check. The description is built anew on each call and returned by value, so a caller
 * can keep it without sharing state.
 */
#include "catalogue/MethodTable.h"

#include "catalogue/CatalogueRights.h"

namespace pelmora::catalogue {

namespace {

const QString kFiveBlanks = QStringLiteral("     ");

// The denote is printed as typed; a run of five blanks in it is refused.
std::optional<workflow::MasterRefusal> denoteWithoutBlankRuns(db::Database&, const workflow::MasterValues& values,
                                                              std::optional<qint64>)
{
    // Longer runs contain five blanks too and are refused. Four in a row pass, and so do five that
    // are spread between words.
    if (!values.text(QStringLiteral("denote")).contains(kFiveBlanks))
        return std::nullopt;
    return workflow::MasterRefusal{
        {}, workflow::MasterWarning::Message, QStringLiteral("You cannot enter spacebar 5 times")};
}

} // namespace

workflow::MasterTable methodTable()
{
    using workflow::MasterCheck;
    using workflow::MasterWarning;
    using workflow::TextRead;
    // The LEFT JOIN keeps methods without an instrument in the list; a search by instrument leaves
    // them out, as their i.name is null. That search compares the instrument's name, although its
    // key is instrument_id like the field's. The code is read in upper case, so "abc" is taken as
    // "ABC". t_method stands twice among the guards because a method can be named there in either
    // of two columns, new_method or old_method.
    return {
        .table = QStringLiteral("method"),
        .listSql = QStringLiteral(
            "SELECT m.id, m.code, m.name, m.short_name, m.detail, m.active, i.name AS instrument, m.denote"
            " FROM method m LEFT JOIN instrument i ON m.instrument_id = i.id WHERE 1=1"),
        .listOrder = QStringLiteral(" ORDER BY m.code"),
        .search = {{"m.code", db::Compare::Like, QStringLiteral("code")},
                   {"m.name", db::Compare::Like, QStringLiteral("name")},
                   {"m.short_name", db::Compare::Like, QStringLiteral("short_name")},
                   {"m.active", db::Compare::Equal, QStringLiteral("active")},
                   {"m.denote", db::Compare::Like, QStringLiteral("denote")},
                   {"i.name", db::Compare::Equal, QStringLiteral("instrument_id")}},
        .fields = {{QStringLiteral("code"), TextRead::UpperCase},
                   {QStringLiteral("name")},
                   {QStringLiteral("short_name")},
                   {QStringLiteral("detail")},
                   {QStringLiteral("active")},
                   {QStringLiteral("instrument_id")},
                   {QStringLiteral("denote")}},
        .checks = {MasterCheck::required(QStringLiteral("code"), QStringLiteral("code")),
                   MasterCheck::custom(denoteWithoutBlankRuns),
                   MasterCheck::unique(QStringLiteral("code"), QStringLiteral("Code")),
                   MasterCheck::required(QStringLiteral("name"), QStringLiteral("name")),
                   MasterCheck::required(QStringLiteral("short_name"), QStringLiteral("short name")),
                   MasterCheck::readable(QStringLiteral("instrument_id"), MasterWarning::Invalid,
                                         QStringLiteral("instrument")),
                   MasterCheck::required(QStringLiteral("active"), QStringLiteral("active"),
                                         MasterWarning::PleaseSelect)},
        .guards = {{QStringLiteral("group_item_maintance"), QStringLiteral("method_id")},
                   {QStringLiteral("item_maintance"), QStringLiteral("method_id")},
                   {QStringLiteral("sample_regis_group"), QStringLiteral("method_id")},
                   {QStringLiteral("sample_regis_detail"), QStringLiteral("method_id")},
                   {QStringLiteral("team_method"), QStringLiteral("method_id")},
                   {QStringLiteral("sdms"), QStringLiteral("method_id")},
                   {QStringLiteral("t_method"), QStringLiteral("new_method")},
                   {QStringLiteral("t_method"), QStringLiteral("old_method")}},
        .placeholder = workflow::MasterPlaceholder{QStringLiteral("code"), QStringLiteral("N/A")},
        .rights = catalogueRights(),
    };
}

} // namespace pelmora::catalogue
