#include "documents/DocumentLookups.h"

#include "db/Query.h"
#include "documents/DocumentRights.h"

#include <QStringList>
#include <algorithm>

namespace pelmora::documents {

namespace {

QList<DocumentChoice> readChoices(db::Query& q)
{
    QList<DocumentChoice> choices;
    q.exec();
    while (q.next())
        choices.append({q.text(0), q.int64(1)});
    return choices;
}

// The roles that see every active member of staff.
const QStringList& rolesSeeingEveryone()
{
    static const QStringList roles{QStringLiteral("AsstGM"), QStringLiteral("LM"), QStringLiteral("SSD"), QStringLiteral("Q&C"),
                                   QStringLiteral("CS"), QStringLiteral("RC"), QStringLiteral("AstLM"), QStringLiteral("Cert"),
                                   QStringLiteral("CertM")};
    return roles;
}

} // namespace

QList<DocumentChoice> DocumentLookups::methods()
{
    db::Query q(m_db, QStringLiteral("SELECT code || '-->' || name, id FROM method WHERE active = 'A' ORDER BY code, name"));
    return QList<DocumentChoice>{{QString(), -1}} + readChoices(q);
}

QList<DocumentChoice> DocumentLookups::documentTypes(bool blankFirst)
{
    db::Query q(m_db, QStringLiteral("SELECT type || '--' || sub_type_code, id FROM SDMS_Type ORDER BY type, sub_type_code"));
    QList<DocumentChoice> choices = readChoices(q);
    if (blankFirst)
        choices.prepend({QString(), -1});
    return choices;
}

QList<DocumentChoice> DocumentLookups::creators(const DocumentUser& user, const QString& presetAnalyst)
{
    const QString role = user.roleCode.trimmed();
    QString condition;
    bool withAll = true;
    if (role == QLatin1String("Chm")) {
        condition = QStringLiteral("section_id = :section AND group_staff = 'Chm'");
        withAll = false;
    } else if (role == QLatin1String("TL")) {
        condition = QStringLiteral("section_id = :section AND group_staff IN ('Chm', 'TL')");
    } else if (role == QLatin1String("SM")) {
        condition = QStringLiteral("(section_id = :section OR section_id IN"
                                   " (SELECT section_id FROM backup_section WHERE sm_id = :me AND active = 'Y'))");
    } else if (rolesSeeingEveryone().contains(role)) {
        condition = QStringLiteral("1 = 1");
    } else {
        condition = QStringLiteral("id = :me");
        withAll = false;
    }
    db::Query q(m_db, QStringLiteral("SELECT name, id FROM staff WHERE active = 'A' AND %1").arg(condition));
    if (condition.contains(QLatin1String(":section")))
        q.bind(":section", user.sectionId);
    if (condition.contains(QLatin1String(":me")))
        q.bind(":me", user.staffId);
    QList<DocumentChoice> people = readChoices(q);
    const bool listed = std::any_of(people.cbegin(), people.cend(), [&](const DocumentChoice& c) { return c.text == presetAnalyst; });
    if (!presetAnalyst.isEmpty() && !listed) {
        db::Query byName(m_db, QStringLiteral("SELECT id FROM staff WHERE name = :name ORDER BY id"));
        const std::optional<QVariant> id = byName.bind(":name", presetAnalyst).scalar();
        people.append({presetAnalyst, id ? id->toLongLong() : 0});
    }
    std::sort(people.begin(), people.end(), [](const DocumentChoice& a, const DocumentChoice& b) {
        return a.text != b.text ? a.text < b.text : a.id < b.id;
    });
    if (withAll)
        people.prepend({QStringLiteral("ALL"), kAllCreators});
    return people;
}

bool DocumentLookups::batchExists(const QString& batchNo)
{
    db::Query q(m_db, QStringLiteral("SELECT 1 FROM sample_regis WHERE batch_no = :batch"));
    return q.bind(":batch", batchNo).exec().next();
}

bool DocumentLookups::sampleInBatch(const QString& sampleNo, const QString& batchNo)
{
    db::Query q(m_db, QStringLiteral("SELECT 1 FROM sample_regis_group sg JOIN sample_regis sr ON sr.id = sg.sample_regis_id"
                                     " WHERE sg.sample_no = :sample AND sr.batch_no = :batch"));
    return q.bind(":sample", sampleNo).bind(":batch", batchNo).exec().next();
}

bool DocumentLookups::sampleExists(const QString& sampleNo)
{
    db::Query q(m_db, QStringLiteral("SELECT 1 FROM sample_regis_group WHERE sample_no = :sample"));
    return q.bind(":sample", sampleNo).exec().next();
}

QStringList DocumentLookups::links(qint64 documentId)
{
    db::Query q(m_db, QStringLiteral("SELECT sample_no FROM sdms_sample WHERE sdms_id = :id ORDER BY id"));
    q.bind(":id", documentId).exec();
    QStringList samples;
    while (q.next())
        samples << q.text(0);
    return samples;
}

} // namespace pelmora::documents
