#pragma once

#include "reporting/BandRenderer.h"
#include "reporting/Condition.h"
#include "reporting/FormulaFields.h"
#include "reporting/Paginator.h"
#include "reporting/RecordSource.h"
#include "reporting/RenderedReport.h"
#include "reporting/ReportTemplate.h"

#include <QHash>
#include <functional>
#include <map>
#include <memory>

namespace pelmora::db {
class Database;
}

namespace pelmora::reporting {

class ReportImages;

// An opened report: its template, its record source on the program's connection, the selection,
// formula fields and parameters set by the caller, and its subreports. render() reads the
// records (one query, plus one per linked subreport run) and lays out the pages. The records and
// the pages made are kept in spools as the layout goes (see FetchedRows, PageStore): what a
// report holds in memory does not grow with its length.
class ReportDocument {
public:
    // Checks every tag, column and declaration against the source; throws ReportError.
    ReportDocument(db::Database& db, ReportTemplate report);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    // The report as it stands (selection, formula fields, parameters, subreports) on another
    // connection, to be laid out there; no statement runs.
    std::unique_ptr<ReportDocument> copyOn(db::Database& connection) const;

    const QString& name() const { return m_template.name; }
    const ReportTemplate& reportTemplate() const { return m_template; }
    const RecordSource& source() const { return *m_source; }

    void setSelection(const Condition& selection) { m_selection = selection; }
    const Condition& selection() const { return m_selection; }
    // The record selection in the old formula style (also the {{criteria}} of the bands).
    QString selectionFormula() const { return m_selection.formulaText(); }

    // Formula fields by name; throws ReportError for an unknown name or a value of the wrong type.
    void setFormula(const QString& name, const QVariant& value) { m_formulas.set(name, value); }
    const FormulaFields& formulas() const { return m_formulas; }
    // The distinct values of a field over the records that the report selects, in their order, at
    // most limit of them; throws ReportError.
    QVariantList distinctValues(const QString& field, int limit) const
    {
        return m_source->distinctValues(field, m_selection, m_parameters, limit);
    }
    // Formula fields read by the layout itself (see LateFormulas); throws ReportError for a name
    // that is not declared.
    void setLateFormulas(LateFormulas late);
    // A parameter of a query source; throws ReportError for an unknown name or a wrong value.
    void setParameter(const QString& name, const QVariant& value);
    // Where the first label goes on the first sheet (1 = top left); label reports only.
    void setFirstLabelPosition(int position) { m_firstLabel = position; }

    // A subreport by its declared name; throws ReportError when there is none.
    ReportDocument& subreport(const QString& name);
    // Used by the application when the subreport's template has been opened.
    void attachSubreport(const QString& name, std::unique_ptr<ReportDocument> child);

    // Told how far a layout got: records laid out, of all the records (0 while they are still being
    // read), and once more before the report footer; returning false stops it.
    using LayoutProgress = std::function<bool(qint64 done, qint64 total)>;
    // Given as the layout begins: the report whose pages follow as they are made, for showing
    // them meanwhile on another thread (its pageCount() grows; the pages show their total once the
    // layout has ended). The report that render() returns shares these pages.
    using PagesBegun = std::function<void(const RenderedReport& growing)>;

    // Lays the report out. Throws ReportError (nothing half-made is returned), or ReportCanceled
    // when progress stopped it. The connection is used by the calling thread only, and not after
    // the layout.
    RenderedReport render(const LayoutProgress& progress = {}, const PagesBegun& begun = {});

private:
    // A copy of other on another connection, without its subreports (copyOn).
    ReportDocument(db::Database& db, const ReportDocument& other);
    [[noreturn]] void fail(const QString& problem) const;
    void checkTemplate() const;
    void checkColumn(const QString& column, const QString& use) const;
    // The late formula fields, read once per layout; early: only when a band before the report
    // footer shows one of them.
    void readLateFormulas(bool early);
    // Everything the document's rows read is read (before another statement on the connection).
    void readAllRows();
    BandData formulaData() const;
    BandData commonData() const;
    BandData rowData(const QVariantList& values, const BandData& common) const;
    BandData totalsData(const class GroupTotals& totals) const;
    QFont font() const;
    QString watermarkText() const;
    // Hands the body's blocks to sink in the order of the report, as they are laid out.
    using BlockSink = std::function<void(LayoutBlock block)>;
    void buildBody(BandRenderer& bands, ReportImages& images, const Condition& selection, const BlockSink& sink);
    RenderedReport renderLabels(const std::shared_ptr<ReportImages>& images, const QRectF& paintRect,
                                const PagesBegun& begun);

    db::Database& m_db;
    ReportTemplate m_template;
    std::unique_ptr<RecordSource> m_source;
    Condition m_selection;
    FormulaFields m_formulas;
    LateFormulas m_lateFormulas;
    bool m_lateFormulasRead = false;  // in the layout that runs
    FetchedRows* m_reading = nullptr; // the rows of the body being built
    QHash<QString, QVariant> m_parameters;
    QString m_exportName; // the export column's value in the first record of the last body built
    int m_firstLabel = 1;
    qint64 m_recordCount = 0;                   // records of the last body built
    const LayoutProgress* m_progress = nullptr; // while render() runs
    std::map<QString, std::unique_ptr<ReportDocument>> m_subreports;
};

} // namespace pelmora::reporting
