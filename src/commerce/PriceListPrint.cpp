/*
 * Prepares what the price-list print needs: the matrices to choose from, the count labels, and the
 * report documents for the standard and the matrix list. Both documents select by template id and
 * carry the effective date, which is read from the database each time one is built. The same date
 * reader serves PriceListReportFigures(), so a list printed without the window gets the same
 * heading date.
 */
#include "commerce/PriceListPrint.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/SqlConditions.h"
#include "workflow/PriceEffectiveDate.h"

#include <QHash>
#include <QLocale>

namespace pelmora::commerce {

namespace {

const QString kStandardList = QStringLiteral("pricelist_standard.rpt");
const QString kMatrixList = QStringLiteral("pricelist_matrix.rpt");

} // namespace

// Only zero has the other wording; a single matrix reads " Total : 1 Matrixs ".
QString MatrixListCountText(qsizetype entries)
{
    return entries == 0 ? QStringLiteral(" Total : 0 Matrix ") : QStringLiteral(" Total : %1 Matrixs ").arg(entries);
}

QString MatrixSelectedCountText(qsizetype entries, bool trailingBlank)
{
    return QStringLiteral("Total : %1 Matrixs").arg(entries) + (trailingBlank ? QStringLiteral(" ") : QString());
}

QString EffectiveDateText(const std::optional<QDate>& date)
{
    if (!date || !date->isValid())
        return {};
    // The locale is fixed, so the month name is English whatever the system's language.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(*date, QStringLiteral("MMMM dd, yyyy"));
}

PriceListPrint::PriceListPrint(db::Database& db) : m_db(db) {}

QList<MatrixEntry> PriceListPrint::activeMatrices(const QString& codePattern, const QString& namePattern,
                                                  const QList<qint64>& selectedIds)
{
    // A box of blanks adds no condition; otherwise the pattern is taken as typed.
    db::SqlConditions where(m_db);
    where.add(QStringLiteral("code"), db::Compare::Like, codePattern.trimmed().isEmpty() ? QString() : codePattern);
    where.add(QStringLiteral("name"), db::Compare::Like, namePattern.trimmed().isEmpty() ? QString() : namePattern);
    // With nothing selected the NOT IN part is left out, so the statement never holds an empty
    // list.
    const db::BoundIdList selected(m_db.dialect(), QStringLiteral("selected"), selectedIds);
    // The order is by the joined text, the same one that is shown, with the id settling equal
    // texts.
    db::Query q(
        m_db, QStringLiteral("SELECT id, name || ' ' || code AS entry FROM matrix WHERE status = 'A'") + where.andText()
                  + (selected.isEmpty() ? QString() : QStringLiteral(" AND id NOT IN ") + selected.placeholders())
                  + QStringLiteral(" ORDER BY name || ' ' || code, id"));
    where.bindTo(q);
    selected.bindTo(q);
    q.exec();
    QList<MatrixEntry> entries;
    while (q.next())
        entries.append({q.int64(0), q.text(1)});
    return entries;
}

reporting::FormulaValues PriceListPrint::effectiveDate()
{
    return {{QStringLiteral("eff_date"), EffectiveDateText(workflow::PriceEffectiveDate(m_db).read())}};
}

reporting::BatchDocument PriceListPrint::standardList(qint64 templateId)
{
    return {kStandardList,
            reporting::Selection::field(QStringLiteral("view_pricelist_report.template_id")).eq(templateId),
            effectiveDate(), false};
}

// Ids are checked against the table first, so the heading names the same matrices that the
// selection asks for.
std::optional<reporting::BatchDocument> PriceListPrint::matrixList(qint64 templateId, const QList<qint64>& matrixIds)
{
    const db::BoundIdList ids(m_db.dialect(), QStringLiteral("matrix"), matrixIds);
    // The rows come in no set order; the hash lets the loop below go by the caller's order
    // instead.
    db::Query q(m_db, QStringLiteral("SELECT id, name FROM matrix WHERE id IN ") + ids.placeholders());
    ids.bindTo(q);
    q.exec();
    QHash<qint64, QString> names;
    while (q.next())
        names.insert(q.int64(0), q.text(1));
    QVariantList found;
    QStringList conditions;
    QStringList quotedIds;
    // Ids no longer in the table and repeated ids are skipped. With {7, 3, 7, 9} and 9 deleted,
    // found holds 7 and 3, the names are joined in that order, and pm_matrix_id becomes "'7',
    // '3'".
    for (qint64 id : matrixIds) {
        if (!names.contains(id) || found.contains(id))
            continue;
        found.append(id);
        conditions.append(names.value(id));
        quotedIds.append(QStringLiteral("'%1'").arg(id));
    }
    // Nothing is left to select by, so the caller gets no document at all.
    if (found.isEmpty())
        return std::nullopt;
    reporting::FormulaValues formulas = effectiveDate();
    formulas.append({QStringLiteral("conditions"), conditions.join(QStringLiteral(", "))});
    formulas.append({QStringLiteral("pm_matrix_id"), quotedIds.join(QStringLiteral(", "))});
    // Both conditions must hold: the view's rows belong to this template and to one of the
    // matrices found.
    return reporting::BatchDocument{
        kMatrixList,
        reporting::Selection::field(QStringLiteral("view_pricelist_matrix_report.template_id")).eq(templateId)
            && reporting::Selection::field(QStringLiteral("view_pricelist_matrix_report.matrix_id")).in(found),
        formulas, false};
}

QList<reporting::ReportFigures> PriceListReportFigures()
{
    // Works on the database it is handed and ignores the document, as the date is the same for
    // both lists.
    const auto readDate = [](db::Database& db, const reporting::ReportDocument&) {
        return PriceListPrint(db).effectiveDate();
    };
    return {{kStandardList, readDate, {}}, {kMatrixList, readDate, {QStringLiteral("conditions")}}};
}

} // namespace pelmora::commerce
