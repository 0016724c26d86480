/*
 * Drives the information window through its widgets and checks what it shows, asks and stores. A
 * test first adds its rows, then calls open() to build the window for a role, acts on widgets
 * found by object name, and compares texts, stored statuses and the messages kept by the prompter.
 * Rows that fill lists at opening, such as customers, have to be there before open(). Answers to
 * questions are queued before the call that asks them, and the prompter is cleared between steps
 * so that each check counts its own messages.
 */
#include "InformationFixture.h"

#include "common/ServerDates.h"
#include "information/ui/ExpiredSampleTab.h"
#include "information/ui/MonitoringPanel.h"
#include "information/ui/MonitoringTab.h"
#include "information/ui/frmInformation.h"
#include "shell/FormNames.h"
#include "shell/HostedPage.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/ScreenTest.h"
#include "support/ViewerWatch.h"

#include <QDir>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

using namespace pelmora;
using information::ui::frmInformation;

namespace {

class InformationWindowTest : public information::test::InformationTest {
protected:
    InformationWindowTest()
    {
        state.DbConnection = &db();
        state.CurrentStaffId = 1;
        // The reports are taken from the source tree, so PELMORA_SOURCE_DIR must name its root
        // when these tests run.
        state.ReportFolder = QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
    }

    void open(const QString& role = QStringLiteral("LM"), shell::WindowRegistrar registrar = {})
    {
        // The old window is destroyed before the registry it was opened with is replaced. The role
        // is set before the new window is built, because its tabs and button depend on it.
        form.reset();
        state.CurrentRoleCode = pelmora::common::Role::fromStored(role);
        registry = std::make_unique<shell::WindowRegistry>(state, nullptr, std::move(registrar));
        shell::WindowContext context{state, *registry, state.handOff};
        form = std::make_unique<frmInformation>(context);
        form->resize(1100, 760);
        form->show();
        form->activateWindow();
        // Focus checks need an active window, so opening waits for it. The ASSERT returns from
        // open() alone; the calling test goes on with its failure recorded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The class is part of the lookup: a child with the right name but another type is not found.
    // A miss is recorded as a failure with the name and gives null, so the caller still gets a
    // pointer back.
    template <typename T = QWidget>
    T* find(const char* name)
    {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* box(const char* name) { return find<QLineEdit>(name); }
    QStringList visibleTabs()
    {
        QStringList tabs;
        // Hidden tabs stay in the tab widget and keep their index, so the loop runs over all of
        // them and picks the visible ones. The index of a tab is therefore the same for every
        // role.
        for (int i = 0; i < form->SSTab1->count(); ++i) {
            if (form->SSTab1->isTabVisible(i))
                tabs << form->SSTab1->tabText(i);
        }
        return tabs;
    }
    QStringList items(const char* combo)
    {
        QStringList texts;
        auto* box = find<QComboBox>(combo);
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // The date comes from the server, as text, so the comparison with a date box does not depend
    // on the clock of the machine that runs the test.
    QString today() { return common::ServerDate(db()); }

    // Members are destroyed in reverse order: the window first, then the registry, then the
    // prompter and the state. Keep the form last, as it is built on the others.
    common::AppState state;
    pelmora::test::RecordingPrompter prompter;
    std::unique_ptr<shell::WindowRegistry> registry;
    std::unique_ptr<frmInformation> form;
};

// The captions are compared exactly, so the & of the shortcut key and the space at the end of the
// expired caption are part of the text.
const QString kInformation = QStringLiteral("Information");
const QString kInternal = QStringLiteral("&Internal Report");
const QString kSales = QStringLiteral("S&ales Summary Report");
const QString kExpired = QStringLiteral("&Expired Sample ");
const QString kMultiPrint = QStringLiteral("&Print Multiple Certificate");

TEST_F(InformationWindowTest, RolesSeeTheirTabsAndTheGoToApplicationButton)
{
    struct Case {
        QString role;
        QStringList tabs;
        bool goToApplication;
    };
    // LM and Chm see all five tabs, but the button shows for RC and LM alone. An empty or unknown
    // role falls back to the two tabs that every role has.
    const QList<Case> cases = {
        {"RC", {kInformation, kInternal, kExpired, kMultiPrint}, true},
        {"CS", {kInformation, kInternal, kSales, kMultiPrint}, false},
        {"TL", {kInformation, kInternal, kMultiPrint}, false},
        {"Cert", {kInformation, kMultiPrint}, false},
        {"LM", {kInformation, kInternal, kSales, kExpired, kMultiPrint}, true},
        {"Chm", {kInformation, kInternal, kSales, kExpired, kMultiPrint}, false},
        {"", {kInformation, kMultiPrint}, false},
        {"XYZ", {kInformation, kMultiPrint}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.role.toStdString());
        open(test.role);
        EXPECT_EQ(visibleTabs(), test.tabs);
        EXPECT_EQ(find<QPushButton>("Command7")->isVisible(), test.goToApplication);
    }
}

TEST_F(InformationWindowTest, OpensOnTheInformationTabWithTheLastTwoMonthsAndNoSearch)
{
    addCustomer("Beta Foods", "B01");
    addCustomer("Alpha Rice", "A01");
    open();
    EXPECT_EQ(form->SSTab1->currentIndex(), 0);
    EXPECT_EQ(form->windowTitle(), "Information");
    EXPECT_EQ(box("msk_ST_FRec")->text(), common::ServerDateAddMonths(db(), -2));
    EXPECT_EQ(box("msk_ST_TRec")->text(), today());
    EXPECT_TRUE(find<QRadioButton>("Option4")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("Optsample2")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("Option3")->isChecked());
    EXPECT_FALSE(find<QComboBox>("cbojobtype")->isEnabled());
    // Opening fills the criteria but runs no search: the list has no rows and the count label is
    // blank, not 0.
    EXPECT_EQ(find<QTreeView>("LV_monitoring")->model()->rowCount(), 0);
    EXPECT_EQ(find<QLabel>("lblcount_sample")->text(), "");
    EXPECT_EQ(box("txt_expiredate")->text(), "40");
    EXPECT_FALSE(find<QPushButton>("cmd_expire")->isEnabled());
    // Beta Foods was added first and is still listed second, so the order is by name and not by
    // insertion. Each entry joins name and code, after a blank entry that stands for no choice.
    EXPECT_EQ(items("db_customer"), QStringList({"", "Alpha Rice /A01", "Beta Foods /B01"}));
    EXPECT_EQ(items("cbopiority"), QStringList({"", "Regular", "Urgent"}));
    // Index -1 means that nothing at all is selected, which differs from a selected blank entry.
    EXPECT_EQ(find<QComboBox>("cbostatus")->currentIndex(), -1);
    EXPECT_EQ(items("db_analyst").first(), "");
    EXPECT_FALSE(items("db_analyst").contains("ADMINISTRATOR"));
    EXPECT_FALSE(items("db_section").contains("Administrator"));
    const QList<QAction*> menu = form->Popmenu->actions();
    ASSERT_EQ(menu.size(), 4);
    EXPECT_EQ(menu.first()->text(), "Print Report");
    EXPECT_EQ(menu.last()->text(), "About Us");
    EXPECT_TRUE(prompter.empty());
}

TEST_F(InformationWindowTest, JobKindsFillTheJobTypes)
{
    open();
    find<QRadioButton>("Option2")->click();
    EXPECT_TRUE(find<QComboBox>("cbojobtype")->isEnabled());
    EXPECT_EQ(items("cbojobtype"), QStringList({"", "N/A", "MA/SBS", "SBS RICE SHIPMENT", "SBS RICE PRE-SHIPMENT",
                                                "MA RICE SHIPMENT", "MA RICE PRE-SHIPMENT"}));
    find<QRadioButton>("Option1")->click();
    EXPECT_EQ(items("cbojobtype"), QStringList({"", "N/A", "LOADING", "PRE-LOADING", "SUPERVISE"}));
    EXPECT_EQ(find<QComboBox>("cbojobtype")->currentText(), "");
    // Option3 disables the list without refilling it, so the five entries of Option1 remain, blank
    // one included.
    find<QRadioButton>("Option3")->click();
    EXPECT_FALSE(find<QComboBox>("cbojobtype")->isEnabled());
    EXPECT_EQ(items("cbojobtype").size(), 5);
}

TEST_F(InformationWindowTest, PeriodOptionsAndClearSetTheReceiveRangeOnly)
{
    open();
    // Each period option moves only the start of the range, two weeks or one month back; the end
    // stays at today.
    find<QRadioButton>("Option6")->click();
    EXPECT_EQ(box("msk_ST_FRec")->text(), common::ServerDateAddWeeks(db(), -2));
    find<QRadioButton>("Option5")->click();
    EXPECT_EQ(box("msk_ST_FRec")->text(), common::ServerDateAddMonths(db(), -1));
    EXPECT_EQ(box("msk_ST_TRec")->text(), today());

    QTest::keyClicks(box("msk_batch_no"), "2600001");
    QTest::keyClicks(box("txt_lab_iden"), "LAB");
    QTest::keyClicks(box("txtinv_inf"), "INV-1");
    find<QComboBox>("cbosample")->setCurrentIndex(2);
    find<QRadioButton>("Option2")->click();
    find<QPushButton>("Command1")->click();
    // Clear empties the batch number down to its bare mask and puts the range back to two months
    // and the job kind back to Option3.
    EXPECT_EQ(box("msk_batch_no")->displayText(), "__/_____");
    EXPECT_EQ(box("txt_lab_iden")->text(), "");
    EXPECT_EQ(box("msk_ST_FRec")->text(), common::ServerDateAddMonths(db(), -2));
    EXPECT_TRUE(find<QRadioButton>("Option3")->isChecked());
    // These criteria are outside what Clear resets. The period option is one of them: Option5
    // stays checked although the start date is two months back again, not one.
    EXPECT_EQ(box("txtinv_inf")->text(), "INV-1");
    EXPECT_EQ(find<QComboBox>("cbosample")->currentText(), "Processing");
    EXPECT_TRUE(find<QRadioButton>("Option5")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), box("msk_batch_no"));
    EXPECT_TRUE(prompter.empty());
}

TEST_F(InformationWindowTest, AnInvalidDateIsRefusedWithItsWordAndBuildsNothing)
{
    struct Case {
        const char* box;
        const char* text;
        const char* word;
    };
    // Each box gets one of two kinds of bad date: an unfinished month, or 31 February, which is
    // complete but does not exist. The receive and due ranges share the word Date, while the
    // approval range has its own.
    const QList<Case> cases = {
        {"msk_ST_FRec", "12-0_-2015", "Date"},
        {"msk_ST_TRec", "31-02-2015", "Date"},
        {"msk_ST_FDue", "12-0_-2015", "Date"},
        {"msk_ST_TDue", "31-02-2015", "Date"},
        {"msk_ST_FApr", "12-0_-2015", "Last Approved Date"},
        {"msk_ST_TApr", "31-02-2015", "Last Approved Date"},
    };
    open();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.box);
        // Resets the search first, so that the bad date of the previous case is gone and the box
        // under test is the one refused.
        find<QPushButton>("Command1")->click();
        prompter.clear();
        // A blank place of the mask is a space in the text and an underscore on display, hence the
        // replacement. The check that follows proves the mask took the date as meant before the
        // search is tried.
        box(test.box)->setText(QString::fromLatin1(test.text).replace(QLatin1Char('_'), QLatin1Char(' ')));
        ASSERT_EQ(box(test.box)->displayText(), QString::fromLatin1(test.text));
        form->information->cmd_monitoring_Click();
        ASSERT_EQ(prompter.boxes().size(), 1);
        EXPECT_EQ(prompter.last().text, QString::fromLatin1(test.word) + " is invalid format date ");
        EXPECT_EQ(prompter.last().title, "Warning ");
        EXPECT_EQ(QApplication::focusWidget(), box(test.box));
        // An empty period box shows that the refused search built nothing, and the enabled button
        // that the user can correct the date and try again.
        EXPECT_EQ(find<QLineEdit>("txt_period")->text(), "");
        EXPECT_TRUE(find<QPushButton>("cmd_monitoring")->isEnabled());
    }
}

TEST_F(InformationWindowTest, ExpireAsksTheRuleAndTheDays)
{
    const qint64 job = addJob("26/00001", {2026, 1, 10});
    const qint64 line = addItemLine(job, "26-00001", "F");
    // Printed 60 days ago, the sample is past the limit of 40 days used below and is the one row
    // the search should find.
    addPrint(job, "26-00001", db().serverNow().addDays(-60));

    open(QStringLiteral("LM"));
    // The days must be a whole number: an empty box and a fraction get the same message.
    for (const char* refused : {"", "1.5"}) {
        box("txt_expiredate")->setText(QString::fromLatin1(refused));
        prompter.clear();
        form->expired->Command2_Click();
        ASSERT_EQ(prompter.boxes().size(), 1) << refused;
        EXPECT_EQ(prompter.last().text, "Please Enter Date");
    }
    box("txt_expiredate")->setText("40");
    form->expired->Command2_Click();
    EXPECT_EQ(find<QLabel>("Label26")->text(), "1");
    EXPECT_TRUE(find<QPushButton>("cmd_expire")->isEnabled());
    find<QCheckBox>("chk_exp_all")->setChecked(true);

    // A role outside the rule gets no question and changes nothing, whatever the tab shows.
    state.CurrentRoleCode = pelmora::common::Role::fromStored(QStringLiteral("CS"));
    prompter.clear();
    // The slot is called directly, so the role check inside it is tested whether or not the button
    // is enabled.
    form->expired->cmd_expire_Click();
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(lineStatus(line), "F");

    state.CurrentRoleCode = pelmora::common::Role::fromStored(QStringLiteral("SM"));
    prompter.answerNext({widgets::MessageAnswer::Yes});
    form->expired->cmd_expire_Click();
    EXPECT_EQ(prompter.boxes().first().title, "Confirm Expire");
    EXPECT_EQ(prompter.boxes().first().kind, widgets::MessageKind::WarningOkCancel);
    EXPECT_EQ(lineStatus(line), "E");
    // The expired line was the only one of the job, so the job takes the status E as well.
    EXPECT_EQ(jobStatus(job), "E");
    // The list is searched again after the expiry. Nothing is left to find, so this message
    // follows the question, and the tick box and button go back to their idle state.
    EXPECT_EQ(prompter.last().text, " Search not found ");
    EXPECT_FALSE(find<QCheckBox>("chk_exp_all")->isChecked());
    EXPECT_FALSE(find<QPushButton>("cmd_expire")->isEnabled());
}

TEST_F(InformationWindowTest, TicksBelongToTheSamplesAndExpireActsOnExactlyThem)
{
    // More due samples than a page holds: 26-10001 ... 26-10510, printed 50 days ago.
    const qint64 job = addJob("26/00001", {2026, 1, 10});
    const qint64 first = addItemLine(job, "26-10001", "F");
    db::execute(
        db(),
        QStringLiteral(
            "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, item_maintance_id, order_no, status,"
            " system_staff, system_date)"
            " WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 510)"
            " SELECT g.sample_regis_id, '26-' || CAST(10000 + n.i AS varchar(10)), g.sample_id, g.commodity_id, g.item_maintance_id,"
            " g.order_no, g.status, g.system_staff, g.system_date FROM sample_regis_group g, n WHERE g.id = :first"),
        {{":first", first}});
    // Gives each line its print in one statement. At 50 days they are all past the 40 days that
    // the box holds when the window opens.
    db::execute(
        db(),
        QStringLiteral("INSERT INTO sample_print_cer (sample_regis_id, sample_no, print_type, print_date, print_by)"
                       " SELECT sample_regis_id, sample_no, 1, :when, 1 FROM sample_regis_group"),
        {{":when", db().serverNow().addDays(-50)}});
    const auto expired = [&] {
        return count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE status = 'E'"));
    };

    open(QStringLiteral("LM"));
    // The tab is made current because the header clicks further down need a list that is on show.
    form->SSTab1->setCurrentIndex(form->SSTab1->indexOf(form->expired));
    auto* list = find<QTreeView>("LV_ExpireSample");
    auto* checkAll = find<QCheckBox>("chk_exp_all");
    QAbstractItemModel* rows = list->model();
    form->expired->Command2_Click();
    ASSERT_EQ(rows->rowCount(), 500) << "the first page";
    // The label counts the whole search and not the rows read so far. The check polls, since the
    // total may arrive after the first page.
    QTRY_COMPARE(find<QLabel>("Label26")->text(), QStringLiteral("510"));

    // No tick: Expire says so and writes nothing.
    prompter.clear();
    form->expired->cmd_expire_Click();
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().text, " Please select sample at least one");
    EXPECT_EQ(expired(), 0);

    // Two ticks, then a sort by the sample ID and the next page.
    const auto sampleAt = [&](int row) { return rows->index(row, 3).data().toString(); };
    // Looks only at rows already read, so the remaining pages must be fetched before the result is
    // complete. Sorting makes it independent of the order of the list.
    const auto tickedSamples = [&] {
        QStringList ticked;
        for (int row = 0; row < rows->rowCount(); ++row) {
            if (rows->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked)
                ticked << sampleAt(row);
        }
        ticked.sort();
        return ticked;
    };
    // The samples are noted by number before the sort, because rows 0 and 7 will hold other
    // samples afterwards.
    QStringList ticked{sampleAt(0), sampleAt(7)};
    ticked.sort();
    for (int row : {0, 7})
        rows->setData(rows->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    // Clicks five pixels inside the left edge of the column, at half the height of the header. The
    // position is that of the viewport, so it holds when the list is scrolled sideways.
    const auto clickHeader = [&](int column) {
        QHeaderView* header = list->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    clickHeader(3);
    // Either end of the range is accepted, as the test does not fix which direction the first
    // click sorts in.
    EXPECT_TRUE(sampleAt(0) == "26-10001" || sampleAt(0) == "26-10510") << "sorted by the sample ID";
    // Reads the last ten rows, so that a tick wrongly carried to a row of the second page would be
    // seen too.
    while (rows->canFetchMore({}))
        rows->fetchMore({});
    ASSERT_EQ(rows->rowCount(), 510);
    EXPECT_EQ(tickedSamples(), ticked);
    EXPECT_FALSE(checkAll->isChecked());

    prompter.answerNext({widgets::MessageAnswer::Yes});
    form->expired->cmd_expire_Click();
    EXPECT_EQ(expired(), 2) << "exactly the samples ticked";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE status = 'E' AND sample_no IN ('")
                    + ticked.join("', '") + QStringLiteral("')")),
              2);
    // 510 samples less the 2 expired leave 508, which shows that the list and its total were
    // refreshed.
    QTRY_COMPARE(find<QLabel>("Label26")->text(), QStringLiteral("508"));

    // Check All ticks every sample of the search, read or not; one taken off keeps the rest and
    // unticks the box.
    const int read = rows->rowCount();
    checkAll->setChecked(true);
    EXPECT_EQ(rows->rowCount(), read) << "no page read for it";
    rows->setData(rows->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    const QString kept = sampleAt(1);
    EXPECT_FALSE(checkAll->isChecked()) << "the box agrees with the rows";
    EXPECT_EQ(rows->index(2, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    clickHeader(3);
    EXPECT_EQ(rows->index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    prompter.clear();
    prompter.answerNext({widgets::MessageAnswer::Yes});
    form->expired->cmd_expire_Click();
    // Two expired before and 507 now make 509 of 510; the sample whose tick was taken off is the
    // one that stays.
    EXPECT_EQ(expired(), 509);
    EXPECT_EQ(prompter.boxes().size(), 1) << "the question alone: the list read no page while the expiry ran";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE status = 'F' AND sample_no = '")
                    + kept + "'"),
              1);
    // Since one sample is still found, the new search ends without the message that nothing was
    // found, and the question stays the only box.
    EXPECT_EQ(rows->rowCount(), 1);
    EXPECT_FALSE(checkAll->isChecked());
}

TEST_F(InformationWindowTest, ThePrintedExpiryListTakesTheDaysAndNoFilter)
{
    const qint64 job = addJob("26/00001", {2026, 1, 10});
    addItemLine(job, "26-00001", "F");
    addItemLine(job, "26-00002", "F");
    // The limit of 30 counts calendar days, not hours. A print at 23:00 thirty days ago is listed
    // although the full 30 times 24 hours may not have passed, while one at 01:00 twenty-nine days
    // ago is left out.
    addPrint(job, "26-00001", QDateTime(QDate::currentDate().addDays(-30), QTime(23, 0)));
    addPrint(job, "26-00002", QDateTime(QDate::currentDate().addDays(-29), QTime(1, 0)));
    open(QStringLiteral("LM"));
    // No job has this batch number. A list that used the filter would be empty, so finding
    // 26-00001 proves that the box is ignored.
    box("txt_exp_batch")->setText("99/99999");
    box("txt_expiredate")->setText("30");
    pelmora::test::ViewerWatch viewers(state);
    form->expired->Command4_Click();
    QTRY_COMPARE(viewers.shown.size(), 1);
    EXPECT_EQ(viewers.shown.first().caption, " List of Expired sample");
    EXPECT_FALSE(viewers.shown.first().modal);
    EXPECT_TRUE(viewers.shown.first().text.contains("26-00001"));
    EXPECT_FALSE(viewers.shown.first().text.contains("26-00002"));
    EXPECT_TRUE(viewers.shown.first().text.contains("30 days"));
    // Waits until the viewer has closed, so that none is left open when the test ends.
    QTRY_VERIFY(!information::test::AnyViewerShown());
}

// Counts how often the window tells a lent page that its tab has been switched to.
class RecordingPage : public shell::HostedPage {
public:
    int shown = 0;
    void pageShown() override { ++shown; }
};

TEST_F(InformationWindowTest, LentPagesAreHostedAndHearTheirTabSwitch)
{
    shell::WindowRegistrar registrar;
    RecordingPage* internal = nullptr;
    registrar.registerPage(shell::lent::InformationInternalReport,
                           [&](shell::WindowContext&) { return internal = new RecordingPage; });
    registrar.registerMenuEntries(shell::lent::InformationPopupEntries,
                                  [](shell::WindowContext&, QMenu& menu) { menu.addAction(QStringLiteral("Draft")); });
    open(QStringLiteral("LM"), std::move(registrar));
    ASSERT_NE(internal, nullptr);
    // The tabs go 1, 0, 1: entering counts each time and leaving does not, which gives 2. A call
    // made while the window opened on tab 0 would give 3.
    form->SSTab1->setCurrentIndex(1);
    form->SSTab1->setCurrentIndex(0);
    form->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(internal->shown, 2);
    EXPECT_EQ(form->Popmenu->actions().at(2)->text(), "Draft");
}

} // namespace
