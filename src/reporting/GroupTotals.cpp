/*
 * Keeps a count, a sum and a set of texts for each declaration, in parallel lists under the
 * declaration's index. Rows come in through accumulate(), and value() works out a result on
 * request without changing anything.
 */
#include "reporting/GroupTotals.h"

namespace pelmora::reporting {

namespace {
// Stands in for a missing list, so that m_declarations is not null.
const QList<TotalDeclaration> kNoTotals;
}

GroupTotals::GroupTotals(const QList<TotalDeclaration>* declarations)
    : m_declarations(declarations ? declarations : &kNoTotals)
{
    reset();
}

void GroupTotals::reset()
{
    // The lists get their size here, so declarations added later need another reset() first.
    const int n = int(m_declarations->size());
    m_rows = 0;
    m_counts = QList<qint64>(n, 0);
    m_sums = QList<double>(n, 0.0);
    m_distinct = QList<QSet<QString>>(n);
}

void GroupTotals::accumulate(int index, const QVariant& value)
{
    if (value.isNull())
        return; // counts, sums and averages are over the values that are there
    ++m_counts[index];
    switch (m_declarations->at(index).function) {
    case TotalFunction::DistinctCount:
        // Values are told apart by their text.
        m_distinct[index].insert(value.toString());
        break;
    case TotalFunction::Sum:
    case TotalFunction::Average:
        m_sums[index] += value.toDouble();
        break;
    case TotalFunction::Count:
        break;
    }
}

QVariant GroupTotals::value(int index) const
{
    const TotalDeclaration& d = m_declarations->at(index);
    switch (d.function) {
    case TotalFunction::Count:
        return d.column == QLatin1String("*") ? m_rows : m_counts[index];
    case TotalFunction::DistinctCount:
        return qint64(m_distinct[index].size());
    case TotalFunction::Sum:
        return m_sums[index];
    case TotalFunction::Average:
        // Values 4, null and 8 give 12 / 2 = 6.
        return m_counts[index] == 0 ? QVariant() : QVariant(m_sums[index] / double(m_counts[index]));
    }
    return {};
}

} // namespace pelmora::reporting
