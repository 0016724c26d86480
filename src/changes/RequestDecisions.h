#pragma once

#include "changes/DecisionStage.h"
#include "common/Roles.h"
#include "db/Query.h"

#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::changes {

enum class DecisionOutcome {
    Decided,
    ChangedByOthers, // the request is no longer in the state it was listed in: nothing written
    ReversalRefused, // a decided request whose line changed after the decision: nothing written
    Blocked,         // the lab manager's denial of a request that the final decider decided
    NotAllowed,      // the role does not decide here: nothing written
};

// How an empty requested (or former) result or unit is stored: NULL from the lists' buttons, the
// empty text from the single-request dialog.
enum class EmptyText { Null, Empty };

// The decisions on result requests, for AssistantGeneralManager (and SystemSupport). Each decision is one transaction:
// the request must still be in the state it was listed in (listedStatus 'WA', 'A' or 'NA'); its
// update comes first, then its line's (found by id and kind), which must hit its row. Approving
// writes the request's new result, unit, LOD, LOQ and commenced date into the line and gives it
// 'A'; denying writes the former ones back with the line's status from before the request. The
// line gets 'CM' instead while a method request waits on it. A request already decided is decided
// again only while it is the line's newest request of its kind and the line still holds what that
// decision wrote.
class ResultRequestDecisions {
public:
    explicit ResultRequestDecisions(db::Database& db) : m_db(db) {}

    DecisionOutcome approve(qint64 requestId, const QString& listedStatus, common::Role role, qint64 staffId,
                            EmptyText empty = EmptyText::Null);
    // note: the decider's reason, stored trimmed.
    DecisionOutcome deny(qint64 requestId, const QString& listedStatus, const QString& note, common::Role role,
                         qint64 staffId, EmptyText empty = EmptyText::Null);

private:
    DecisionOutcome decide(bool approve, qint64 requestId, const QString& listedStatus, const QString& note,
                           common::Role role, qint64 staffId, EmptyText empty);
    db::Query& statement(std::optional<db::Query>& slot, const QString& sql);

    db::Database& m_db;
    // The statements of every decision, prepared at the first one and run again for the next ones
    // of a run: the request read under its lock, its update and the update of its line.
    std::optional<db::Query> m_readRequest;
    std::optional<db::Query> m_updateRequest;
    std::optional<db::Query> m_updateGroupLine;
    std::optional<db::Query> m_updateDetailLine;
};

// The decisions on method requests, by the stage of the role: LabManager approves (lm_status 'A',
// new_status 'WA', line 'CM') or denies (lm_status 'NA', new_status NULL, the line's former status;
// refused as Blocked once the final decider has decided); AssistantGeneralManager and SystemSupport approve (the
// requested method into the line, 'A') or deny (the former method back, the former status). The
// line gets 'CR' instead of 'A' or its former status while a result request waits on it. Any other
// role writes nothing. One transaction per decision, with the request's listed state as the
// expected one and the same guard for decided requests as the result decisions.
class MethodRequestDecisions {
public:
    explicit MethodRequestDecisions(db::Database& db) : m_db(db) {}

    DecisionOutcome approve(qint64 requestId, const MethodRequestState& listed, common::Role role, qint64 staffId);
    DecisionOutcome deny(qint64 requestId, const MethodRequestState& listed, const QString& note, common::Role role,
                         qint64 staffId);

private:
    DecisionOutcome decide(bool approve, qint64 requestId, const MethodRequestState& listed, const QString& note,
                           common::Role role, qint64 staffId);

    db::Database& m_db;
};

} // namespace pelmora::changes
