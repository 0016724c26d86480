#include "approval/ApprovalItemList.h"
#include "approval/DetailLineList.h"
#include "db/DemoData.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace pelmora::approval {
namespace {

class DemoApprovalTest : public pelmora::test::DbTest {
protected:
    qint64 staffId(const char* code)
    {
        return db::Query(db(), QStringLiteral("SELECT id FROM staff WHERE code = '%1'").arg(QLatin1String(code)))
            .scalar()
            ->toLongLong();
    }
};

// The demo database opens the approval screen with marked lines for the team leader and the
// section manager, as their first searches ask for them.
TEST_F(DemoApprovalTest, TheTeamLeaderAndTheSectionManagerFindMarkedLines)
{
    db::DemoData::load(db());
    ItemSearch search;
    search.jobType = QStringLiteral("ALL");
    search.marks = {.either = true};
    search.statusCode = QStringLiteral("RE");
    search.leaderName = QStringLiteral("Wichai Boonmee");
    search.scope.kind = ScopeKind::LeaderMethods;
    search.scope.staffId = staffId("tl");
    QStringList items;
    for (const ApprovalLine& line : ReadApprovalLines(db(), search)) {
        if (line.sampleNo == QLatin1String("73-00250"))
            items << line.testItem;
    }
    items.sort();
    EXPECT_EQ(items, (QStringList{"Aflatoxin B1", "Carbendazim", "Imidacloprid"}));

    search.statusCode = QStringLiteral("AR");
    search.leaderName.clear();
    const qint64 chemistry =
        db::Query(db(), QStringLiteral("SELECT id FROM section WHERE code = 'CHE'")).scalar()->toLongLong();
    search.scope = ItemScope{};
    search.scope.kind = ScopeKind::OwnSection;
    search.scope.sectionId = chemistry;
    items.clear();
    for (const ApprovalLine& line : ReadApprovalLines(db(), search)) {
        if (line.sampleNo == QLatin1String("73-00251"))
            items << line.testItem;
    }
    items.sort();
    EXPECT_EQ(items, (QStringList{"Chlorpyrifos", "Imidacloprid"}));
}

// The approval detail window opens with marked lines for the lab manager ("Approved Result") and
// approved lines of shipment jobs for the assistant general manager ("Approved", "MA/SBS").
TEST_F(DemoApprovalTest, TheDetailWindowsPresetsFindLines)
{
    db::DemoData::load(db());
    DetailSearch labManager;
    labManager.statusCode = QStringLiteral("AR");
    labManager.marks = {.either = true};
    EXPECT_FALSE(ReadDetailLines(db(), labManager).lines.empty());

    DetailSearch finalApprover;
    finalApprover.statusCode = QStringLiteral("A");
    finalApprover.jobType = QStringLiteral("MA/SBS");
    finalApprover.marks = {.either = true};
    EXPECT_GT(ReadDetailLines(db(), finalApprover).returnedRows, 0);
}

} // namespace
} // namespace pelmora::approval
