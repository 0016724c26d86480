/*
 * Drives the monitoring tab of the information window against a test database: searching, sorting,
 * paging, choosing rows, adding invoice numbers and printing. The fixture opens a real window but
 * swaps three follow-up windows for dialogs that record the hand-off they got and close
 * themselves. Tests fill boxes found by object name, call the tab's click handlers directly, and
 * then read the list, the shared hand-off state, the recorded messages or the printed text. Since
 * opening boxes limit the receive date to recent months, most tests search with those boxes
 * cleared.
 */
#include "InformationFixture.h"

#include "db/Query.h"
#include "information/MonitoringSearch.h"
#include "information/ui/MonitoringTab.h"
#include "information/ui/frmInformation.h"
#include "shell/SharedWindows.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/ScreenTest.h"
#include "support/ViewerWatch.h"

#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace pelmora;
using information::ui::frmInformation;

namespace {

// Positions in the list's model; they have to follow its column order, or the tests read the wrong
// cells.
enum { Received = 0, JobNo = 1, SampleId = 2, Due = 5, BatchStatus = 9, JobId = 13 };

class MonitoringListWindowTest : public information::test::InformationTest {
protected:
    MonitoringListWindowTest()
    {
        state.DbConnection = &db();
        state.CurrentStaffId = 1;
        state.CurrentStaffName = QStringLiteral("ADMINISTRATOR");
        state.ReportFolder = QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
        // The later job is inserted first, and its date 01-02-2015 is smaller than 31-01-2015 as
        // text. Neither insertion order nor text order can thus pass for sorting by date.
        late = addJob("15/00002", {2015, 2, 1});
        addItemLine(late, "15-00002");
        // The JBI job, while the one above is JBL; the invoice test relies on the two being of
        // different kinds.
        early = addJob("15/00001", {2015, 1, 31}, 0, "I");
        addItemLine(early, "15-00001");
        setJob(early, "inv_no", "INV-7");
    }

    // Opens the window; the detail, PDF and registration windows record what they were handed and
    // close at once.
    void open(const QString& role = QStringLiteral("LM"))
    {
        // The old window goes before the registry it was built on is replaced below. A test may
        // call this again to get a window that has not searched yet.
        form.reset();
        state.CurrentRoleCode = pelmora::common::Role::fromStored(role);
        state.IsCertificateRole = role == QLatin1String("Cert");
        shell::WindowRegistrar registrar;
        shell::registerSharedWindows(registrar);
        for (const char* formName : {"frmShowSampleDetail", "frmViewPDF", "frmSample_regisJBL"}) {
            registrar.registerWindow({formName, formName, shell::WindowKind::TopLevel},
                                     [this, formName](shell::WindowContext& context) {
                                         // The hand-off is copied at the moment of opening, so
                                         // later changes to the shared state don't alter what was
                                         // recorded.
                                         opened.append({QString::fromLatin1(formName), context.handOff});
                                         auto* dialog = new QDialog;
                                         // Runs when the event loop next turns, including the
                                         // dialog's own loop if it is shown modally, so the
                                         // handler that opened it can return.
                                         QTimer::singleShot(0, dialog, &QDialog::reject);
                                         return dialog;
                                     });
        }
        registry = std::make_unique<shell::WindowRegistry>(state, nullptr, std::move(registrar));
        shell::WindowContext context{state, *registry, state.handOff};
        form = std::make_unique<frmInformation>(context);
        form->resize(1100, 760);
        form->show();
        form->activateWindow();
        // A failed ASSERT leaves just this function; the test body goes on after it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Searches every sample whatever its receive date.
    void searchAll()
    {
        box("msk_ST_FRec")->clear();
        box("msk_ST_TRec")->clear();
        tab()->cmd_monitoring_Click();
    }
    information::ui::MonitoringTab* tab() { return form->information; }
    QLineEdit* box(const char* name) { return form->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QTreeView* list() { return form->findChild<QTreeView*>(QStringLiteral("LV_monitoring")); }
    // Reads the rows the model has loaded so far, which for a long list is less than the full
    // result.
    QStringList column(int column)
    {
        QStringList texts;
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            texts << list()->model()->index(row, column).data().toString();
        return texts;
    }
    // Makes the row current without a mouse click; tests call the click handler themselves
    // afterwards.
    void chooseRow(int row) { list()->setCurrentIndex(list()->model()->index(row, 0)); }
    // Clicks a little inside the section's left edge, at half height. The section has to be
    // scrolled into view for the click to reach it.
    void clickHeader(int column)
    {
        QHeaderView* header = list()->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }

    // Members are destroyed in reverse order: the window first, then the registry, then the state
    // both were built on. Keep them declared in this order.
    common::AppState state;
    pelmora::test::RecordingPrompter prompter;
    std::unique_ptr<shell::WindowRegistry> registry;
    std::unique_ptr<frmInformation> form;
    QList<std::pair<QString, common::WindowHandOff>> opened;
    qint64 late = 0, early = 0;
};

TEST_F(MonitoringListWindowTest, ASearchEndsNewestFirstAndHeadersSortByValue)
{
    open();
    searchAll();
    EXPECT_EQ(column(Received), QStringList({"01-02-2015", "31-01-2015"}));
    EXPECT_EQ(form->findChild<QLabel*>("lblcount_sample")->text(), "2");
    EXPECT_EQ(list()->header()->sortIndicatorSection(), Received);
    // A newly chosen column starts with the largest value on top, and a second click on it
    // reverses the order. Coming back to the receive date starts from the newest again.
    clickHeader(Due);
    EXPECT_EQ(column(Due), QStringList({"08-02-2015", "07-02-2015"}));
    clickHeader(Due);
    EXPECT_EQ(column(Due), QStringList({"07-02-2015", "08-02-2015"}));
    clickHeader(Received);
    EXPECT_EQ(column(Received), QStringList({"01-02-2015", "31-01-2015"}));
    EXPECT_TRUE(prompter.empty());
}

TEST_F(MonitoringListWindowTest, ALongListShowsItsFirstPageAndCountsAfterIt)
{
    const int perPage = information::MonitoringSearch::kJobsPerPage;
    // These jobs are received on 1 March, after both fixture jobs, so they fill the first page and
    // push the other two onto the next.
    for (int number = 3; number < 3 + perPage; ++number) { // a page of newer jobs
        const QString serial = QString::number(number).rightJustified(5, QLatin1Char('0'));
        addItemLine(addJob("15/" + serial, {2015, 3, 1}), "15-" + serial);
    }
    open();
    auto* count = form->findChild<QLabel*>("lblcount_sample");
    searchAll();
    EXPECT_EQ(list()->model()->rowCount(), perPage) << "the first page";
    // When the result goes past one page the count is left blank and filled in later from the
    // event loop, which QTRY_COMPARE keeps running. A short result, as in the test above, has its
    // count at once.
    EXPECT_EQ(count->text(), "") << "counted once the first screen shows";
    QTRY_COMPARE(count->text(), QString::number(perPage + 2));
    // The model loads page by page; without this loop the two oldest rows would not be there to
    // compare.
    while (list()->model()->canFetchMore({}))
        list()->model()->fetchMore({});
    EXPECT_EQ(column(Received).mid(perPage), QStringList({"01-02-2015", "31-01-2015"}));

    // Leaves a count pending, because the event loop does not run before the next search starts.
    searchAll();
    box("msk_batch_no")->setText("15/00001"); // a newer search before the count of the last one
    tab()->cmd_monitoring_Click();
    EXPECT_EQ(count->text(), "1");
    // Gives the pending count its chance to run; if it were not dropped, the label would change
    // from 1 to the full number.
    QCoreApplication::processEvents();
    EXPECT_EQ(count->text(), "1") << "the earlier search's count is dropped";
    EXPECT_TRUE(prompter.empty());
}

TEST_F(MonitoringListWindowTest, ASearchThatFindsNothingSaysSo)
{
    open();
    tab()->cmd_monitoring_Click(); // the last two months hold none of the 2015 jobs
    EXPECT_EQ(prompter.lastText(), " Search not found ");
    EXPECT_EQ(prompter.last().title, "Result");
    EXPECT_EQ(form->findChild<QLabel*>("lblcount_sample")->text(), "0");
    // The button must be usable again after a search without results.
    EXPECT_TRUE(tab()->cmd_monitoring->isEnabled());
}

TEST_F(MonitoringListWindowTest, RowClicksHandOffTheSample)
{
    open();
    searchAll();
    // Newest first, so row 1 is the JBI job of 31 January; choosing it also fills the invoice
    // boxes and sets the kind button.
    chooseRow(1);
    tab()->LV_monitoring_Click();
    EXPECT_EQ(state.handOff.SelectedSampleRegisId, early);
    EXPECT_EQ(state.handOff.SelectedSampleNo, "15-00001");
    EXPECT_EQ(state.handOff.SelectedJobNo, "JBI15/00001");
    EXPECT_EQ(box("mskbatch_no_inv")->text(), "15/00001");
    EXPECT_EQ(box("txtInvoice")->text(), "INV-7");
    EXPECT_TRUE(form->findChild<QRadioButton*>("optjbi")->isChecked());

    chooseRow(0);
    tab()->LV_monitoring_DblClick();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].first, "frmShowSampleDetail");
    EXPECT_EQ(opened[0].second.SelectedSampleNo, "15-00002");
    EXPECT_EQ(opened[0].second.SelectedTaskStatus, "Processing");
    // Only certificate roles search again: the strip keeps the row's values here.
    EXPECT_EQ(box("mskbatch_no_inv")->text(), "15/00002");

    const QRect rect = list()->visualRect(list()->model()->index(1, 0));
    // The row comes from the mouse position, not from the current row, which is still row 0 here.
    tab()->LV_monitoring_RightClick(rect.center());
    EXPECT_EQ(state.handOff.SelectedSampleNo, "15-00001");
    EXPECT_TRUE(form->Popmenu->isVisible());
    // An open popup would keep taking the input, so it is closed before the fixture goes.
    form->Popmenu->close();
}

TEST_F(MonitoringListWindowTest, ASampleWithoutASampleIdOpensNoDetail)
{
    // Received one day after the newest fixture job, so the sample without a number lands in row
    // 0, where it is shown as N/A.
    addItemLine(addJob("15/00003", {2015, 2, 2}), "");
    open(QStringLiteral("Cert"));
    searchAll();
    ASSERT_EQ(column(SampleId).first(), "N/A");
    chooseRow(0);
    tab()->LV_monitoring_DblClick();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(prompter.lastText(), "This sample has no sample ID yet, there is no detail to show");
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Information);
}

TEST_F(MonitoringListWindowTest, ACertificateRoleSearchesAgainAfterTheDetailWindow)
{
    open(QStringLiteral("Cert"));
    searchAll();
    chooseRow(0);
    tab()->LV_monitoring_DblClick();
    // displayText includes the blanks of the input mask, so this is what an emptied box looks
    // like.
    EXPECT_EQ(box("mskbatch_no_inv")->displayText(), "__/_____");
    // The repeated search keeps the cleared receive boxes; with the opening dates it would find
    // none of the 2015 jobs.
    EXPECT_EQ(column(Received).size(), 2);
}

TEST_F(MonitoringListWindowTest, ThePdfButtonHandsOverTheRowOrNothing)
{
    open();
    // Leftovers from earlier use: with no row chosen the sample and batch numbers are emptied,
    // while the analyst stays as it was. With a row, the analyst becomes the current staff name.
    state.handOff.PdfSearchAnalyst = QStringLiteral("before");
    state.handOff.SelectedSampleNo = QStringLiteral("old");
    tab()->cmd_view_pdf_Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].second.SelectedSampleNo, "");
    EXPECT_EQ(opened[0].second.PdfSearchBatchNo, "");
    EXPECT_EQ(opened[0].second.PdfSearchAnalyst, "before");
    searchAll();
    chooseRow(1);
    tab()->cmd_view_pdf_Click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].second.SelectedSampleNo, "15-00001");
    EXPECT_EQ(opened[1].second.PdfSearchBatchNo, "15/00001");
    EXPECT_EQ(opened[1].second.PdfSearchAnalyst, "ADMINISTRATOR");
}

TEST_F(MonitoringListWindowTest, GoToApplicationNeedsARow)
{
    open(QStringLiteral("RC"));
    // The spy has to be connected before the first click, or a signal sent without a row would go
    // unnoticed.
    QSignalSpy asked(tab(), &information::ui::MonitoringTab::goToApplication);
    tab()->Command7_Click();
    EXPECT_EQ(asked.count(), 0);
    searchAll();
    chooseRow(1);
    tab()->Command7_Click();
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(state.handOff.SelectedJobNo, "JBI15/00001");
    EXPECT_FALSE(state.handOff.RegistrationOpenBlank);
    EXPECT_TRUE(registry->close(QStringLiteral("frmSample_regisJBL")));
}

TEST_F(MonitoringListWindowTest, InvoiceNumbersGoOnTheJobOfTheKindShown)
{
    struct Case {
        const char* name;
        bool jbl;
        QString batch;
        QString invoice;
        QString message;
        QString lateInvoice;
        QString earlyInvoice;
    };
    // The cases run in sequence on the same two jobs, and the last two columns are the values
    // stored after each step. O'Neil 1 therefore stays on the later job once the third case has
    // written it, so reordering the cases means working out those columns again.
    const QList<Case> cases = {
        {"same number again", false, "15/00001", "INV-7", "Invoice no. has been input into Batch No.JBI15/00001", "",
         "INV-7"},
        {"wrong kind", true, "15/00001", "INV-8", " Search not found ", "", "INV-7"},
        {"apostrophe", true, "15/00002", "O'Neil 1", "Invoice no. has been input into Batch No.JBL15/00002", "O'Neil 1",
         "INV-7"},
        {"empty text", false, "15/00001", "", "Invoice no. has been input into Batch No.JBI15/00001", "O'Neil 1", ""},
        {"no job", false, "15/09999", "X", " Search not found ", "O'Neil 1", ""},
    };
    open();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Cleared for each case, so the first message read below belongs to this click.
        prompter.clear();
        form->findChild<QRadioButton*>(test.jbl ? "optjbl" : "optjbi")->setChecked(true);
        box("mskbatch_no_inv")->setText(test.batch);
        box("txtInvoice")->setText(test.invoice);
        tab()->cmdaddinvoice_Click();
        ASSERT_FALSE(prompter.empty());
        EXPECT_EQ(prompter.boxes().first().text, test.message);
        // Reads the stored value straight from the table, not from the window; a missing or null
        // value comes back as an empty text.
        const auto invoice = [&](qint64 job) {
            return db::Query(db(), "SELECT inv_no FROM sample_regis WHERE id = :id")
                .bind(":id", job)
                .scalar()
                .value_or(QVariant())
                .toString();
        };
        EXPECT_EQ(invoice(late), test.lateInvoice);
        EXPECT_EQ(invoice(early), test.earlyInvoice);
    }
    prompter.clear();
    // Without a batch number the click ends without a message.
    box("mskbatch_no_inv")->clear();
    tab()->cmdaddinvoice_Click();
    EXPECT_TRUE(prompter.empty());
}

TEST_F(MonitoringListWindowTest, ThePrintUsesTheLastSearch)
{
    open();
    searchAll();
    // The list was searched without this batch number, so the printout must still hold both
    // samples.
    box("msk_batch_no")->setText("15/00001"); // changed after the search, not searched
    pelmora::test::ViewerWatch viewers(state);
    tab()->Command3_Click();
    // The viewer appears after the click has returned, so the check waits for it while events run.
    QTRY_COMPARE(viewers.shown.size(), 1);
    EXPECT_EQ(viewers.shown[0].caption, "Sample monitoring Report");
    EXPECT_TRUE(viewers.shown[0].text.contains("15-00001"));
    EXPECT_TRUE(viewers.shown[0].text.contains("15-00002"));
    EXPECT_TRUE(viewers.shown[0].text.contains("Total Sample = 2"));
    // Waits for the viewer to be gone before the watch and the window are destroyed.
    QTRY_VERIFY(!information::test::AnyViewerShown());
}

TEST_F(MonitoringListWindowTest, BeforeAnySearchThePrintReadsTheBoxesAndStopsOnABadDate)
{
    open();
    // With no search to go by, the print takes its criteria from the boxes, so the receive dates
    // must be cleared here for the 2015 job to be found.
    box("msk_ST_FRec")->clear();
    box("msk_ST_TRec")->clear();
    box("msk_batch_no")->setText("15/00001");
    pelmora::test::ViewerWatch viewers(state);
    tab()->Command3_Click();
    QTRY_COMPARE(viewers.shown.size(), 1);
    EXPECT_TRUE(viewers.shown[0].text.contains("15-00001"));
    EXPECT_FALSE(viewers.shown[0].text.contains("15-00002"));
    EXPECT_TRUE(viewers.shown[0].text.contains("Batach No.: 15/00001;"));
    QTRY_VERIFY(!information::test::AnyViewerShown());

    // A fresh window has no last search, which makes the next print read the boxes again.
    form.reset();
    open();
    // 31 February fits the date pattern but is not a real day.
    box("msk_ST_FDue")->setText("31-02-2015");
    prompter.clear();
    tab()->Command3_Click();
    EXPECT_EQ(prompter.lastText(), "Date is invalid format date ");
    // Lets a late viewer appear if one was started; the total must still be the one from the first
    // print.
    QCoreApplication::processEvents();
    EXPECT_EQ(viewers.shown.size(), 1);
}

} // namespace
