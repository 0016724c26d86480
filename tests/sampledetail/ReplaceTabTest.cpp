/*
 * Works the Replace tab of the sample detail window as a user would, with typed keys, clicks and
 * chosen entries, and then checks the tables, the grid and the message boxes. The fixture stores
 * three jobs with matching lines, opens the window through the registry and enters the tab. A
 * search fills the grid, ticked boxes with their fields say what to replace, and the replace
 * button writes to the lines shown. RecordingPrompter collects the boxes and takes its answers
 * from the test, so an answer has to be set before the click that asks for it.
 */
#include "support/CertificateJobs.h"

#include "common/AppState.h"
#include "db/Query.h"
#include "sampledetail/ui/RegisterWindows.h"
#include "sampledetail/ui/ReplacePanel.h"
#include "sampledetail/ui/ReplaceTab.h"
#include "sampledetail/ui/frmShowSampleDetail.h"
#include "shell/SharedWindows.h"
#include "shell/WindowRegistry.h"
#include "support/InsertedId.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace pelmora::sampledetail::ui;

namespace pelmora::test {

namespace {

shell::WindowRegistrar sampleDetailWindows()
{
    shell::WindowRegistrar registrar;
    shell::registerSharedWindows(registrar);
    registerWindows(registrar);
    return registrar;
}

} // namespace

// The tab "Replace" of the window opened for a sample of job 62/00001; two more jobs.
class ReplaceTabTest : public DbTest {
protected:
    // State and rows come before the window, because the tab's lists offer the customer, method
    // and container stored here. Each of the three jobs gets an item line and a group line with
    // one detail line, which the grid shows as two rows: six without a criterion, four for two
    // samples.
    ReplaceTabTest()
    {
        state.DbConnection = &db();
        state.CurrentStaffId = 5;
        const qint64 customer = jobs.addCustomer(QStringLiteral("C-01"), QStringLiteral("Siam Grain Export"));
        newCustomer = jobs.addCustomer(QStringLiteral("C-02"), QStringLiteral("Delta Foods"));
        db::execute(db(), "UPDATE customer SET address = '12 Harbour Road' WHERE id = :id", {{":id", newCustomer}});
        insertedId(db(),
                   QStringLiteral(
                       "INSERT INTO method (code, name, active) VALUES ('ISO-712', 'ISO 712:2009', 'A') RETURNING id"));
        // The tab's list offers this type behind the words "Sample is contained in", which is how
        // the replacement test picks it.
        db::execute(db(), "INSERT INTO container (code, container_type) VALUES ('BAG', 'a sealed plastic bag')");
        LineValues values;
        values.analyst = jobs.addStaff(QStringLiteral("AN1"), QStringLiteral("Somchai"), QStringLiteral("Chemist"));
        const qint64 moisture = jobs.addItem(QStringLiteral("Moisture"));
        const qint64 lead = jobs.addItem(QStringLiteral("Lead (Pb)"));
        for (int n = 1; n <= 3; ++n) {
            const QString sampleNo = QStringLiteral("62-0000%1").arg(n);
            const qint64 job =
                jobs.addJob(QStringLiteral("62/0000%1").arg(n), QStringLiteral("L"), QStringLiteral("N/A"), customer);
            jobIds << job;
            jobs.addItemLine(job, sampleNo, moisture, 1, values);
            const qint64 group = jobs.addGroupLine(job, sampleNo, jobs.addGroup(QStringLiteral("Metals %1").arg(n)),
                                                   QStringLiteral("ICP-OES"), values);
            jobs.addDetailLine(group, lead, 2, values);
        }
        // The window's own sample has a line without an analyst, which no search finds.
        state.handOff.SelectedSampleRegisId = jobs.addJob(QStringLiteral("62/00009"));
        jobs.addItemLine(*state.handOff.SelectedSampleRegisId, QStringLiteral("62-00009"), moisture, 1);
        window = qobject_cast<frmShowSampleDetail*>(openWindow());
        tab = window->replaceTab;
        window->SSTab1->setCurrentIndex(2);
    }
    // The body runs before the members are destroyed, so closing the windows and handling the
    // events left behind still find state and database alive.
    ~ReplaceTabTest() override
    {
        registry.closeAllWindows();
        QApplication::processEvents();
    }

    QWidget* openWindow()
    {
        state.CurrentRoleCode = pelmora::common::Role::fromStored(QStringLiteral("Cert"));
        state.handOff.SelectedSampleNo = QStringLiteral("62-00009");
        state.handOff.SelectedJobNo = QStringLiteral("JBL62/00009");
        return registry.show(QStringLiteral("frmShowSampleDetail"));
    }
    // Sends key presses rather than setting the text, so the box handles them as it would a
    // user's; selecting first makes them replace the old text.
    void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // findText() gives -1 for a missing entry, which would silently clear the choice; the check
    // turns that into a failure naming the text.
    void choose(QComboBox* box, const QString& text)
    {
        box->setCurrentIndex(box->findText(text));
        ASSERT_GE(box->currentIndex(), 0) << text.toStdString();
    }
    int shownRows() { return tab->DataGrid1->model()->rowCount(); }
    QString column(const char* sql)
    {
        db::Query q(db(), QString::fromLatin1(sql));
        q.exec();
        QStringList values;
        while (q.next())
            values << q.text(0);
        return values.join(',');
    }

    common::AppState state;
    shell::WindowRegistry registry{state, nullptr, sampleDetailWindows()};
    RecordingPrompter prompter;
    CertificateJobs jobs{db()};
    qint64 newCustomer = 0;
    QList<qint64> jobIds;
    frmShowSampleDetail* window = nullptr;
    ReplaceTab* tab = nullptr;
};

// The search finds samples 62-00002 and 62-00003; afterwards the lower bound is changed to
// 62-00001 without a search. The replacement must still touch jobs 62/00002 and 62/00003 alone,
// since those are the lines on the screen.
TEST_F(ReplaceTabTest, ReplaceWritesTheLinesShownEvenWhenTheCriteriaChangedAfterTheSearch)
{
    typeInto(tab->msksamplefrom, QStringLiteral("6200002"));
    typeInto(tab->msksampleto, QStringLiteral("6200003"));
    QTest::keyClick(tab->msksampleto, Qt::Key_Return);
    EXPECT_EQ(shownRows(), 4);
    typeInto(tab->msksamplefrom, QStringLiteral("6200001")); // not searched again

    // Customer, method and container are ticked with nothing chosen. The missing customer stops
    // the whole replacement, so the packaging stays empty too.
    tab->chk1->click();
    tab->chk2->click();
    tab->chk4->click();
    tab->cmdreplace->click();
    EXPECT_EQ(prompter.lastText(), "Please select customer");
    EXPECT_EQ(prompter.last().title, "information");
    EXPECT_EQ(
        column("SELECT count(*) FROM sample_regis WHERE customer_cert IS NOT NULL OR packaging_detail IS NOT NULL"),
        "0");

    choose(tab->db_customer, QStringLiteral("Delta Foods /C-02"));
    choose(tab->dbomethod_name, QStringLiteral("ISO 712:2009-->ISO-712"));
    choose(tab->db_jbl_con, QStringLiteral("Sample is contained in a sealed plastic bag"));
    // Drops the box of the refused attempt so that the count of two covers the second click alone.
    // The answer No is queued ahead because the question comes up during the click.
    prompter.clear();
    prompter.answerNext({widgets::MessageAnswer::No});
    tab->cmdreplace->click();
    ASSERT_EQ(prompter.boxes().size(), 2);
    EXPECT_EQ(prompter.boxes()[0].text, "Group item found, do you want to replace method on group item?");
    EXPECT_EQ(prompter.boxes()[0].title, "Confirm replace method");
    EXPECT_EQ(prompter.lastText(), "Data replacement completed");
    EXPECT_EQ(prompter.last().title, "result");
    EXPECT_EQ(column("SELECT batch_no || ':' || customer_cert || ':' || cus_invoice_address FROM sample_regis"
                     " WHERE customer_cert IS NOT NULL ORDER BY batch_no"),
              "62/00002:Delta Foods:12 Harbour Road,62/00003:Delta Foods:12 Harbour Road");
    EXPECT_EQ(column("SELECT count(*) FROM sample_regis WHERE packaging_detail LIKE 'Sample is contained in %'"), "2");
    // The answer No spares the group lines but not their detail lines. Of the four rows the two
    // jobs have in sample_regis_group, the two item lines take the new method and the two group
    // lines do not.
    EXPECT_EQ(column("SELECT count(*) FROM sample_regis_detail WHERE method_code = 'ISO-712'"), "2");
    EXPECT_EQ(column("SELECT count(*) FROM sample_regis_group WHERE method_code = 'ISO-712'"), "2")
        << "the item lines, not the group lines";
    EXPECT_EQ(shownRows(), 6) << "searched again with the criteria as they stand";
}

// A search without a criterion lists six rows, yet replacing on that basis is refused and the note
// is not written. The date typed later, 31-04-2015, does not exist; the failed search leaves the
// six rows standing.
TEST_F(ReplaceTabTest, ReplaceRefusesWithoutACriterionAndAnImpossibleDateKeepsTheGrid)
{
    tab->cmdSearch->click();
    EXPECT_EQ(shownRows(), 6);
    tab->chk5->click();
    tab->txt_sample_note1->setPlainText(QStringLiteral("Keep dry"));
    tab->cmdreplace->click();
    EXPECT_EQ(prompter.lastText(), "Please search with at least one criterion before replacing");
    EXPECT_EQ(column("SELECT count(*) FROM sample_regis_group WHERE note = 'Keep dry'"), "0");

    typeInto(tab->msk_ST_FRec, QStringLiteral("31042015"));
    tab->cmdSearch->click();
    EXPECT_EQ(prompter.lastText(), "Date is invalid format date ");
    EXPECT_EQ(shownRows(), 6);
}

// Unticking disables the field but keeps what was typed, and the text also survives entering the
// tab again.
TEST_F(ReplaceTabTest, CheckBoxesSwitchTheirFieldsAndTheCombosShowTheirTips)
{
    ASSERT_FALSE(tab->dbosample_desc->isEnabled());
    tab->chk3->click();
    EXPECT_TRUE(tab->dbosample_desc->isEnabled());
    tab->dbosample_desc->setEditText(QStringLiteral("Paddy"));
    tab->chk3->click();
    EXPECT_FALSE(tab->dbosample_desc->isEnabled());
    EXPECT_EQ(tab->dbosample_desc->currentText(), "Paddy");

    tab->chk1->click();
    // Builds the mouse move by hand and reads the tip right after the combo has handled it. A
    // chosen customer gives the address, a key press the entry's own text, and a text that matches
    // no entry gives nothing.
    const auto pointAt = [&] {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tab->db_customer, &move);
        return tab->db_customer->toolTip();
    };
    EXPECT_EQ(pointAt(), "");
    choose(tab->db_customer, QStringLiteral("Delta Foods /C-02"));
    EXPECT_EQ(pointAt(), "12 Harbour Road");
    QTest::keyClick(tab->db_customer, Qt::Key_Shift);
    EXPECT_EQ(tab->db_customer->toolTip(), "Delta Foods /C-02");
    tab->db_customer->setEditText(QStringLiteral("nobody"));
    EXPECT_EQ(pointAt(), "");

    // Each list holds each entry once however often the tab is entered.
    window->SSTab1->setCurrentIndex(0);
    window->SSTab1->setCurrentIndex(2);
    // The comparison adds 0 or 1 per entry, so a list filled a second time on entering the tab
    // again would give 2.
    int methods = 0;
    for (int i = 0; i < tab->dbomethod_name->count(); ++i)
        methods += tab->dbomethod_name->itemText(i) == QLatin1String("ISO 712:2009-->ISO-712");
    EXPECT_EQ(methods, 1);
    EXPECT_EQ(tab->dbosample_desc->currentText(), "Paddy");
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
}

} // namespace pelmora::test
