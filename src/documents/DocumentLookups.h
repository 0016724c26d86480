#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::documents {

struct DocumentUser;

// One entry of a list: the text shown and the id it stands for.
struct DocumentChoice {
    QString text;
    qint64 id = 0;
    friend bool operator==(const DocumentChoice&, const DocumentChoice&) = default;
};

inline constexpr qint64 kAllCreators = -99;

// The lists and checks of the document window's search.
class DocumentLookups {
public:
    explicit DocumentLookups(db::Database& db) : m_db(db) {}

    // Active methods as code + "-->" + name, after a blank entry (id -1).
    QList<DocumentChoice> methods();
    // Sub-types as type + "--" + sub-type code; with a blank first entry (id -1) for the filter.
    QList<DocumentChoice> documentTypes(bool blankFirst);
    // The creators the user may search by: by role, "ALL" (kAllCreators) first where the role sees
    // more than one person, then names; the preset analyst is added when not listed already.
    QList<DocumentChoice> creators(const DocumentUser& user, const QString& presetAnalyst);

    bool batchExists(const QString& batchNo);
    bool sampleInBatch(const QString& sampleNo, const QString& batchNo);
    // A job line carries the sample ID.
    bool sampleExists(const QString& sampleNo);
    // The samples linked to a document, in the order stored.
    QStringList links(qint64 documentId);

private:
    db::Database& m_db;
};

} // namespace pelmora::documents
