#pragma once

#include "reporting/ReportBatch.h"
#include "reporting/ReportFigures.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::commerce {

// A sample matrix as the price-list print lists it: name + " " + code, with its id.
struct MatrixEntry {
    qint64 id = 0;
    QString text;
    bool operator==(const MatrixEntry&) const = default;
};

// The count labels of the two matrix lists.
QString MatrixListCountText(qsizetype entries);                         // " Total : 3 Matrixs ", " Total : 0 Matrix "
QString MatrixSelectedCountText(qsizetype entries, bool trailingBlank); // "Total : 2 Matrixs" (a blank after "<<")

// The effective date as the price lists print it: "January 05, 2016"; empty for none.
QString EffectiveDateText(const std::optional<QDate>& date);

// What the print tab reads and prints: the active matrices by code and name (LIKE patterns as
// typed, without regard to case) less those already selected, by name and code; and the two price
// lists of a template, headed with the effective date.
class PriceListPrint {
public:
    explicit PriceListPrint(db::Database& db);

    QList<MatrixEntry> activeMatrices(const QString& codePattern = {}, const QString& namePattern = {},
                                      const QList<qint64>& selectedIds = {});

    // The effective date as both lists print it (eff_date).
    reporting::FormulaValues effectiveDate();

    // The standard price list of the template.
    reporting::BatchDocument standardList(qint64 templateId);
    // The price list of the template for the selected matrices (by id, whatever their status now),
    // named in the heading in the order given; nothing when none of them exists any more.
    std::optional<reporting::BatchDocument> matrixList(qint64 templateId, const QList<qint64>& matrixIds);

private:
    db::Database& m_db;
};

// The price lists' fields for a print without the window: the effective date is read as the
// window reads it; the names of the matrices that the window chose for the matrix list
// ("conditions") are to be given.
QList<reporting::ReportFigures> PriceListReportFigures();

} // namespace pelmora::commerce
