#pragma once

#include "changes/ChangeRequestStore.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::changes {

// One row of the grid of approved lines as a send reads it: its line, the new values as typed
// (empty when not given) and the line's values as listed.
struct EditedRow {
    QString sampleNo;
    RequestLine line; // the line, its item and the status code the row showed
    QString newResult;
    QString newUnit;
    QString newLod;
    QString newLoq;
    QString newCommenceDate; // dd-mm-yyyy
    QString newMethod;       // a method entry as code --> name
    QString note;
    ResultValues old;
    std::optional<qint64> oldMethodId;
};

// What a send asks for, checked before anything is written.
struct SendPlan {
    int requestedRows = 0;
    bool missingNote = false;
    bool badLod = false;
    bool badLoq = false;
    bool badDate = false;
    bool unknownMethod = false;
    QList<ResultRequest> results;
    QList<MethodRequest> methods;
    QStringList resultSamples; // the sample ID of each result request, in order
    QStringList methodSamples;

    bool nothingAsked() const { return requestedRows == 0; }
    // The refusal of the send: "Note require", "LOD format is not correct", "LOQ format is not
    // correct" joined by ", "; empty when the send may go on.
    QString refusal() const;
};

// What a send wrote: the sample IDs of the requests written, and those not written with why.
struct SendReport {
    QStringList sent;
    QStringList notSent; // "<sample ID><reason>"
};

// The bulk send of change requests from the grid of approved lines.
//
// plan() reads every row, ticked or not: a row asks for a result change when a result or unit is
// typed or an LOD, LOQ or commenced date given, for a method change when a method is typed. A row
// that asks for something needs a note; LOD and LOQ are then read as strict numbers (C locale). A
// value not given takes the line's own. A typed method that names no method refuses the send.
//
// send() writes the result requests first and then the method requests, each in a transaction of
// its own through the store, so that a line with both ends 'CM' (its method request expects the
// 'CR' just written and keeps the line's earlier status as old_status). A request whose line
// another user changed meanwhile is skipped and reported; a failing statement stops the run, and
// it and every request after it are reported as not sent.
class ChangeRequestSend {
public:
    // methodIds: every method entry (code --> name) with its id.
    static SendPlan plan(const QList<EditedRow>& rows, const QHash<QString, qint64>& methodIds);
    static SendReport send(ChangeRequestStore& store, const SendPlan& plan, qint64 staffId);
};

} // namespace pelmora::changes
