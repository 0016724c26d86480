#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>

namespace pelmora::db {
class Database;
}

namespace pelmora::reporting {

class ReportDocument;

using FormulaValues = QList<std::pair<QString, QVariant>>;

// The formula fields of a report that the windows fill from the database when they print it (a
// quotation's money and notes, a summary's counts, the signatories of an analysis report), kept
// by report so that a print without a window fills them with the windows' own code, or says which
// of them it cannot fill.
struct ReportFigures {
    // The report as the screens name it ("RepQuotation.rpt").
    QString reportName;
    // The fields for the report opened with its selection. Throws ReportError when the selection
    // does not give them (a quotation's money is that of one quotation). Empty when none can be
    // read from the selection.
    std::function<FormulaValues(db::Database& db, const ReportDocument& document)> compute;
    // The fields that a window takes from its own state (a period chosen, the count of a list) and
    // no selection gives: a print without the window needs them given.
    QStringList givenOnly;

    // True when name names this report: blanks around it and the case of ".rpt" do not count.
    bool isFor(const QString& name) const;
};

// The one value of a field over the records that the report selects, for figures that belong to
// one subject (a quotation's number, the currency of the fees). Throws ReportError when no record
// is selected, or when the records hold more than one value ("more than one <subject>").
QString OneSelectedValue(const ReportDocument& document, const QString& field, const QString& subject);

// The entry of the report named, or nullptr.
const ReportFigures* FindReportFigures(const QList<ReportFigures>& all, const QString& reportName);

} // namespace pelmora::reporting
