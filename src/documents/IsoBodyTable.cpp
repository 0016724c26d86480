/*
 * Describes the accreditation bodies to the generic master-table workflow: isoBodyTable bundles
 * the list SQL, search columns, fields, checks, delete guards, rights and a hook that runs after
 * the write. The checks judge the typed values and the state of iso_master; the hook then sets
 * what is not among the fields, the order number and the logo. freeOrderNumber serves both stages,
 * first to refuse a body too many and then to pick the number, so the two agree only while no
 * other save comes between them.
 */
#include "documents/IsoBodyTable.h"

#include "db/Query.h"
#include "db/Transaction.h"

#include <QSet>

namespace pelmora::documents {

namespace {

using workflow::MasterRefusal;
using workflow::MasterValues;
using workflow::MasterWarning;

const QString kStatus = QStringLiteral("status");
const QString kActive = QStringLiteral("Active");

// Serialises the saves of bodies: the uniqueness checks, the order number and the write of one
// save see no other save half done.
std::optional<MasterRefusal> lockBodies(db::Database& db, const MasterValues&, std::optional<qint64>)
{
    db::Transaction lock(db);
    lock.lockSeries(QStringLiteral("iso_master"));
    lock.commit();
    return std::nullopt;
}

std::optional<MasterRefusal> shortNameOfFour(db::Database&, const MasterValues& values, std::optional<qint64>)
{
    // Exactly four is required, so "ABC" and "ABCDE" are both refused. QString counts UTF-16 code
    // units, so a character outside the basic plane counts as two.
    if (values.text(QStringLiteral("short_name")).size() == 4)
        return std::nullopt;
    return MasterRefusal{QStringLiteral("short_name"), MasterWarning::Exclamation,
                         QStringLiteral("Please enter Short Name in 4 charecter")};
}

// The status is one of the words exactly as the status box offers them.
std::optional<MasterRefusal> statusWord(db::Database&, const MasterValues& values, std::optional<qint64>)
{
    // The comparison is case-sensitive, so "active" is refused. The slot query tests for 'Active'
    // literally, and another spelling would escape its count.
    const QString status = values.text(kStatus);
    if (status == kActive || status == QLatin1String("Inactive"))
        return std::nullopt;
    return MasterRefusal{kStatus, MasterWarning::PleaseEnter, QStringLiteral("Status")};
}

// The lowest order number that no other active body holds; nothing when all are taken.
std::optional<int> freeOrderNumber(db::Database& db, std::optional<qint64> bodyId)
{
    db::Query q(db, QStringLiteral("SELECT order_no FROM iso_master WHERE status = 'Active' AND id <> :id"));
    // A new body has no id yet and binds 0, which excludes no row as long as ids start at 1. An
    // edited body is left out, so its own number counts as free for it.
    q.bind(QStringLiteral(":id"), bodyId.value_or(0)).exec();
    QSet<int> taken;
    while (q.next())
        taken.insert(q.value(0).toInt());
    // With 1, 2 and 4 taken the result is 3; with 1 to 5 taken the loop runs out. A NULL order
    // number is read as 0 and blocks nothing, since the search starts at 1.
    for (int number = 1; number <= kActiveBodySlots; ++number)
        if (!taken.contains(number))
            return number;
    return std::nullopt;
}

std::optional<MasterRefusal> activeSlotFree(db::Database& db, const MasterValues& values,
                                            std::optional<qint64> editedId)
{
    // An inactive body needs no slot. Saving a body that is already active passes even when all
    // slots are in use, because its own row is not counted.
    if (values.text(kStatus) != kActive || freeOrderNumber(db, editedId))
        return std::nullopt;
    return MasterRefusal{kStatus, MasterWarning::Exclamation, QStringLiteral(" Limit Over Flow   "),
                         QStringLiteral("Warning")};
}

} // namespace

const workflow::MasterRights& isoBodyRights()
{
    using Rights = workflow::MasterRights;
    static const Rights rights{Rights::deny(workflow::MasterAction::Save, {common::Role::LabManager}),
                               Rights::deny(workflow::MasterAction::Delete, {common::Role::LabManager})};
    return rights;
}

workflow::MasterTable isoBodyTable(PendingLogo pendingLogo)
{
    using workflow::MasterCheck;
    using workflow::TextRead;
    auto afterWrite = [pendingLogo](db::Database& db, qint64 id, const MasterValues& values,
                                    const workflow::MasterSession&) {
        // The number is chosen afresh at every save: an active body that holds 4 moves to 2 if 2
        // has become free meanwhile.
        const int orderNo = values.text(kStatus) == kActive ? freeOrderNumber(db, id).value_or(0) : 0;
        db::execute(db, QStringLiteral("UPDATE iso_master SET order_no = :order WHERE id = :id"),
                    {{QStringLiteral(":order"), orderNo}, {QStringLiteral(":id"), id}});
        // An unset callback and one that returns nothing both leave the stored picture as it is,
        // which is why the logo has a statement of its own.
        if (const std::optional<QByteArray> logo = pendingLogo ? pendingLogo() : std::nullopt)
            db::execute(db, QStringLiteral("UPDATE iso_master SET picture = :picture WHERE id = :id"),
                        {{QStringLiteral(":picture"), *logo}, {QStringLiteral(":id"), id}});
    };
    // lockBodies heads the checks because the unique checks and activeSlotFree read iso_master;
    // placed after them, two saves could both find the same name or slot free.
    return {
        .table = QStringLiteral("iso_master"),
        .listSql = QStringLiteral(
            "SELECT id, iso_name, short_name, specify_mark, remarks, status, order_no FROM iso_master WHERE 1=1"),
        .listOrder = QStringLiteral(" ORDER BY iso_name"),
        .search = {{"iso_name", db::Compare::Like, QStringLiteral("iso_name")},
                   {"short_name", db::Compare::Like, QStringLiteral("short_name")},
                   {"specify_mark", db::Compare::Like, QStringLiteral("specify_mark")},
                   {"status", db::Compare::Equal, kStatus}},
        .fields = {{QStringLiteral("iso_name"), TextRead::AsTyped},
                   {QStringLiteral("short_name"), TextRead::AsTyped},
                   {QStringLiteral("specify_mark"), TextRead::AsTyped},
                   {QStringLiteral("remarks"), TextRead::Trimmed},
                   {kStatus, TextRead::AsTyped}},
        .checks = {MasterCheck::custom(lockBodies),
                   MasterCheck::required(QStringLiteral("iso_name"), QStringLiteral("Accreditation Body Name")),
                   MasterCheck::required(QStringLiteral("short_name"), QStringLiteral("Short Name")),
                   MasterCheck::custom(shortNameOfFour),
                   MasterCheck::required(QStringLiteral("specify_mark"), QStringLiteral("Specify Mark")),
                   MasterCheck::custom(statusWord),
                   MasterCheck::unique(QStringLiteral("iso_name"), QStringLiteral("Accreditation Body Name")),
                   MasterCheck::unique(QStringLiteral("short_name"), QStringLiteral("short name")),
                   MasterCheck::unique(QStringLiteral("specify_mark"), QStringLiteral("Specify mark")),
                   MasterCheck::custom(activeSlotFree)},
        .guards = {{QStringLiteral("iso_item"), QStringLiteral("iso_master_id")},
                   {QStringLiteral("iso_sample"), QStringLiteral("iso_master_id")}},
        .rights = isoBodyRights(),
        .afterWrite = afterWrite,
    };
}

std::optional<QByteArray> storedLogo(db::Database& db, qint64 bodyId)
{
    // A missing body and a body without a picture give the same answer, nothing.
    db::Query q(db, QStringLiteral("SELECT picture FROM iso_master WHERE id = :id AND picture IS NOT NULL"));
    q.bind(QStringLiteral(":id"), bodyId).exec();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toByteArray();
}

} // namespace pelmora::documents
