/*
 * Checks printing of certificates, drafts, receipts and physical checks for ranges of sample ids.
 * One test covers the range rules alone; the others open the page through the window registry,
 * type ranges, click a button and then compare the PDF, the message shown and the database. Final
 * prints must log and finish the samples they cover, while drafts change nothing. Every batch goes
 * to one PDF path, and the check for that file also deletes it, so that each click is judged by
 * its own output.
 */
#include "support/CertificateJobs.h"

#include "common/AppState.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "sampledetail/RangePrints.h"
#include "sampledetail/ui/MultiPrintPage.h"
#include "sampledetail/ui/RegisterWindows.h"
#include "shell/SharedWindows.h"
#include "shell/WindowRegistry.h"
#include "support/ProgramRun.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"
#include "widgets/MaskedEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace pelmora::sampledetail;
using namespace pelmora::sampledetail::ui;

namespace pelmora::test {

namespace {

// The text of a masked box in which nothing has been typed. It is not an empty string, so the
// range check has to recognise it.
const QString kUntouched = QStringLiteral("__-_____");

// The page is created by name through the registry, which knows only the windows registered here.
shell::WindowRegistrar sampleDetailWindows()
{
    shell::WindowRegistrar registrar;
    shell::registerSharedWindows(registrar);
    registerWindows(registrar);
    return registrar;
}

} // namespace

// An accepted set of ranges gives an empty string and a refused one gives the message to show.
TEST(SampleRangeCheckTest, FiscalYearsFirstThenTheSpanOfTheRows)
{
    const QString fiscal = QStringLiteral("Cannot print across fiscal year");
    const QString limit =
        QStringLiteral("Total number from range of multiple printing must less than 30 Sample ID (s).");
    struct Case {
        QList<SampleIdRange> rows;
        QString expected;
    };
    // A row's span is its last number minus its first, and the spans of the rows are added up:
    // 00001 to 00031 is 30 and passes, 00001 to 00032 is 31 and does not. Rows of different years
    // still share the total, as in 20 + 9 + 2 = 31. The reversed row would count as -40 or 40: the
    // first would let 59 through as 19, the second would refuse 19 as 59, so it must count as
    // zero.
    const QList<Case> cases = {
        {{{"26-00001", "26-00031"}}, {}}, // a span of 30
        {{{"26-00001", "26-00032"}}, limit},
        {{{"25-00100", "25-00110"}, {"26-00001", "26-00015"}}, {}}, // each row in one year
        {{{"25-00100", "26-00001"}, {"26-00001", "26-00002"}}, fiscal},
        {{{kUntouched, kUntouched}, {"26-00005", kUntouched}}, fiscal}, // one box of a row typed
        {{{"26-00050", "26-00010"}, {"26-00001", "26-00060"}}, limit},  // a reversed row adds nothing
        {{{"26-00050", "26-00010"}, {"26-00001", "26-00020"}}, {}},
        {{{kUntouched, kUntouched}, {kUntouched, kUntouched}, {kUntouched, kUntouched}}, {}},
        {{{"26-123__", "26-00124"}}, fiscal},                       // a box typed in part
        {{{"26-00001", "26-00021"}, {"26-00030", "26-00040"}}, {}}, // 20 + 10
        {{{"26-00001", "26-00021"}, {"26-00030", "26-00041"}}, limit},
        {{{"26-00001", "26-00021"}, {"26-00030", "26-00039"}, {"25-00001", "25-00003"}}, limit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSampleRanges(c.rows).toStdString(), c.expected.toStdString())
            << c.rows.first().from.toStdString() << ".." << c.rows.first().to.toStdString();
}

class MultiPrintPageTest : public DbTest {
protected:
    MultiPrintPageTest()
    {
        state.DbConnection = &db();
        state.CurrentStaffId = 5;
        state.ReportFolder = sourceReportFolder();
    }

    // Creates a fresh page for the role and returns null if the registry gives none. The role is
    // set first because the page's buttons depend on it. Output is sent to a PDF file, so no
    // printer is involved.
    MultiPrintPage* open(const QString& role = QStringLiteral("Cert"))
    {
        state.CurrentRoleCode = pelmora::common::Role::fromStored(role);
        page.reset(qobject_cast<MultiPrintPage*>(
            registry.createPage(QStringLiteral("frmInformation/PrintMultipleCertificate"))));
        if (page)
            page->setOutput(reporting::BatchTarget::Pdf, pdf());
        return page.get();
    }

    // A job of one sample whose item lines stand in the statuses given.
    qint64 addSample(const QString& sampleNo, QList<const char*> statuses, const char* regisFlag = "L")
    {
        // The job number follows from the sample id: 26-00004 becomes 26/00004.
        const qint64 job =
            jobs.addJob(sampleNo.left(2) + QLatin1Char('/') + sampleNo.mid(3), QString::fromLatin1(regisFlag));
        int order = 0;
        for (const char* status : statuses) {
            LineValues values;
            values.status = QString::fromLatin1(status);
            // The ids pile up over all samples of a test, so after a sample of three lines the
            // next sample's first line is lines[3].
            lines << jobs.addItemLine(job, sampleNo, item, ++order, values);
        }
        return job;
    }
    // Fills one row of the range boxes, counted from 0. The page must be open.
    void range(int row, const char* from, const char* to)
    {
        page->txt_from[row]->setText(QString::fromLatin1(from));
        page->txt_to[row]->setText(QString::fromLatin1(to));
    }
    qint64 logRows(int printType)
    {
        return count(QStringLiteral("SELECT count(*) FROM sample_print_cer WHERE print_type = %1").arg(printType));
    }
    QString pdf() const { return output.filePath(QStringLiteral("batch.pdf")); }
    // Removing succeeds only if the file was there, so this both reports a print and clears the
    // way for the next one. A second call without a new print returns false.
    bool printed() { return QFile::remove(pdf()); }

    common::AppState state;
    shell::WindowRegistry registry{state, nullptr, sampleDetailWindows()};
    RecordingPrompter prompter;
    CertificateJobs jobs{db()};
    // Uses jobs, so it must be declared after it.
    qint64 item = jobs.addItem(QStringLiteral("Moisture"));
    QList<qint64> lines;
    QTemporaryDir output;
    // Declared last and therefore destroyed first, while the state, the registry and the output
    // folder still exist.
    std::unique_ptr<MultiPrintPage> page;
};

TEST_F(MultiPrintPageTest, TheInformationWindowGetsThePageAndDraftOnlyRolesSeeNoPrintButton)
{
    ASSERT_NE(open(QStringLiteral("Cert")), nullptr);
    EXPECT_EQ(widgets::MaskedText(page->txt_from[0]), kUntouched);
    EXPECT_EQ(page->Combo1->currentText(), "No");
    EXPECT_TRUE(page->chk_eSig->isChecked());
    EXPECT_FALSE(page->printButtons[0]->isHidden());
    // Opening again replaces the page, so the buttons checked below belong to the new role.
    ASSERT_NE(open(QStringLiteral("CS")), nullptr);
    EXPECT_TRUE(page->printButtons[3]->isHidden());
    EXPECT_FALSE(page->draftButtons[3]->isHidden());
}

TEST_F(MultiPrintPageTest, AFinalBatchPrintsThePrintableSamplesLogsThemAndListsTheOthers)
{
    // The unapproved line keeps this sample out of the print. It is added first although its
    // number is fourth, and the message still lists it in order of number.
    const qint64 working = addSample("26-00004", {"A", "P"});
    addSample("26-00001", {"A", "A"});
    // A cancelled line beside an approved one does not hold the sample back, and the next sample
    // shows that a finished one can be printed as well.
    addSample("26-00002", {"A", "C"});
    addSample("26-00003", {"F"}, "I");
    addSample("26-00005", {"C"}); // nothing to certify
    // In the second round the samples were already finished by the first, yet the same three must
    // print again. They are logged under the other print type, so each type counts 3.
    for (const CertificateKind kind : {CertificateKind::Normal, CertificateKind::Mdl}) {
        ASSERT_NE(open(), nullptr);
        range(0, "26-00001", "26-00005");
        prompter.clear();
        // Kinds count from 1 and buttons from 0. The kind's number is also the print type that
        // logRows looks for.
        page->printButtons[static_cast<int>(kind) - 1]->click();
        EXPECT_TRUE(printed());
        EXPECT_EQ(prompter.lastText(), "Printed 3 of 5 documents.\nNot printed:\n26-00004: a line is not approved yet\n"
                                       "26-00005: no line to certify");
        EXPECT_EQ(logRows(static_cast<int>(kind)), 3);
        EXPECT_FALSE(state.PrintWithESignature);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_print_cer WHERE sample_no = '26-00004'")), 0);
    // Leaving out the unapproved job, three are finished, so the job whose only line is cancelled
    // is not among them.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis WHERE status = 'F' AND id <> %1").arg(working)),
              3);
}

TEST_F(MultiPrintPageTest, CancelDuringAFinalBatchPrintsAndLogsNothing)
{
    for (const char* sampleNo : {"26-00001", "26-00002", "26-00003", "26-00004"})
        addSample(QString::fromLatin1(sampleNo), {"A", "A"});
    ASSERT_NE(open(), nullptr);
    range(0, "26-00001", "26-00004");
    bool canceled = false;
    // The click below does not return until the batch is over, so cancelling has to come from a
    // timer event handled while it runs. The locals captured by reference are still alive then.
    QTimer::singleShot(0, page.get(), [&] {
        auto* progress = page->findChild<QProgressDialog*>(QStringLiteral("dlgReportBatch"));
        ASSERT_TRUE(progress && progress->isVisible()) << "the batch is running";
        QPushButton* cancel = progress->findChild<QPushButton*>();
        ASSERT_TRUE(cancel);
        cancel->click();
        canceled = true;
    });
    page->printButtons[1]->click();
    // A failed ASSERT inside the timer's function leaves only that function, so the flag proves
    // that Cancel was really clicked.
    EXPECT_TRUE(canceled);
    EXPECT_FALSE(printed());
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
    // Cancelling drops the whole batch: no sample may be logged or finished, not even one handled
    // before the click.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_print_cer")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE status = 'F'")), 0);
    EXPECT_FALSE(state.PrintWithESignature);
}

TEST_F(MultiPrintPageTest, ASampleWhoseLogIsRefusedAfterThePrintIsListedAsPrintedButNotLogged)
{
    addSample("26-00001", {"A"});
    const qint64 second = addSample("26-00002", {"A", "A"});
    addSample("26-00003", {"A"});
    // This laboratory's database takes one logged print per sample, and 26-00002 has one.
    db::execute(db(), QStringLiteral("CREATE UNIQUE INDEX one_print_per_sample ON sample_print_cer (sample_no)"));
    // This row takes the one place the index allows for 26-00002, so logging its new print must
    // fail while the other two samples succeed.
    db::execute(
        db(),
        QStringLiteral("INSERT INTO sample_print_cer (sample_regis_id, sample_no, print_type, print_date, print_by)"
                       " VALUES (:job, '26-00002', 1, %1, 5)")
            .arg(db().dialect().nowExpression()),
        {{QStringLiteral(":job"), second}});
    ASSERT_NE(open(), nullptr);
    range(0, "26-00001", "26-00003");
    page->printButtons[0]->click();
    EXPECT_TRUE(printed());
    // All three documents were printed, so the message has no "Printed x of y" part and names only
    // the sample without a log.
    EXPECT_EQ(prompter.lastText(), "Printed but not logged:\n26-00002: the log could not be written");
    // The three rows are the one inserted above and the new ones for 26-00001 and 26-00003.
    EXPECT_EQ(logRows(1), 3);
    // The refused sample's transaction wrote nothing; the others are finished.
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE status = 'F' AND sample_no = '26-00002'")),
        0);
    // One line each from 26-00001 and 26-00003. The two lines of 26-00002 stay unfinished, because
    // its status change is undone along with its log.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE status = 'F'")), 2);
}

TEST_F(MultiPrintPageTest, DraftsPrintEverySampleAndWriteNothing)
{
    addSample("26-00001", {"P"});
    addSample("26-00002", {"C"});
    ASSERT_NE(open(), nullptr);
    // The third row is used with the first two untouched, so the page must read every row and skip
    // the empty ones.
    range(2, "26-00001", "26-00002");
    page->chk_eSig->setChecked(false);
    page->draftButtons[0]->click();
    EXPECT_TRUE(printed()) << "a sample in work is drafted";
    // A sample whose lines are all cancelled is selected but has no certificate lines to print.
    EXPECT_EQ(prompter.lastText(),
              "Printed 1 of 2 documents.\nNot printed:\nCertificateI_1.rpt ({view_report_cer.sample_no} = '26-00002'):"
              " no records match the selection");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_print_cer")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE status = 'F'")), 0);
}

TEST_F(MultiPrintPageTest, SplitModePrintsOneCertificatePerSplitReportAndLogsTheSampleOnce)
{
    addSample("26-00001", {"A", "A", "A"});
    jobs.addLineToSplit(QStringLiteral("26-00001/01"), lines[0]);
    jobs.addLineToSplit(QStringLiteral("26-00001/02"), lines[1]);
    addSample("26-00002", {"P"});
    // Index 3 is the line of 26-00002, after the three of 26-00001.
    jobs.addLineToSplit(QStringLiteral("26-00002/01"), lines[3]);
    addSample("26-00003", {"A"}); // no split report: not in the batch
    ASSERT_NE(open(), nullptr);
    range(0, "26-00001", "26-00003");
    page->Combo1->setCurrentText(QStringLiteral("Yes"));
    page->printButtons[0]->click();
    EXPECT_TRUE(printed());
    // The documents are counted by split report: two for 26-00001, which print, and one for
    // 26-00002, which does not. The log counts samples instead, so the two prints leave one row.
    EXPECT_EQ(prompter.lastText(), "Printed 2 of 3 documents.\nNot printed:\n26-00002: a line is not approved yet");
    EXPECT_EQ(logRows(1), 1);
}

TEST_F(MultiPrintPageTest, TheSplitTextChoosesWholeSamplesAndOnlyATypedNoEnablesTheLists)
{
    addSample("26-00001", {"A"}); // no split reports: split mode finds nothing
    ASSERT_NE(open(), nullptr);
    range(0, "26-00001", "26-00001");
    struct Case {
        const char* typed;
        bool wholeSamples;
        bool listsEnabled;
    };
    // Any spelling of "no" selects whole samples, but only capital "NO" enables the two list
    // buttons. The order matters, because the last case leaves them disabled for the check after
    // the loop.
    for (const Case& c : {Case{"no", true, false}, Case{"No", true, false}, Case{"NO", true, true},
                          Case{"Yes", false, false}, Case{"", false, false}}) {
        page->Combo1->lineEdit()->clear();
        // The text goes in as key presses because QLineEdit reports textEdited only for a user's
        // edits, not for clear() or setText(). For the empty case a letter is typed and deleted
        // again, so that the empty text also comes from typing.
        QTest::keyClicks(page->Combo1->lineEdit(), *c.typed ? QString::fromLatin1(c.typed) : QStringLiteral("x"));
        if (!*c.typed)
            QTest::keyClick(page->Combo1->lineEdit(), Qt::Key_Backspace);
        EXPECT_EQ(page->Btn_receive_sample->isEnabled(), c.listsEnabled) << c.typed;
        EXPECT_EQ(page->Btn_Physical_check->isEnabled(), c.listsEnabled) << c.typed;
        prompter.clear();
        page->draftButtons[1]->click();
        EXPECT_EQ(printed(), c.wholeSamples) << c.typed;
        // The sample has no split reports, so any text that selects split mode finds nothing,
        // while whole samples print without a message.
        EXPECT_EQ(prompter.lastText(), c.wholeSamples ? QString() : QStringLiteral("No data found   ")) << c.typed;
    }
    page->Combo1->setCurrentIndex(0); // a choice from the list leaves the lists as they were
    EXPECT_FALSE(page->Btn_receive_sample->isEnabled());
}

TEST_F(MultiPrintPageTest, UntouchedRangesFindNoDataAndRefusedRangesPrintNothing)
{
    addSample("26-00001", {"A"});
    ASSERT_NE(open(), nullptr);
    // The list buttons respond here too, so they start out enabled on a new page. Each click must
    // bring up exactly one message.
    for (QPushButton* button :
         {page->draftButtons[0], page->printButtons[0], page->Btn_receive_sample, page->Btn_Physical_check}) {
        prompter.clear();
        button->click();
        ASSERT_EQ(prompter.boxes().size(), 1) << button->objectName().toStdString();
        EXPECT_EQ(prompter.lastText(), "No data found   ");
        EXPECT_FALSE(printed());
    }
    // 26-00001 is approved and could be printed by itself, so the empty log shows that the range
    // was refused as a whole before any sample was handled.
    range(0, "26-00001", "27-00001");
    prompter.clear();
    page->printButtons[0]->click();
    EXPECT_EQ(prompter.lastText(), "Cannot print across fiscal year");
    EXPECT_EQ(logRows(1), 0);
}

TEST_F(MultiPrintPageTest, ReceiptsAndPhysicalChecksPrintEverySampleWithoutTheLimit)
{
    // The span is 31, which a certificate batch would refuse. Only three of the numbers exist, and
    // the gaps must not raise a message.
    for (const char* sampleNo : {"26-00001", "26-00016", "26-00032"}) // a span over the certificates' limit
        addSample(QString::fromLatin1(sampleNo), {"P"});
    ASSERT_NE(open(), nullptr);
    range(0, "26-00001", "26-00032");
    page->Btn_receive_sample->click();
    EXPECT_TRUE(printed());
    // The e-signature box is ticked when the page opens, yet the flag must be off after a receipt
    // batch.
    EXPECT_FALSE(state.PrintWithESignature);
    page->Btn_Physical_check->click();
    // The check after the receipts deleted their file, so a PDF found now was written by the
    // physical check.
    EXPECT_TRUE(printed());
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
}

} // namespace pelmora::test
