#include "documents/DocumentRights.h"

#include "db/Query.h"
#include "workflow/RuleTable.h"

namespace pelmora::documents {

const workflow::RuleTable<DocumentAction>& DocumentRights::rules()
{
    // SystemSupport may take every action; no other role edits every document by its role alone.
    static const workflow::RuleTable<DocumentAction> table{
        workflow::RuleTable<DocumentAction>::allowOnly(DocumentAction::EditEveryDocument, {}),
    };
    return table;
}

namespace {

// Whether the document has a linked line (an item line or a detail line whose sample and method
// match a link) that meets the condition on the line (alias ln). The condition's placeholders end
// in "_N"; each branch of the statement gets its own copy, bound to the same values.
bool hasLinkedLine(db::Database& db, qint64 documentId, const QString& condition,
                   std::initializer_list<std::pair<QString, QVariant>> values = {})
{
    const auto branch = [&](const char* n) {
        return QString(condition).replace(QLatin1String("_N"), QLatin1String(n));
    };
    db::Query q(db,
                QStringLiteral(
                    "SELECT 1 FROM sdms_sample ss"
                    " JOIN sample_regis_group ln ON ln.sample_no = ss.sample_no AND ln.method_id = ss.method_id"
                    " WHERE ss.sdms_id = :id_1 AND ln.item_maintance_id IS NOT NULL AND %1"
                    " UNION ALL "
                    "SELECT 1 FROM sdms_sample ss"
                    " JOIN sample_regis_group sg ON sg.sample_no = ss.sample_no"
                    " JOIN sample_regis_detail ln ON ln.sample_regis_group_id = sg.id AND ln.method_id = ss.method_id"
                    " WHERE ss.sdms_id = :id_2 AND %2")
                    .arg(branch("_1"), branch("_2")));
    for (const char* n : {"_1", "_2"}) {
        q.bind(QStringLiteral(":id") + QLatin1String(n), documentId);
        for (const auto& [name, value] : values)
            q.bind(name + QLatin1String(n), value);
    }
    return q.exec().next();
}

} // namespace

bool DocumentRights::hasFullRights(const DocumentUser& user)
{
    return user.japanManager || user.labManager || rules().allows(user.role, DocumentAction::EditEveryDocument);
}

EditRight DocumentRights::check(const DocumentUser& user, qint64 documentId)
{
    if (hasFullRights(user))
        return EditRight::Allowed;
    if (user.sectionManager)
        return linesInUsersSections(user, documentId) ? EditRight::Allowed : EditRight::PermissionDenied;
    if (!filedBy(user.staffId, documentId))
        return EditRight::PermissionDenied;
    return hasApprovedLine(documentId) ? EditRight::Approved : EditRight::Allowed;
}

bool DocumentRights::linesInUsersSections(const DocumentUser& user, qint64 documentId)
{
    return hasLinkedLine(
        m_db, documentId,
        QStringLiteral(
            "ln.analysts_staff IN (SELECT st.id FROM staff st WHERE st.section_id = :section_N"
            " OR st.section_id IN (SELECT b.section_id FROM backup_section b WHERE b.sm_id = :me_N AND b.active = 'Y'))"),
        {{QStringLiteral(":section"), user.sectionId}, {QStringLiteral(":me"), user.staffId}});
}

bool DocumentRights::filedBy(qint64 staffId, qint64 documentId)
{
    db::Query q(m_db, QStringLiteral("SELECT 1 FROM sdms WHERE id = :id AND system_staff = :me"));
    return q.bind(":id", documentId).bind(":me", staffId).exec().next();
}

bool DocumentRights::hasApprovedLine(qint64 documentId)
{
    return hasLinkedLine(m_db, documentId, QStringLiteral("trim(ln.status) IN ('AR', 'A', 'FA', 'F', 'E')"));
}

} // namespace pelmora::documents
