#pragma once

#include "reporting/ReportTemplate.h"

#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::reporting {

// Reads a template file's text. It opens with the declaration block
//
//     <!--report
//     source: unit                      (a table or view; or "source: query NAME" with a query section)
//     param: from date                  (bound into the query as :from)
//     field: head text "UNIT LISTING"   (formula field: name, type, default, display pattern)
//     format: price number "#,##0.00"   (column display: text trim lines number date datetime flag)
//     sort: code, name desc
//     group: customer_name page-break   (up to three, outermost first)
//     total: amount sum price "#,##0.00"  (count distinct sum avg; column "*" for a plain count)
//     page: A4 landscape                (A4, A5, Letter or WIDTHxHEIGHT in mm; portrait or landscape)
//     margins: 15 15 15 15              (left top right bottom, mm; they leave room on the page)
//     labels: 3 8 64 33.9 2.5 0         (columns rows width height gaps, mm; 1 to 1000 columns and rows)
//     watermark: draft                  (formula field: 'Y'/true gives "DRAFT", other text is shown)
//     export: sample_no                 (the column whose value in the first record names an exported PDF)
//     font: 9 "DejaVu Sans" Garuda
//     table: <table width="100%" cellspacing="0" cellpadding="2">
//     subreport: lines "Sub\lines.rpt" link sample_no=sample_no   (or: inherit)
//     partial: header Certificate/header.html   (a file of the report folder; bands say {{> header}})
//     -->
//
// followed by sections, each opened by a marker: <!--page-header-->, <!--page-footer-->,
// <!--report-header-->, <!--table-header-->, <!--group-header N-->, <!--row-->,
// <!--group-footer N-->, <!--report-footer-->, <!--query-->.
class TemplateParser {
public:
    explicit TemplateParser(QString reportName) : m_reportName(std::move(reportName)) {}

    ReportTemplate parse(const QString& text, const QString& folder,
                         const ReportTemplate::PartialReader& readPartial = {});

    // Splits a declaration's value into words; "double quoted" words may hold blanks.
    static QStringList words(const QString& text);
    // True for a plain SQL identifier (letters, digits, underscore; not starting with a digit).
    static bool isIdentifier(const QString& text);

private:
    [[noreturn]] void fail(const QString& problem) const;
    void declare(ReportTemplate& t, const QString& key, const QString& value);
    ValueDeclaration valueDeclaration(const QStringList& w, const QString& key) const;
    QString identifier(const QString& text, const QString& what) const;
    void readSections(ReportTemplate& t, const QString& body);
    void insertPartials(ReportTemplate& t, const ReportTemplate::PartialReader& readPartial) const;
    void applyMargins(ReportTemplate& t) const;
    void check(const ReportTemplate& t) const;

    QString m_reportName;
    std::optional<QMarginsF> m_margins;
};

} // namespace pelmora::reporting
