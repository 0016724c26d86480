/*
 * Saves and reads back the remark of a line and checks the outcome reported when the line no
 * longer exists. A LineRef pairs an id with a flag that picks the table: true for an item line in
 * sample_regis_group, false for a detail line in sample_regis_detail. The id and the flag must
 * match, since the same number can occur in both tables.
 */
#include "approval/LineRemarks.h"
#include "ApprovalData.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace pelmora::approval {
namespace {

class LineRemarksTest : public pelmora::test::DbTest {
protected:
    test::ApprovalData data{db()};
};

TEST_F(LineRemarksTest, StoresTheTextAsTypedOnItemAndDetailLines)
{
    const qint64 job = data.job(QStringLiteral("73/00040"));
    const LineRef item{data.itemLine(job, QStringLiteral("73-00040")), true};
    const LineRef detail{data.detailLine(data.groupLine(job, QStringLiteral("73-00041"))), false};
    // The apostrophe would break SQL put together from plain text, and the line break shows that
    // the remark isn't flattened to one line.
    const QString typed = QStringLiteral("O'Brien\nline 2");
    for (const LineRef& line : {item, detail}) {
        ASSERT_EQ(SaveLineRemark(db(), line, typed), RemarkSaveOutcome::Saved);
        const std::optional<LineRemark> stored = ReadLineRemark(db(), line);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->remarks, typed);
    }
    // The sample number was given to the group line, so for a detail line it has to be fetched
    // from its parent.
    EXPECT_EQ(ReadLineRemark(db(), detail)->sampleNo, QStringLiteral("73-00041"));
}

TEST_F(LineRemarksTest, AnEmptyBoxStoresAnEmptyTextNotNull)
{
    const LineRef line{data.itemLine(data.job(QStringLiteral("73/00042")), QStringLiteral("73-00042")), true};
    // A null QString equals an empty one, so this comparison can't tell NULL from ''. The count
    // below can, because NULL never matches remarks = ''.
    ASSERT_EQ(ReadLineRemark(db(), line)->remarks, QString());
    ASSERT_EQ(SaveLineRemark(db(), line, QString()), RemarkSaveOutcome::Saved);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE remarks = ''")), 1);
}

TEST_F(LineRemarksTest, ALineDeletedMeanwhileIsReported)
{
    const LineRef line{
        data.detailLine(data.groupLine(data.job(QStringLiteral("73/00043")), QStringLiteral("73-00043"))), false};
    db::execute(db(), QStringLiteral("DELETE FROM sample_regis_detail WHERE id = :id"), {{":id", line.id}});
    EXPECT_FALSE(ReadLineRemark(db(), line));
    EXPECT_EQ(SaveLineRemark(db(), line, QStringLiteral("too late")), RemarkSaveOutcome::LineGone);
    // The detail line's group still exists, so this also shows that the text wasn't written there
    // instead.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE remarks = 'too late'")), 0);
}

} // namespace
} // namespace pelmora::approval
