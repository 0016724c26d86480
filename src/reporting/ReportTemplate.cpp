#include "reporting/ReportTemplate.h"

#include "reporting/TemplateParser.h"

namespace pelmora::reporting {

namespace {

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
    return findBy(formats, column.toLower(), &ColumnFormat::column);
}

ReportTemplate ReportTemplate::parse(const QString& name, const QString& text, const QString& folder,
                                     const PartialReader& readPartial)
{
    return TemplateParser(name).parse(text, folder, readPartial);
}

} // namespace pelmora::reporting
