/*
 * Answers questions about a parsed template: which declaration has a given name, and whether a
 * column can affect the print. The lookups share one linear search and return pointers into the
 * template's own lists, which hold only while the template lives and those lists stay unchanged.
 * Parsing itself is left to TemplateParser.
 */
#include "reporting/ReportTemplate.h"

#include "reporting/TemplateParser.h"

#include <QRegularExpression>
#include <algorithm>

namespace pelmora::reporting {

namespace {

// Key is a pointer to the member compared, so one search serves each declaration type. The first
// match wins when names repeat.
template <typename T, typename Key>
const T* findBy(const QList<T>& list, const QString& value, Key key)
{
    for (const T& item : list) {
        if (item.*key == value)
            return &item;
    }
    return nullptr;
}

} // namespace

const ValueDeclaration* ReportTemplate::field(const QString& name) const
{
    return findBy(fields, name, &ValueDeclaration::name);
}

const ValueDeclaration* ReportTemplate::parameter(const QString& name) const
{
    return findBy(parameters, name, &ValueDeclaration::name);
}

const SubreportDeclaration* ReportTemplate::subreport(const QString& name) const
{
    return findBy(subreports, name, &SubreportDeclaration::name);
}

const ColumnFormat* ReportTemplate::format(const QString& column) const
{
    // Only the name asked for is lowered, so an entry is found only if its column is stored in
    // lower case.
    return findBy(formats, column.toLower(), &ColumnFormat::column);
}

bool ReportTemplate::mayPrint(const QString& column) const
{
    QStringList texts{bands.pageHeader, bands.pageFooter,   bands.reportHeader, bands.tableHeader,
                      bands.row,        bands.reportFooter, watermarkField,     exportField};
    for (int level = 0; level < kMaxGroups; ++level)
        texts << bands.groupHeader[level] << bands.groupFooter[level];
    for (const TotalDeclaration& total : totals)
        texts << total.column;
    for (const SubreportDeclaration& subreport : subreports)
        texts << subreport.parentField;
    // An underscore counts as part of a word: "id" is found in "{{ID}}" but not in "staff_id".
    // Escaping makes special characters in the column name match literally.
    const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(column)),
                                  QRegularExpression::CaseInsensitiveOption);
    return std::any_of(texts.cbegin(), texts.cend(), [&](const QString& text) { return text.contains(word); });
}

ReportTemplate ReportTemplate::parse(const QString& name, const QString& text, const QString& folder,
                                     const PartialReader& readPartial)
{
    return TemplateParser(name).parse(text, folder, readPartial);
}

} // namespace pelmora::reporting
