#pragma once

#include "reporting/ReportTemplate.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

namespace pelmora::reporting {

// The declared totals of one group (or of the whole report), accumulated row by row.
class GroupTotals {
public:
    explicit GroupTotals(const QList<TotalDeclaration>* declarations = nullptr);

    // Adds one row; value(column) gives the row's value of a column.
    template <typename ValueOf>
    void add(ValueOf value)
    {
        ++m_rows;
        for (int i = 0; i < m_declarations->size(); ++i) {
            const TotalDeclaration& d = m_declarations->at(i);
            if (d.column == QLatin1String("*"))
                continue;
            accumulate(i, value(d.column));
        }
    }
    void reset();

    qint64 rowCount() const { return m_rows; }
    // The total's value: count and distinct count as integers, sum and average as doubles
    // (average of no values: null).
    QVariant value(int index) const;

private:
    void accumulate(int index, const QVariant& value);

    const QList<TotalDeclaration>* m_declarations;
    qint64 m_rows = 0;
    QList<qint64> m_counts;
    QList<double> m_sums;
    QList<QSet<QString>> m_distinct;
};

} // namespace pelmora::reporting
