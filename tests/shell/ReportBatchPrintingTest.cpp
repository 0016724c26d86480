/*
 * Prints batches of unit listings into one PDF and checks the result, the file and the message
 * boxes together. One test mixes a missing template into the batch; the other presses Cancel while
 * the batch runs. Both look for the progress dialog among the application's top-level windows,
 * since the batch call does not hand it out.
 */
#include "shell/ReportBatchPrinting.h"
#include "ReportSessionFixture.h"
#include "reporting/Condition.h"

#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace pelmora::shell;
using namespace pelmora::reporting;

namespace pelmora::test {

class ReportBatchPrintingTest : public ReportSessionFixture {
protected:
    void SetUp() override { addUnits({{"PPM", "ppm"}, {"KG", "Kilogram"}}); }

    static BatchDocument unitListing(const char* code)
    {
        return {QStringLiteral("Master\\unit.rpt"), Selection::field("unit.code").eq(code), {}};
    }

    // Static, so that the timer's lambda can call it without capturing the test.
    static QList<QProgressDialog*> visibleProgress()
    {
        QList<QProgressDialog*> shown;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible())
                shown << dialog;
        }
        return shown;
    }

    QTemporaryDir output;
};

TEST_F(ReportBatchPrintingTest, WritesThePdfAndListsWhatWasNotPrinted)
{
    const QString pdf = output.filePath(QStringLiteral("units.pdf"));
    // The missing template stands in the middle, so a count of 2 shows that the batch went on
    // after the failure.
    const QList<BatchDocument> documents = {
        unitListing("KG"), {QStringLiteral("Master\\missing.rpt"), {}, {}}, unitListing("PPM")};
    const BatchResult result = PrintReportBatch(state, documents, BatchTarget::Pdf, pdf);
    EXPECT_TRUE(result.written());
    EXPECT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, QStringLiteral("Information"));
    EXPECT_TRUE(prompter.lastText().startsWith(
        QStringLiteral("Printed 2 of 3 documents.\nNot printed:\nMaster\\missing.rpt: the template")))
        << prompter.lastText().toStdString();
    EXPECT_TRUE(visibleProgress().isEmpty());
}

TEST_F(ReportBatchPrintingTest, CancelInTheProgressDialogWritesAndShowsNothing)
{
    const QString pdf = output.filePath(QStringLiteral("cancelled.pdf"));
    const QList<BatchDocument> documents(60, unitListing("KG"));
    // Queued before the batch starts, because the call below returns only when the batch is over.
    // The lambda runs once the batch lets events through, and the 60 documents leave work to
    // cancel at that point.
    QTimer::singleShot(0, [] {
        const QList<QProgressDialog*> shown = visibleProgress();
        // A failed ASSERT leaves only this lambda; the batch would then run on to its end.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first()->objectName(), QStringLiteral("dlgReportBatch"));
        QPushButton* cancel = shown.first()->findChild<QPushButton*>();
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
        cancel->click();
    });
    const BatchResult result = PrintReportBatch(state, documents, BatchTarget::Pdf, pdf);
    EXPECT_TRUE(result.canceled);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(prompter.empty());
}

} // namespace pelmora::test
