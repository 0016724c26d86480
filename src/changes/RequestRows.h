#pragma once

#include "changes/ChangeLine.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace pelmora::changes {

// Reads a column of one listed row by its name (a NULL is an invalid QVariant).
using RowFields = std::function<QVariant(const QString& field)>;

// One result request as a list of RequestLists shows it: the request, its line, the values
// before and after, the notes and the status codes. Limits are number texts without trailing zeros.
struct ResultRequestRow {
    qint64 requestId = 0;
    ChangeLineRef line;
    QString sampleNo; // the sample ID alone
    QString itemName;
    QString newResult, newUnit, newLod, newLoq;
    std::optional<QDate> newCommenceDate;
    QString oldResult, oldUnit, oldLod, oldLoq;
    std::optional<QDate> oldCommenceDate;
    std::optional<QDate> lineCommenceDate; // the line's commenced date as listed
    std::optional<QDate> lineResultDate;
    QString lineRemarks;
    QString uValue;
    QString staffNote;
    QString agmNote;
    QString newStatus; // the request's state code as listed
    QString oldStatus; // the line's status when the request was made

    static std::optional<ResultRequestRow> read(const RowFields& fields); // nothing without a request or line id
};

// One method request as listed.
struct MethodRequestRow {
    qint64 requestId = 0;
    ChangeLineRef line;
    QString sampleNo;
    QString itemName;
    std::optional<qint64> newMethodId;
    std::optional<qint64> oldMethodId;
    QString lmStatus;
    QString newStatus; // empty while NULL
    QString oldStatus;
    QString staffNote;
    QString agmNote;

    static std::optional<MethodRequestRow> read(const RowFields& fields);
};

} // namespace pelmora::changes
