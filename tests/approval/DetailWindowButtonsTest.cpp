/*
 * Clicks the buttons of the approval screen that lead to other windows and reads what was handed
 * over. A test logs in with a role, opens the screen and then looks at handedTo for the target
 * window, at prompter for messages and at the registry for open windows. Lines have to be entered
 * before the screen opens, because the tests press no search button to list them.
 */
#include "ApprovalScreen.h"
#include "approval/ui/ApprovalLinesModel.h"
#include "approval/ui/ResultTab.h"

#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace pelmora::approval::test {
namespace {

class DetailWindowButtonsTest : public ApprovalScreenTest {
protected:
    // GoogleTest builds a new fixture object for each test, so the job is created for the
    // empty-list test too: a job without lines lists nothing.
    qint64 job = data.job(QStringLiteral("59/00123"));
};

TEST_F(DetailWindowButtonsTest, ViewAndViewPdfHandOverTheHighlightedLine)
{
    LineSpec spec;
    spec.status = QStringLiteral("AR");
    spec.result = QStringLiteral("0.2"); // above its MRL: listed under the preset "Either"
    spec.mrlValue = 0.1;
    spec.applyMrl = QStringLiteral("Y");
    data.itemLine(job, QStringLiteral("59-00123"), spec);
    logIn(QStringLiteral("SM"), QStringLiteral("SM"));
    ASSERT_TRUE(open());
    ui::ResultTab* section = screen->sectionTab();
    ASSERT_EQ(section->lines()->lineCount(), 1);
    // Makes the line current, since both buttons work on the highlighted row.
    section->list->setCurrentIndex(section->list->model()->index(0, 0));

    control<QPushButton>("cmd_sm_view")->click();
    ASSERT_TRUE(handedTo.contains("frmShowSampleDetail"));
    EXPECT_EQ(handedTo["frmShowSampleDetail"].SelectedSampleRegisId, job);
    EXPECT_EQ(handedTo["frmShowSampleDetail"].SelectedSampleNo, QStringLiteral("59-00123"));
    // The job number carries its kind in front here, while the PDF search below gets the plain
    // number 59/00123.
    EXPECT_EQ(handedTo["frmShowSampleDetail"].SelectedJobNo, QStringLiteral("JBL59/00123"));

    control<QPushButton>("cmd_sm_viewPDF")->click();
    ASSERT_TRUE(handedTo.contains("frmViewPDF"));
    const common::WindowHandOff& pdf = handedTo["frmViewPDF"];
    EXPECT_EQ(pdf.PdfSearchBatchNo, QStringLiteral("59/00123"));
    EXPECT_EQ(pdf.SelectedSampleNo, QStringLiteral("59-00123"));
    EXPECT_EQ(pdf.PdfSearchMethod, QString::number(data.defaultMethod()));
    EXPECT_EQ(pdf.PdfSearchAnalyst, QStringLiteral("Malee Suksawat"));
    EXPECT_TRUE(prompter.empty());
}

TEST_F(DetailWindowButtonsTest, OnAnEmptyListViewOpensNothingAndViewPdfAsksForALine)
{
    logIn(QStringLiteral("TL"), QStringLiteral("TL"));
    ASSERT_TRUE(open());
    // Leftovers of an earlier hand-off. They must be gone after the clicks, or a later PDF search
    // could start from an old job.
    state.handOff.PdfSearchBatchNo = QStringLiteral("58/00001");
    state.handOff.PdfSearchMethod = QStringLiteral("7");

    control<QPushButton>("cmd_tl_view")->click();
    EXPECT_TRUE(prompter.empty());
    control<QPushButton>("cmd_tl_viewPDF")->click();
    ASSERT_FALSE(prompter.empty());
    EXPECT_EQ(prompter.last().title, QStringLiteral("Information"));
    EXPECT_EQ(prompter.last().text, QStringLiteral("Please select items  "));
    EXPECT_TRUE(handedTo.isEmpty());
    EXPECT_TRUE(state.handOff.PdfSearchBatchNo.isEmpty());
    EXPECT_TRUE(state.handOff.PdfSearchMethod.isEmpty());
}

TEST_F(DetailWindowButtonsTest, DetailShowsTheOneDetailWindowAndClosingTheScreenClosesIt)
{
    logIn(QStringLiteral("LM"), QStringLiteral("LM"));
    ASSERT_TRUE(open());
    auto* detail = control<QPushButton>("Command4");
    ASSERT_TRUE(detail->isEnabled());

    detail->click();
    QWidget* window = registry->find(QStringLiteral("frmitemreworks"));
    ASSERT_TRUE(window);
    EXPECT_FALSE(state.handOff.OpenedFromApproval) << "cleared by the detail window's first search";
    EXPECT_TRUE(prompter.empty()) << "the first search after the opening stays quiet when it finds nothing";
    detail->click();
    EXPECT_EQ(registry->find(QStringLiteral("frmitemreworks")), window) << "the same window brought forward";

    ASSERT_TRUE(registry->close(QStringLiteral("frmApprove")));
    EXPECT_FALSE(registry->isOpen(QStringLiteral("frmitemreworks")));
}

} // namespace
} // namespace pelmora::approval::test
