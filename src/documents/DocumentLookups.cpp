/*
 * Runs the small queries that fill the search window's choice lists and answer its yes/no checks.
 * Nothing is cached, so each call reads the database again. The list methods share one reader for
 * text and id pairs. The creators list builds its SQL condition from the user's role, then binds
 * just the placeholders that the condition contains, adds the preset name, sorts, and puts "ALL"
 * on top last.
 */
#include "documents/DocumentLookups.h"

#include "common/Roles.h"
#include "db/Query.h"
#include "documents/DocumentRights.h"

#include <QStringList>
#include <algorithm>

namespace pelmora::documents {

namespace {

// The query must select the text in column 0 and the id in column 1, with its placeholders already
// bound, because it is executed here.
QList<DocumentChoice> readChoices(db::Query& q)
{
    QList<DocumentChoice> choices;
    q.exec();
    while (q.next())
        choices.append({q.text(0), q.int64(1)});
    return choices;
}

// The roles that see every active member of staff.
const QList<common::Role>& rolesSeeingEveryone()
{
    static const QList<common::Role> roles{
        common::Role::AssistantGeneralManager, common::Role::LabManager,      common::Role::SystemSupport,
        common::Role::QualityManager,          common::Role::CustomerService, common::Role::Receptionist,
        common::Role::AssistantLabManager,     common::Role::Certificate,     common::Role::CertificateManager};
    return roles;
}

} // namespace

QList<DocumentChoice> DocumentLookups::methods()
{
    db::Query q(m_db,
                QStringLiteral("SELECT code || '-->' || name, id FROM method WHERE active = 'A' ORDER BY code, name"));
    return QList<DocumentChoice>{{QString(), -1}} + readChoices(q);
}

QList<DocumentChoice> DocumentLookups::documentTypes(bool blankFirst)
{
    db::Query q(m_db,
                QStringLiteral("SELECT type || '--' || sub_type_code, id FROM SDMS_Type ORDER BY type, sub_type_code"));
    QList<DocumentChoice> choices = readChoices(q);
    if (blankFirst)
        choices.prepend({QString(), -1});
    return choices;
}

// The role branches run from special cases to the fallback: a role named in none of them gets just
// the user's own entry. Only active staff come from this query, whatever the role.
QList<DocumentChoice> DocumentLookups::creators(const DocumentUser& user, const QString& presetAnalyst)
{
    const common::Role role = user.role;
    QString condition;
    bool withAll = true;
    if (role == common::Role::Chemist) {
        condition = QStringLiteral("section_id = :section AND group_staff = :chemist");
        withAll = false;
    } else if (role == common::Role::TeamLeader) {
        condition = QStringLiteral("section_id = :section AND group_staff IN (:chemist, :team_leader)");
    } else if (role == common::Role::SectionManager) {
        // The manager's own section and the sections that list the manager as active backup count
        // alike, as in the section check of DocumentRights.
        condition = QStringLiteral("(section_id = :section OR section_id IN"
                                   " (SELECT section_id FROM backup_section WHERE sm_id = :me AND active = 'Y'))");
    } else if (rolesSeeingEveryone().contains(role)) {
        condition = QStringLiteral("1 = 1");
    } else {
        condition = QStringLiteral("id = :me");
        withAll = false;
    }
    db::Query q(m_db, QStringLiteral("SELECT name, id FROM staff WHERE active = 'A' AND %1").arg(condition));
    // The placeholders differ by role, so the condition text itself decides what is bound. A new
    // branch that uses another placeholder needs its own bind here.
    if (condition.contains(QLatin1String(":section")))
        q.bind(":section", user.sectionId);
    if (condition.contains(QLatin1String(":me")))
        q.bind(":me", user.staffId);
    if (condition.contains(QLatin1String(":chemist")))
        q.bind(":chemist", common::Role(common::Role::Chemist).storedCode());
    if (condition.contains(QLatin1String(":team_leader")))
        q.bind(":team_leader", common::Role(common::Role::TeamLeader).storedCode());
    QList<DocumentChoice> people = readChoices(q);
    // The preset may be missing because that person is inactive or outside what the role sees. The
    // comparison is exact, including upper and lower case.
    const bool listed =
        std::any_of(people.cbegin(), people.cend(), [&](const DocumentChoice& c) { return c.text == presetAnalyst; });
    if (!presetAnalyst.isEmpty() && !listed) {
        // No filter on active staff here, so a person who has left still gets the right id. Of
        // several people with one name the lowest id comes first; a name not found gets id 0.
        db::Query byName(m_db, QStringLiteral("SELECT id FROM staff WHERE name = :name ORDER BY id"));
        const std::optional<QVariant> id = byName.bind(":name", presetAnalyst).scalar();
        people.append({presetAnalyst, id ? id->toLongLong() : 0});
    }
    // Sorting waits until the preset is appended so that it lands among the other names. Text
    // compares by character code, so "Bob" comes before "anna"; people with equal names are
    // ordered by id.
    std::sort(people.begin(), people.end(), [](const DocumentChoice& a, const DocumentChoice& b) {
        return a.text != b.text ? a.text < b.text : a.id < b.id;
    });
    // Added after the sort, so no name can come before it.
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
    // The batch number is held by the registration, not by the sample line, so the check joins
    // from one to the other.
    db::Query q(m_db,
                QStringLiteral("SELECT 1 FROM sample_regis_group sg JOIN sample_regis sr ON sr.id = sg.sample_regis_id"
                               " WHERE sg.sample_no = :sample AND sr.batch_no = :batch"));
    return q.bind(":sample", sampleNo).bind(":batch", batchNo).exec().next();
}

bool DocumentLookups::sampleExists(const QString& sampleNo)
{
    db::Query q(m_db, QStringLiteral("SELECT 1 FROM sample_regis_group WHERE sample_no = :sample"));
    return q.bind(":sample", sampleNo).exec().next();
}

// A sample linked by two rows appears twice, and a document without links gives an empty list.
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
