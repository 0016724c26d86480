/*
 * Marks are linked to catalogue items, group lines and detail lines, and ReadIsoMarkTexts must
 * return their names and ids for each owner in the marks' own order. The fixture gives the marks
 * order numbers that disagree with the order they were created in, so a result sorted by id alone
 * would fail. The last test passes a very long list of owners to see that none is lost.
 */
#include "support/WorkflowJobs.h"

#include "db/Query.h"
#include "support/TestDatabase.h"
#include "workflow/IsoLinks.h"
#include "workflow/IsoMarkTexts.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::workflow;

namespace {

class IsoMarkTextsTest : public test::DbTest {
protected:
    // The order number is set by a separate update after the mark has been added.
    qint64 mark(const QString& shortName, int orderNo)
    {
        const qint64 id = jobs.addIsoMark(shortName);
        db::execute(db(), "UPDATE iso_master SET order_no = :order WHERE id = :id", {{":order", orderNo}, {":id", id}});
        return id;
    }

    test::WorkflowJobs jobs{db()};
    qint64 job = jobs.addJob("59/00001");
    // Listed by order number, then id: late, early, first.
    qint64 first = mark("FRST", 0);
    // Created before ERLY but ordered after it: order numbers 0, 1, 2 give FRST, ERLY, LATE, while
    // creation order would give FRST, LATE, ERLY.
    qint64 late = mark("LATE", 2);
    qint64 early = mark("ERLY", 1);
    qint64 item = db::Query(db(), "SELECT id FROM item_maintance WHERE code = 'I1'").scalar()->toLongLong();
};

TEST_F(IsoMarkTextsTest, NamesAndIdsInMarkOrderForEveryOwnerKind)
{
    // The links are inserted in yet another order, so the order of insertion cannot pass for the
    // right one.
    for (qint64 linked : {late, early, first})
        db::execute(db(), "INSERT INTO iso_item (iso_master_id, item_maintance_id) VALUES (:mark, :item)",
                    {{":mark", linked}, {":item", item}});
    const qint64 groupLine = jobs.addGroupLine(job, "59-00001", "SE");
    const qint64 unmarkedLine = jobs.addGroupLine(job, "59-00001", "SE");
    const qint64 detailLine = jobs.addDetailLine(groupLine, "SE");
    QString ids = QStringLiteral("%1,%2").arg(late).arg(early);
    LinkIsoToGroup(db(), ids, groupLine, "In Scope");
    ids = QString::number(late);
    LinkIsoToDetail(db(), ids, detailLine, "In Scope");

    const IsoMarkTexts all{"FRST,ERLY,LATE", {first, early, late}};
    EXPECT_EQ(ReadIsoMarkTexts(db(), IsoMarkOwner::CatalogueItem, {item}).value(item), all);

    const QHash<qint64, IsoMarkTexts> lines =
        ReadIsoMarkTexts(db(), IsoMarkOwner::GroupLine, {groupLine, unmarkedLine});
    EXPECT_EQ(lines.value(groupLine), (IsoMarkTexts{"ERLY,LATE", {early, late}}));
    // An owner without marks has no entry at all, so callers must use value() or check before
    // reading.
    EXPECT_FALSE(lines.contains(unmarkedLine));
    EXPECT_EQ(ReadIsoMarkTexts(db(), IsoMarkOwner::DetailLine, {detailLine}).value(detailLine),
              (IsoMarkTexts{"LATE", {late}}));
    EXPECT_TRUE(ReadIsoMarkTexts(db(), IsoMarkOwner::CatalogueItem, {}).isEmpty());
}

} // namespace

TEST_F(IsoMarkTextsTest, AListOfMoreOwnersThanAStatementTakesIsReadWhole)
{
    const qint64 groupLine = jobs.addGroupLine(job, "59-00001", "SE");
    db::execute(db(), "INSERT INTO iso_sample (iso_master_id, sample_regis_group_id) VALUES (:mark, :line)",
                {{":mark", late}, {":line", groupLine}});
    QList<qint64> owners;
    // These are 70,000 ids, 100000 to 169999, that stand for no line here; with the two below the
    // list has 70,002 owners.
    for (qint64 id = 100000; id < 170000; ++id)
        owners << id;
    // The one line with a mark comes last and twice, so a list cut short would miss it, and a
    // repeated owner must still give one entry with its mark once.
    owners << groupLine << groupLine;
    const auto marks = ReadIsoMarkTexts(db(), IsoMarkOwner::GroupLine, owners);
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks.value(groupLine).names, "LATE");
    EXPECT_EQ(marks.value(groupLine).ids, QList<qint64>{late});
}
