#pragma once

#include "reporting/ValueType.h"

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace pelmora::reporting {

// A formula field or a parameter of the record source: a typed value set by name.
struct ValueDeclaration {
    QString name;
    ValueType type = ValueType::Text;
    QVariant defaultValue; // already of the declared type; null when none is given
    QString pattern;       // how the value is shown (number or date pattern); empty: the default
};

// How a source column is shown.
struct ColumnFormat {
    enum class Kind { Text, Trim, Lines, Number, Date, DateTime, Flag };
    QString column;
    Kind kind = Kind::Text;
    QString pattern;
};

struct SortKey {
    QString column;
    bool descending = false;
};

struct GroupDeclaration {
    QString column;
    bool pageBreakBefore = false;
};

enum class TotalFunction { Count, DistinctCount, Sum, Average };

struct TotalDeclaration {
    QString name;
    TotalFunction function = TotalFunction::Count;
    QString column; // "*" for a plain count
    QString pattern;
};

// A report inside the report with its own template and source. Linked: one run per parent row,
// with the child's field equal to the parent row's field. Inheriting: one run after the body,
// with the parent's selection and the subreport's own.
struct SubreportDeclaration {
    QString name;
    QString fileName;
    QString childField;
    QString parentField;
    bool inheritSelection = false;
    bool isLinked() const { return !childField.isEmpty(); }
};

// Band text kept in a file of the report folder and written into the bands where they say
// {{> name}}, so that several templates share it.
struct PartialDeclaration {
    QString name;
    QString fileName; // in the report folder; "\" or "/" between folders
};

// N-up label stock; sizes in millimetres.
struct LabelStock {
    int columns = 1;
    int rows = 1;
    double width = 0;
    double height = 0;
    double horizontalGap = 0;
    double verticalGap = 0;
};

// The parts of a report, each an HTML fragment with Mustache tags. A band that begins with a
// paragraph or table styled "page-break-before: always" starts a new page; one that ends with
// "page-break-after: always" makes the next band start one. A band is never split across pages.
struct ReportBands {
    QString pageHeader;
    QString pageFooter;
    QString reportHeader;
    QString tableHeader;
    QString row;
    QString reportFooter;
    QString groupHeader[3];
    QString groupFooter[3];
};

// A parsed report template: the declaration block and the bands.
struct ReportTemplate {
    static constexpr int kMaxGroups = 3;

    QString name;   // the report's name as the screen gives it
    QString folder; // folder of the template file (fixed images are found there)

    bool sourceIsQuery = false;
    QString source;   // table or view name, or the alias of the query
    QString querySql; // the query of a query source, with :parameter names

    QList<ValueDeclaration> parameters;
    QList<ValueDeclaration> fields;
    QList<ColumnFormat> formats;
    QList<SortKey> sort;
    QList<GroupDeclaration> groups;
    QList<TotalDeclaration> totals;
    QList<SubreportDeclaration> subreports;
    QList<PartialDeclaration> partials;
    std::optional<LabelStock> labels;
    QPageLayout page{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                     QPageLayout::Millimeter};
    QString watermarkField;
    QString exportField; // the column whose value in the first record names an exported file
    QStringList fontFamilies{QStringLiteral("DejaVu Sans"), QStringLiteral("Garuda")};
    double fontPointSize = 9;
    QString tableOpenTag = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">");
    ReportBands bands;

    const ValueDeclaration* field(const QString& name) const;
    const ValueDeclaration* parameter(const QString& name) const;
    const SubreportDeclaration* subreport(const QString& name) const;
    const ColumnFormat* format(const QString& column) const;
    // Whether what the report prints can depend on the column's values: a band, a total, a
    // subreport's link, the watermark or the exported file's name names it (a whole word, in any
    // case; a word that only looks like it counts too).
    bool mayPrint(const QString& column) const;

    // The text of a partial's file; throws ReportError when it cannot be read.
    using PartialReader = std::function<QString(const QString& fileName)>;

    // Parses a template's text, with its partials written into the bands; throws ReportError
    // naming the report on any fault.
    static ReportTemplate parse(const QString& name, const QString& text, const QString& folder = {},
                                const PartialReader& readPartial = {});
};

} // namespace pelmora::reporting
