#pragma once

#include "common/Roles.h"
#include "workflow/RuleTable.h"

#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::documents {

// The logged-in user as the document rights see him: the login section, never a section that a
// window chose later.
struct DocumentUser {
    qint64 staffId = 0;
    common::Role role;
    qint64 sectionId = 0;
    bool labManager = false;
    bool japanManager = false;
    bool sectionManager = false;
};

enum class EditRight {
    Allowed,
    PermissionDenied, // "permission deny"
    Approved,         // "file was approved"
};

enum class DocumentAction { EditEveryDocument };

// Who may change or delete a filed document. Full rights: the lab manager or Japan manager flag, or
// a role that the rule table lets edit every document. Section managers: a linked line (matched
// by sample and method) whose analyst works in the login section or an active backup section of
// the manager; approved lines do not stop them. Everyone else: only a document that the user
// filed, while none of its linked lines is approved.
class DocumentRights {
public:
    explicit DocumentRights(db::Database& db) : m_db(db) {}

    // The roles that edit every document by their role alone.
    static const workflow::RuleTable<DocumentAction>& rules();
    static bool hasFullRights(const DocumentUser& user);
    // Reads inside the caller's transaction when one is open.
    EditRight check(const DocumentUser& user, qint64 documentId);

private:
    bool linesInUsersSections(const DocumentUser& user, qint64 documentId);
    bool filedBy(qint64 staffId, qint64 documentId);
    bool hasApprovedLine(qint64 documentId);

    db::Database& m_db;
};

} // namespace pelmora::documents
