#pragma once

#include "commerce/QuotationRecord.h"
#include "commerce/QuotationSaveChecks.h"
#include "common/Roles.h"

#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::commerce {

struct QuotationSaveOutcome {
    enum class Result {
        Saved,
        Refused,    // a check failed: refusal says which; nothing was written
        NotAllowed, // the role may not save quotations
        Gone,       // the loaded quotation was deleted meanwhile
    };
    Result result = Result::Saved;
    std::optional<QuotationRefusal> refusal;
    qint64 id = 0;
    QString qtNo;
};

enum class QuotationDeleteOutcome { Deleted, NotAllowed, Gone };

// The quotations and their lines: load by number, save (a new one numbered in its fiscal year),
// delete, and the lookups of the quotation window. Each write is one transaction.
class QuotationStore {
public:
    explicit QuotationStore(db::Database& db);

    // The quotation with this number and its lines: single items by name (their stored method and
    // amount), then groups by id with the catalogue's current name, price and method and their
    // stored amount and price type, each with its members by name at the item's current price.
    std::optional<StoredQuotation> load(const QString& qtNo);

    // Checks the draft as the window does, then inserts a new quotation with the next number of its
    // date's fiscal year, or updates the loaded one (its number and creator stay), and replaces its
    // lines: a single item one row, a group one row per member with the group's amount and type.
    QuotationSaveOutcome save(const QuotationDraft& draft, qint64 staffId, common::Role role);

    // Deletes the quotation and its lines.
    QuotationDeleteOutcome remove(qint64 id, common::Role role);

    // The active customer with this code (blanks around it ignored, case not regarded).
    std::optional<QuotationCustomer> customerByCode(const QString& code);

    // The active section and lab managers of a section, oldest id first: the approvers offered
    // for a new quotation. A section that has none is offered every active section and lab
    // manager of every section.
    QList<ApproverChoice> sectionApprovers(qint64 sectionId);
    // The approver of a loaded quotation and every section and lab manager, newest id first.
    QList<ApproverChoice> approversWith(std::optional<qint64> approverId);
    // The newest active section or lab manager of the section: a new quotation's approver.
    std::optional<ApproverChoice> defaultApprover(qint64 sectionId);

    // The notes printed under the quotation: the laboratory's standard quotation notes, the same
    // for every quotation ("" while the site has given none).
    QString QuotationDenoteText(qint64 id);

private:
    QList<workflow::TestLineRecord> loadLines(qint64 id);
    void writeLines(qint64 id, const QList<workflow::TestLineRecord>& lines);

    db::Database& m_db;
};

} // namespace pelmora::commerce
