/*
 * Opens the result entry and analyst change dialogs directly, fills their widgets by object name,
 * and checks the prompts, the dialog result and what sample_regis_group holds afterwards. A test
 * adds its lines to one shared job, logs in, opens a dialog on a line id and presses OK. The login
 * comes before the opening in each test, because the role decides which boxes the dialog shows.
 * The widget helpers look in the dialog opened last, so they need a prior call of open().
 */
#include "TaskRows.h"

#include "common/AppState.h"
#include "db/Query.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"
#include "tasks/ui/FrmChangeAnalysts.h"
#include "tasks/ui/frmResultSample.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::tasks;
using namespace pelmora::tasks::ui;

namespace {

// The result entry and change dialogs opened on their own, as the task list opens them.
class ResultEntryWindowTest : public test::DbTest {
protected:
    ResultEntryWindowTest()
    {
        state.DbConnection = &db();
        // Both units have to exist by name: the first test types "MG/KG" and expects the stored
        // spelling "mg/kg", and it types "kg" as a text that names no unit.
        db::execute(db(), "INSERT INTO unit (code, name) VALUES ('MGKG', 'mg/kg')");
        db::execute(db(), "INSERT INTO unit (code, name) VALUES ('PPM', 'ppm')");
        db::execute(db(), "INSERT INTO item_result (code, name) VALUES ('ND', 'Not Detected')");
    }
    ~ResultEntryWindowTest() override
    {
        delete dialog;
        QApplication::processEvents();
    }

    void login(qint64 staffId, const QString& role)
    {
        state.CurrentStaffId = staffId;
        state.CurrentRoleCode = pelmora::common::Role::fromStored(role);
    }
    // active: the dialog is expected to become the active window (one that closes as it opens never does).
    template <typename Dialog, typename Subject>
    Dialog* open(const Subject& subject, bool active = true)
    {
        shell::WindowContext context{state, registry, state.handOff, subject, &reply};
        auto* opened = new Dialog(context);
        // Stored before show() so that child() and the destructor reach it from here on. The
        // previous pointer is overwritten without a delete, so a test that opens a second dialog
        // has to delete the first one itself.
        dialog = opened;
        opened->show();
        if (active) {
            opened->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(opened));
        }
        return opened;
    }
    // Gives each line the same description, with 20 May 2015 as the received day that the commence
    // date is checked against. The values do not change for lines stored as RR or A, so a dialog
    // that behaves differently there has read the line from the database.
    ResultSubject subject(qint64 line, bool isGroupLine = true)
    {
        return {{line, isGroupLine}, "58-00001", "JBL58/00001", "Chlorpyrifos", "ISO1", "P", QDate(2015, 5, 20)};
    }
    template <typename T>
    T* child(const char* name) const
    {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(name); }
    void ok() { child<QPushButton>("cmd_result_ok")->click(); }
    // The column name goes into the SQL text as it is, so it has to be a literal of the test. An
    // absent value reads as an empty string, so a comparison with "" cannot tell NULL from empty
    // text.
    QString lineValue(const QString& column, qint64 line)
    {
        return db::Query(db(), QStringLiteral("SELECT %1 FROM sample_regis_group WHERE id = %2").arg(column).arg(line))
            .scalar()
            .value_or(QVariant())
            .toString();
    }

    common::AppState state;
    shell::WindowRegistry registry{state, nullptr, {}};
    test::RecordingPrompter prompter;
    std::any reply;
    QDialog* dialog = nullptr;
    // Members are initialised in this order: rows has to exist before malee and job, whose
    // initialisers insert through it.
    test::TaskRows rows{db()};
    qint64 malee = rows.staff("chm", "Malee Suksawat", "Chm", "CHE");
    qint64 job = rows.addJob({"58/00001", QDateTime(QDate(2015, 5, 20), QTime(14, 0))});
};

} // namespace

// Walks through one dialog that is refused again and again, then stores on the last OK. The steps
// build on each other: each one mends what the previous message complained about and breaks the
// next check, so the list order is the order of the checks.
TEST_F(ResultEntryWindowTest, OkChecksTheBoxesInOrderThenStores)
{
    const qint64 line = rows.addItemLine(job, {"58-00001", "P", malee});
    login(malee, "LM");
    auto* window = open<frmResultSample>(subject(line));
    EXPECT_EQ(window->windowTitle(), "Result");
    EXPECT_EQ(child<QLabel>("lbl_result_sampleid")->text(), " 58-00001");
    EXPECT_EQ(child<QLabel>("lbl_result_item")->text(), " Chlorpyrifos");
    EXPECT_EQ(child<QLabel>("lbl_iso_desc")->text(), " ISO1");
    auto* result = child<QComboBox>("db_result_new");
    EXPECT_EQ(result->currentText(), "Not Detected") << "a line without result";
    EXPECT_EQ(box("lblLOD")->text(), "0.005") << "a line in P shows its item's limits";
    EXPECT_EQ(box("lblLOQ")->text(), "0.01");
    EXPECT_EQ(box("msk_result_date")->text(), db().serverNow().date().toString("dd-MM-yyyy"));
    EXPECT_TRUE(box("msk_result_date")->isVisible());

    struct Step {
        std::function<void()> change;
        const char* message;
        const char* focus;
    };
    // The date steps in numbers: commence 21-05 with result 20-05 fails because the result lies
    // earlier; result 22-05 with commence 19-05 fails against the received day 20-05; commence
    // 20-05 passes, so the same day is allowed.
    const std::vector<Step> steps = {
        {[] {}, "Please enter Commence Date", "msk_com_date"},
        {[&] { box("msk_com_date")->setText("31-02-2015"); }, "Commence Date is invalid format date ", "msk_com_date"},
        {[&] {
             box("msk_com_date")->setText("21-05-2015");
             box("msk_result_date")->setText("");
         },
         "Please enter Result Date", "msk_result_date"},
        {[&] { box("msk_result_date")->setText("32-05-2015"); }, "Result Date is invalid format date ",
         "msk_result_date"},
        {[&] {
             box("msk_result_date")->setText("20-05-2015");
             child<QComboBox>("db_unit_new")->setCurrentText("kg");
         },
         "Please select unit from list ", "db_unit_new"},
        {[&] { child<QComboBox>("db_unit_new")->setCurrentText("MG/KG"); }, "Result Date less than Commence Date",
         "msk_com_date"},
        {[&] {
             box("msk_result_date")->setText("22-05-2015");
             box("msk_com_date")->setText("19-05-2015");
         },
         "Commence Date  less than  Received Date", "msk_com_date"},
        {[&] {
             box("msk_com_date")->setText("20-05-2015");
             box("lblLOD")->setText("1.2.3");
         },
         "Please enter LOD in fomat number ", "lblLOD"},
        {[&] {
             box("lblLOD")->setText("0.01");
             box("lblLOQ")->setText(".");
         },
         "Please enter LOQ in fomat number ", "lblLOQ"},
        {[&] {
             box("lblLOQ")->setText("0.03");
             box("lblUvalue")->setText("1..5");
         },
         "Please enter U value in fomat number ", "lblUvalue"},
        // A number the line cannot keep passes the window's checks and is refused by the store.
        {[&] { box("lblUvalue")->setText("99999999999"); },
         "The database could not accept the U value 99999999999.\nThe U value can have at most 10 digits before the decimal point.",
         "lblUvalue"},
    };
    for (const Step& step : steps) {
        prompter.clear();
        step.change();
        ok();
        ASSERT_EQ(prompter.boxes().size(), 1) << step.message;
        EXPECT_EQ(prompter.lastText(), step.message);
        QWidget* focus = QApplication::focusWidget();
        // In an editable combo box the focus may sit on the inner line edit, whose parent then
        // carries the expected name.
        EXPECT_TRUE(focus && (focus->objectName() == step.focus || focus->parentWidget()->objectName() == step.focus))
            << step.message << " focus: " << (focus ? focus->objectName().toStdString() : "none");
    }
    // No result: the dialog stays open without a word.
    prompter.clear();
    box("lblUvalue")->setText("");
    result->setCurrentText("");
    ok();
    EXPECT_TRUE(prompter.empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(lineValue("status", line), "P");

    // Leaving the result box classifies it against the limits; OK stores it.
    result->setFocus();
    // The box has the focus while the text changes, because the classification runs when the focus
    // leaves it. With LOD 0.01 and LOQ 0.03, 0.02 lies between the limits and becomes "<0.03".
    result->setCurrentText("0.02");
    box("lblLOD")->setFocus();
    EXPECT_EQ(result->currentText(), "<0.03");
    ok();
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(lineValue("status", line), "RE");
    EXPECT_EQ(lineValue("result", line), "<0.03");
    EXPECT_EQ(lineValue("unit", line), "mg/kg") << "the unit as the list spells it";
    EXPECT_TRUE(lineValue("result_date", line).startsWith(db().serverNow().date().toString("yyyy-MM-dd")))
        << "the typed result date is checked, never stored";
}

// A line sent back for rework holds the result date of its first entry. Where the result date box
// is hidden, the date compared with today's commence date is the one that will be stored (today);
// a role that sees the box compares what it shows and can mend it.
TEST_F(ResultEntryWindowTest, AReworkedResultIsEnteredAgainWithTodaysCommenceDate)
{
    struct Case {
        const char* role;
        const char* refusal;
    };
    // An empty refusal means that the entry goes through. For LM the box still shows 22-05-2015,
    // the stored result date, which lies before today's commence date, so OK is refused.
    const Case cases[] = {{"Chm", ""}, {"TL", ""}, {"SM", ""}, {"LM", "Result Date less than Commence Date"}};
    const QString today = db().serverNow().date().toString("dd-MM-yyyy");
    for (const Case& c : cases) {
        const qint64 line = rows.addItemLine(job, {"58-00001", "RR", malee});
        db::execute(
            db(),
            "UPDATE sample_regis_group SET result = '0.5', result_date = :stored, commence_date = :commenced WHERE id = :line",
            {{":stored", QDateTime(QDate(2015, 5, 22), QTime(10, 0))},
             {":commenced", QDateTime(QDate(2015, 5, 21), QTime(0, 0))},
             {":line", line}});
        login(malee, c.role);
        prompter.clear();
        open<frmResultSample>(subject(line));
        box("msk_com_date")->setText(today);
        child<QComboBox>("db_unit_new")->setCurrentText("mg/kg");
        child<QComboBox>("db_result_new")->setCurrentText("0.7");
        ok();
        EXPECT_EQ(prompter.lastText(), c.refusal) << c.role;
        // *c.refusal is the first character, which is zero for the empty text: those roles must
        // find 0.7 and RE, a refused one the old 0.5 and RR.
        EXPECT_EQ(lineValue("result", line), *c.refusal ? "0.5" : "0.7") << c.role;
        EXPECT_EQ(lineValue("status", line), *c.refusal ? "RR" : "RE") << c.role;
        delete dialog;
        dialog = nullptr;
    }
}

// An approved line shows its stored values in the plain boxes db_result and db_unit and leaves the
// entry combo empty; OK and the LOD box are disabled. A line that no longer exists closes the
// dialog with a message naming the sample.
TEST_F(ResultEntryWindowTest, ApprovedLinesOpenReadOnlyAndGoneLinesClose)
{
    const qint64 approved = rows.addItemLine(job, {"58-00001", "A", malee});
    db::execute(
        db(),
        QStringLiteral(
            "UPDATE sample_regis_group SET result = '0.4', unit = 'ppm', mdl = 0.0100, commence_date = '2015-05-21'"
            " WHERE id = %1")
            .arg(approved));
    login(malee, "Chm");
    open<frmResultSample>(subject(approved));
    EXPECT_FALSE(child<QPushButton>("cmd_result_ok")->isEnabled());
    EXPECT_FALSE(box("lblLOD")->isEnabled());
    EXPECT_EQ(box("lblLOD")->text(), "0.01") << "the line's own limits";
    EXPECT_EQ(box("db_result")->text(), "0.4");
    EXPECT_EQ(box("db_unit")->text(), "ppm");
    EXPECT_EQ(box("msk_com_date")->text(), "21-05-2015");
    EXPECT_TRUE(child<QComboBox>("db_result_new")->currentText().isEmpty());
    EXPECT_FALSE(box("msk_result_date")->isVisible()) << "a chemist does not see the result date";
    delete dialog;
    dialog = nullptr;

    // No row has this id, so the dialog finds nothing to load and never becomes active; open()
    // must not wait for that.
    auto* gone = open<frmResultSample>(subject(approved + 1000), false);
    EXPECT_EQ(prompter.lastText(), "58-00001 already changed by another user, please search again");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !gone->isVisible(); }));
    EXPECT_EQ(gone->result(), QDialog::Rejected);
}

// Uses three further staff rows to check the choice list: one in the same section, one in another
// section, one in the same section but inactive. Handing over changes analysts_staff and leaves
// status and result alone.
TEST_F(ResultEntryWindowTest, AChangeHandsTheLineToAnotherAnalystOfTheSection)
{
    const qint64 other = rows.staff("chm2", "Sean O'Brien", "Chm", "CHE");
    rows.staff("pes", "Pesticide Chemist", "Chm", "PES");
    // Copies the section from the row of the first chemist, so this person differs from the
    // eligible ones by active = 'N'.
    db::execute(
        db(),
        "INSERT INTO staff (code, name, section_id, active, group_staff) SELECT 'old', 'Retired Chemist', section_id, 'N', 'Chm'"
        " FROM staff WHERE code = 'chm'");
    const qint64 line = rows.addItemLine(job, {"58-00001", "RE", malee});
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET result = '0.4' WHERE id = %1").arg(line));
    login(malee, "TL");
    const AnalystChangeSubject subject{{line, true}, "58-00001", "Malee Suksawat"};

    open<FrmChangeAnalysts>(subject);
    EXPECT_EQ(dialog->windowTitle(), "Change Analysts");
    EXPECT_EQ(child<QLabel>("lbl_result_analystsfrom")->text(), "Malee Suksawat");
    auto* to = child<QComboBox>("db_result_analyststo");
    EXPECT_EQ(to->currentText(), "Malee Suksawat");
    QStringList names;
    for (int i = 0; i < to->count(); ++i)
        names << to->itemText(i);
    EXPECT_EQ(names, QStringList({"Malee Suksawat", "Sean O'Brien"})) << "active staff of the section only";

    ok();
    EXPECT_EQ(dialog->result(), QDialog::Rejected) << "the same name writes nothing";
    EXPECT_EQ(lineValue("analysts_staff", line).toLongLong(), malee);

    delete dialog;
    open<FrmChangeAnalysts>(subject);
    // A text that names nobody keeps the dialog open with a prompt; the next OK works on the same
    // dialog. The name is then matched without regard to letter case, and its apostrophe has to
    // survive the lookup.
    child<QComboBox>("db_result_analyststo")->setCurrentText("Nobody");
    ok();
    EXPECT_EQ(prompter.lastText(), "Please select analyst");
    child<QComboBox>("db_result_analyststo")->setCurrentText("sean o'brien");
    ok();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(lineValue("analysts_staff", line).toLongLong(), other);
    EXPECT_EQ(lineValue("status", line), "RE");
    EXPECT_EQ(lineValue("result", line), "0.4");

    // With "ALL" in the analyst box the list holds the staff of section 0: nobody here.
    delete dialog;
    open<FrmChangeAnalysts>(AnalystChangeSubject{{line, true}, "58-00001", "ALL"});
    EXPECT_EQ(child<QComboBox>("db_result_analyststo")->count(), 0);
}
