#pragma once

#include "changes/ChangeLine.h"

#include <QDate>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
class Transaction;
}

namespace pelmora::changes {

// The five values of a line that a result request changes. LOD, LOQ and the commenced date may be
// absent (NULL).
struct ResultValues {
    QString result;
    QString unit;
    std::optional<double> lod;
    std::optional<double> loq;
    std::optional<QDate> commenceDate;
    bool operator==(const ResultValues&) const = default;
};

// What a request needs of its line: the line, its analysis item, and the status codes. seenStatus
// is the status that the user saw on the line (stored as the request's old_status); expectedStatus
// is the status the line must hold when the request is written (the seen one, unless a request
// made just before in the same action moved the line on).
struct RequestLine {
    ChangeLineRef line;
    qint64 testItemId = 0;
    QString seenStatus;
    QString expectedStatus;
    QString expected() const { return expectedStatus.isEmpty() ? seenStatus : expectedStatus; }
};

struct ResultRequest {
    RequestLine line;
    ResultValues newValues; // a value left unchanged holds the old one
    ResultValues oldValues;
    QString note;
};

struct MethodRequest {
    RequestLine line;
    qint64 newMethodId = 0;
    std::optional<qint64> oldMethodId;
    QString note;
};

// The waiting request of a line, as the request dialogs show it.
struct PendingResult {
    qint64 id = 0;
    qint64 number = 0;
    ResultValues newValues;
    ResultValues oldValues;
    QString note;
    QString status; // new_status
    qint64 requestedBy = 0;
};

struct PendingMethod {
    qint64 id = 0;
    qint64 number = 0;
    qint64 newMethodId = 0;
    std::optional<qint64> oldMethodId;
    QString note;
    QString lmStatus;
    QString status; // new_status, empty while NULL
    qint64 requestedBy = 0;
};

enum class RequestOutcome {
    Written,
    ChangedByOthers, // the line no longer held the status the user saw: nothing was written
};

enum class CancelOutcome {
    Cancelled,
    ChangedByOthers, // the request was no longer waiting (decided or cancelled meanwhile): nothing changed
};

// The only writer of the request tables t_rull and t_method, and of the marks that a request puts
// on its line. A request is never deleted and its requested values are never rewritten.
//
// Making a request is one transaction: the line's denied requests get the change stamps, the
// request takes the next number of its line and kind (1, else the highest number + 1 whatever the
// states, under the line's lock), the row is inserted ('WA'; a method request 'WA' in lm_status
// and new_status NULL), and the line is marked ('CR' for a result, 'CM' and the update stamps for
// a method; from_edit_result 'Y') if it still holds the expected status. A line that another user
// changed meanwhile rolls everything back. Every lookup goes by the line's id and kind.
class ChangeRequestStore {
public:
    explicit ChangeRequestStore(db::Database& db) : m_db(db) {}

    RequestOutcome requestResult(const ResultRequest& request, qint64 staffId);
    RequestOutcome requestMethod(const MethodRequest& request, qint64 staffId);

    // The next number of a request of the kind on the line, inside the caller's transaction (the
    // line's series is locked until it ends).
    qint64 nextNumber(db::Transaction& transaction, RequestKind kind, const ChangeLineRef& line);

    // The line's waiting request, the newest by id: a result request in 'WA'; a method request
    // waiting for the lab manager (lm_status 'WA', new_status NULL) or for the final decision
    // (new_status 'WA'). Cancelled and denied requests never wait.
    std::optional<PendingResult> pendingResult(const ChangeLineRef& line);
    std::optional<PendingMethod> pendingMethod(const ChangeLineRef& line);

    // Cancels a request that still waits ('C' with the update stamps) and puts the line's status
    // back to the request's old_status, in one transaction; the line's values and method stay.
    CancelOutcome cancel(RequestKind kind, qint64 requestId, qint64 staffId);

private:
    void stampDenied(const ChangeLineRef& line, qint64 staffId);
    bool markLine(const RequestLine& line, RequestKind kind, qint64 staffId);

    db::Database& m_db;
};

} // namespace pelmora::changes
