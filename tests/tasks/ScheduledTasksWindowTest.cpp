/*
 * Drives the scheduled tasks window inside a shown main frame with an MDI area: buttons are
 * clicked, keys typed and rows picked with the mouse, then the list, the prompts and the database
 * are read. A test inserts its jobs and lines, sets the session with login() and calls open(),
 * which runs the first search by itself. Dialogs opened from the list block the click that opened
 * them, so whenOpens() has to be armed before it. Dates are counted from the database server's
 * day, on which the default period also ends.
 */
#include "TaskRows.h"

#include "common/AppState.h"
#include "db/Query.h"
#include "reporting/ui/frmReportViewer.h"
#include "shell/SharedWindows.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"
#include "support/ViewerWatch.h"
#include "tasks/ui/FrmChangeAnalysts.h"
#include "tasks/ui/RegisterWindows.h"
#include "tasks/ui/TaskListModel.h"
#include "tasks/ui/frmResultSample.h"
#include "tasks/ui/frmScheduledTasks.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::tasks::ui;
using widgets::MessageKind;

namespace {

class ScheduledTasksWindowTest : public test::DbTest {
protected:
    ScheduledTasksWindowTest()
    {
        state.DbConnection = &db();
        // Reports are looked for in the reports folder below the directory named by
        // PELMORA_SOURCE_DIR; the print test needs it.
        state.ReportFolder = QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
        area = new QMdiArea(&frame);
        frame.setCentralWidget(area);
        frame.resize(1280, 800);
        frame.show();
        // The frame has to be the active window, because the tests ask widgets for hasFocus(),
        // which Qt grants only there.
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
        today = db().serverNow();
    }
    ~ScheduledTasksWindowTest() override
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<reporting::ui::frmReportViewer*>(window))
                window->close();
        }
        // Null when a test never called open(). Closing happens here, while frame, state and
        // database still exist; the members are destroyed only after this body.
        if (registry)
            registry->closeAllWindows();
        QApplication::processEvents();
    }

    // Sets the person, role and section that the window reads when it opens, so it has to run
    // before open(). The section code is turned into its id by the row helper.
    void login(qint64 staffId, const QString& name, const QString& role, const QString& sectionCode = "CHE")
    {
        state.CurrentStaffId = staffId;
        state.CurrentStaffName = name;
        state.CurrentRoleCode = pelmora::common::Role::fromStored(role);
        state.CurrentSectionId = rows.section(sectionCode);
    }

    // Opens the task list as the toolbar does; the sample detail list and the PDF window record
    // what they were handed and close at once.
    frmScheduledTasks* open()
    {
        shell::WindowRegistrar registrar;
        shell::registerSharedWindows(registrar);
        registerWindows(registrar);
        // Both names get the same maker: it copies the hand-off as it stands at that moment and
        // returns an empty dialog.
        for (const char* formName : {"frmViewPDF", "frmShowreport"}) {
            registrar.registerWindow({formName, formName, shell::WindowKind::TopLevel},
                                     [this, formName](shell::WindowContext& context) {
                                         handedOff.append({QString::fromLatin1(formName), context.handOff});
                                         auto* dialog = new QDialog;
                                         // The timer fires as soon as an event loop runs, so a
                                         // modal dialog ends itself without a user. With dialog as
                                         // its context the call is dropped if the dialog is
                                         // destroyed first.
                                         QTimer::singleShot(0, dialog, &QDialog::reject);
                                         return dialog;
                                     });
        }
        registry = std::make_unique<shell::WindowRegistry>(state, area, std::move(registrar));
        shell::MainScreenRequest request;
        request.target = QStringLiteral("frmScheduledTasks");
        request.focus = true;
        // Null when no such window comes back, which is why callers wrap open() in ASSERT_TRUE.
        window = qobject_cast<frmScheduledTasks*>(registry->openMainScreen(request));
        return window;
    }

    template <typename T>
    T* child(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QTreeView* list() const { return child<QTreeView>("lst_task"); }
    // The texts of a shown column, top to bottom.
    QStringList shown(int column) const
    {
        QStringList texts;
        const QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }
    void search() { child<QToolButton>("cmd_st_search")->click(); }
    void type(QLineEdit* box, const QString& text)
    {
        // The old text is selected first, so the keys replace it. Callers type digits only:
        // "5800061" must end up as the batch 58/00061, with the separator supplied by the box.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void chooseRow(int row)
    {
        // visualRect() gives viewport coordinates, so the click has to go to the viewport and not
        // to the list itself.
        const QRect cell = list()->visualRect(list()->model()->index(row, TaskListModel::SampleId));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Runs the action on the dialog of that class once it shows (modal dialogs run their own loop).
    template <typename Dialog>
    void whenOpens(std::function<void(Dialog*)> action)
    {
        // An interval of zero checks on each turn of the event loop, also of the loop that a modal
        // dialog runs. The timer belongs to the frame, so one whose dialog never appears ends with
        // it.
        auto* timer = new QTimer(&frame);
        timer->setInterval(0);
        // The action is copied into the lambda because the parameter is gone before the timer
        // fires. What the action itself holds by reference must live until the dialog has closed.
        QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible()) {
                    // Stopped before the action runs, since the action may start event processing
                    // and would otherwise be called again. deleteLater() is needed because the
                    // timer is still emitting its signal.
                    timer->stop();
                    timer->deleteLater();
                    action(dialog);
                    return;
                }
            }
        });
        timer->start();
    }
    void doubleClickRow(int row)
    {
        const QRect cell = list()->visualRect(list()->model()->index(row, TaskListModel::SampleId));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Receives the job the given number of days before today and makes it due ten days ahead, so
    // its lines do not count as overdue. Kind "L" is the one listed by default: jobs of kind "I"
    // do not appear.
    qint64 jobDaysAgo(const QString& batch, int days, const QString& kind = "L", const QString& type = "N/A")
    {
        return rows.addJob({batch, today.addDays(-days), kind, type, today.date().addDays(10)});
    }

    common::AppState state;
    QMainWindow frame;
    QMdiArea* area = nullptr;
    std::unique_ptr<shell::WindowRegistry> registry;
    frmScheduledTasks* window = nullptr;
    test::RecordingPrompter prompter;
    QList<std::pair<QString, common::WindowHandOff>> handedOff;
    QDateTime today;
    // Has to come before malee and obrien, whose initialisers insert through it.
    test::TaskRows rows{db()};
    qint64 malee = rows.staff("chm", "Malee Suksawat", "Chm", "CHE");
    qint64 obrien = rows.staff("chm2", "Sean O'Brien", "Chm", "CHE");
};

} // namespace

// Sets up two lines in work in a recent job, one in an older job, and four lines that each miss
// the default search by one condition. The three hits must come in sample order, although 58-00003
// belongs to the older job and is inserted first.
TEST_F(ScheduledTasksWindowTest, AChemistOpensOnOwnOpenLinesOfTheLastMonthBySampleId)
{
    const qint64 recent = jobDaysAgo("58/00010", 3);
    const qint64 older = jobDaysAgo("58/00011", 20);
    rows.addItemLine(older, {"58-00003", "P", malee});
    rows.addItemLine(recent, {"58-00001", "RR", malee});
    // A detail line under a group line: the list shows it once, not the group as a further row.
    rows.addDetailLine(rows.addGroupLine(recent, "58-00002"), {"58-00002", "P", malee});
    rows.addItemLine(recent, {"58-00004", "RE", malee});                        // another status
    rows.addItemLine(recent, {"58-00005", "P", obrien});                        // another analyst
    rows.addItemLine(jobDaysAgo("58/00012", 70), {"58-00006", "P", malee});     // two months ago
    rows.addItemLine(jobDaysAgo("58/00010", 2, "I"), {"58-00007", "P", malee}); // a JBI job
    login(malee, "Malee Suksawat", "Chm");

    ASSERT_TRUE(open());
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(window->windowTitle(), "Scheduled Tasks");
    EXPECT_EQ(child<QComboBox>("db_ST_staff")->currentText(), "Malee Suksawat");
    EXPECT_EQ(child<QLineEdit>("msk_ST_FRec")->text(), today.date().addMonths(-1).toString("dd-MM-yyyy"));
    EXPECT_EQ(child<QLineEdit>("msk_ST_TRec")->text(), today.date().toString("dd-MM-yyyy"));
    EXPECT_EQ(child<QComboBox>("cbo_task_status")->currentText(), "Processing & Reworked");
    EXPECT_EQ(child<QComboBox>("cbojobtype")->currentText(), "ALL");
    EXPECT_EQ(shown(TaskListModel::SampleId), QStringList({"58-00001", "58-00002", "58-00003"}));
    EXPECT_EQ(shown(TaskListModel::Status), QStringList({"Reworked Result", "Processing", "Processing"}));
    EXPECT_EQ(child<QLabel>("Label6")->text(), "3");
    EXPECT_EQ(child<QLabel>("lblNoitem")->text(), "Found : 3 items");
    EXPECT_TRUE(list()->isColumnHidden(TaskListModel::DocAmt));
    QApplication::processEvents();
    // Checked a second time after pending events, because a remembered list layout could bring the
    // column back once the window is shown.
    EXPECT_TRUE(list()->isColumnHidden(TaskListModel::DocAmt));
    EXPECT_FALSE(child<QLabel>("Label12")->isVisibleTo(window));
    EXPECT_TRUE(child<QToolButton>("cmd_st_result")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("cmd_st_analysts")->isEnabled());
    EXPECT_TRUE(child<QToolButton>("Command1")->isEnabled());
}

// The same empty outcome is treated in two ways. The search made by open() stays silent and leaves
// the sample button enabled; the one started by the button prompts, changes the counter text to "0
// item" and disables it.
TEST_F(ScheduledTasksWindowTest, AnEmptyFirstListSaysNothingButALaterOneDoes)
{
    login(malee, "Malee Suksawat", "Chm");
    ASSERT_TRUE(open());
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(child<QLabel>("lblNoitem")->text(), "Found : 0 items");
    EXPECT_TRUE(child<QToolButton>("cmd_ST_sample")->isEnabled());

    search();
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "Result ");
    EXPECT_EQ(prompter.last().text, " Search items not found  ");
    EXPECT_EQ(prompter.last().kind, MessageKind::Information);
    EXPECT_EQ(child<QLabel>("lblNoitem")->text(), "0 item");
    EXPECT_FALSE(child<QToolButton>("cmd_ST_sample")->isEnabled());
    EXPECT_TRUE(child<QToolButton>("cmd_st_result")->isEnabled()) << "the role's table runs after the loader";
    EXPECT_FALSE(child<QToolButton>("cmd_st_analysts")->isEnabled());
    EXPECT_TRUE(child<QComboBox>("db_ST_staff")->hasFocus() || child<QComboBox>("db_ST_staff")->lineEdit()->hasFocus());
}

// Both jobs are from the same day and differ in their type. The first search of an AsstGM is
// limited to "MA/SBS", so "MA RICE SHIPMENT" is found and "N/A" is not.
TEST_F(ScheduledTasksWindowTest, TheAssistantGeneralManagerStartsOnShipmentJobs)
{
    const qint64 agm = rows.staff("agm", "Hiroshi Tanabe", "AsstGM", "MGT");
    rows.addItemLine(jobDaysAgo("58/00020", 2, "L", "N/A"), {"58-00020", "P", agm});
    rows.addItemLine(jobDaysAgo("58/00021", 2, "L", "MA RICE SHIPMENT"), {"58-00021", "P", agm});
    login(agm, "Hiroshi Tanabe", "AsstGM", "MGT");
    ASSERT_TRUE(open());
    EXPECT_EQ(child<QComboBox>("cbojobtype")->currentText(), "MA/SBS");
    EXPECT_EQ(shown(TaskListModel::SampleId), QStringList({"58-00021"}));
    // Whatever list layout the window remembered, the role decides this column once it is shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list()->isColumnHidden(TaskListModel::DocAmt); }));
    EXPECT_EQ(child<QComboBox>("cbo_task_status")->count(), 8);
    EXPECT_TRUE(child<QToolButton>("cmd_st_result")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("cmd_st_analysts")->isEnabled());
}

// A date that does not exist leaves the old list in place and puts the cursor into the box
// concerned. The From date is tested alone first; then it is mended, so that the second prompt can
// only come from the To date.
TEST_F(ScheduledTasksWindowTest, ImpossibleDatesStopTheSearch)
{
    rows.addItemLine(jobDaysAgo("58/00010", 3), {"58-00001", "P", malee});
    login(malee, "Malee Suksawat", "Chm");
    ASSERT_TRUE(open());
    ASSERT_EQ(shown(TaskListModel::SampleId).size(), 1);

    type(child<QLineEdit>("msk_ST_FRec"), "31022015");
    search();
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().text, "Date is invalid format date ");
    EXPECT_EQ(prompter.last().title, "Warning ");
    EXPECT_TRUE(child<QLineEdit>("msk_ST_FRec")->hasFocus());
    EXPECT_EQ(shown(TaskListModel::SampleId).size(), 1);
    EXPECT_TRUE(child<QToolButton>("cmd_st_search")->isEnabled());

    // An impossible To date loads nothing either, but the buttons follow the boxes as they stand.
    type(child<QLineEdit>("msk_ST_FRec"), "01012015");
    type(child<QLineEdit>("msk_ST_TRec"), "32012015");
    // With ALL in the box the search would no longer be for the user's own lines, so the result
    // button goes off even though this search loads nothing.
    child<QComboBox>("db_ST_staff")->setCurrentText("ALL");
    search();
    ASSERT_EQ(prompter.boxes().size(), 2);
    EXPECT_EQ(prompter.last().text, "Date is invalid format date ");
    EXPECT_TRUE(child<QLineEdit>("msk_ST_TRec")->hasFocus());
    EXPECT_EQ(shown(TaskListModel::SampleId).size(), 1);
    EXPECT_FALSE(child<QToolButton>("cmd_st_result")->isEnabled());
    // The rights of the list shown stay those of the search that filled it.
    ASSERT_TRUE(window->shownSearch());
    EXPECT_EQ(window->shownSearch()->analyst->staffId, malee);
}

TEST_F(ScheduledTasksWindowTest, BoxTextsThatNameNoEntryAreRefusedBeforeAnySearch)
{
    // Has no lines and belongs to another section than the session: the search for this person
    // must go through, find nothing, and leave CurrentSectionId on CHE.
    const qint64 quality = rows.staff("qa", "Quinn Quality", "Chm", "QA");
    rows.addItemLine(jobDaysAgo("58/00010", 3), {"58-00001", "P", malee});
    login(malee, "Malee Suksawat", "Chm");
    ASSERT_TRUE(open());
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    };
    for (const Case& c : {Case{"db_item_maintance", "Nothing --> here", "Please select item"},
                          Case{"db_Method", "XX --> nothing", "Please select method"},
                          Case{"db_ST_staff", "Nobody O'Brien", "Please select analyst"}}) {
        auto* box = child<QComboBox>(c.box);
        const QString before = box->currentText();
        box->setCurrentText(c.text);
        search();
        EXPECT_EQ(prompter.lastText(), c.message);
        EXPECT_TRUE(box->hasFocus() || box->lineEdit()->hasFocus()) << c.box;
        EXPECT_EQ(shown(TaskListModel::SampleId).size(), 1) << c.box;
        // Puts the valid text back, so that the next case is refused for its own box alone.
        box->setCurrentText(before);
    }
    // A name typed in another letter case names its entry; the session keeps its own section.
    child<QComboBox>("db_ST_staff")->setCurrentText("quinn quality");
    prompter.clear();
    search();
    EXPECT_EQ(prompter.lastText(), " Search items not found  ");
    EXPECT_EQ(window->shownSearch()->analyst->staffId, quality);
    EXPECT_EQ(state.CurrentSectionId, rows.section("CHE"));
}

// One job is received today and due in five days, the other was received nine days ago and due two
// days ago. Their lines show how the marks combine: green for today's receipt, blue for reworked,
// red for overdue work.
TEST_F(ScheduledTasksWindowTest, RowsShowTheirStateInColoursAndMarks)
{
    const qint64 matrix = rows.addMatrix(3, 5);
    const qint64 todays = rows.addJob({"58/00030", today, "L", "N/A", today.date().addDays(5)});
    const qint64 late = rows.addJob({"58/00031", today.addDays(-9), "L", "N/A", today.date().addDays(-2)});
    // The two "Y" values come out as "1/2" in the ApplyMrl column, while "Y" and "N" in the next
    // line come out as "Y".
    rows.addItemLine(todays, {"58-00030", "P", malee, std::nullopt, matrix, "Y", "Y", 1});
    rows.addItemLine(late, {"58-00031", "RR", malee, std::nullopt, matrix, "Y", "N", 1});
    const qint64 overdue = rows.addItemLine(late, {"58-00032", "P", malee});
    rows.addItemLine(late, {"58-00033", "F", malee, std::nullopt, matrix, "", "", 7});
    const qint64 mark = rows.addIsoMark("BLAC", 1);
    db::execute(db(), "INSERT INTO iso_sample (iso_master_id, sample_regis_group_id) VALUES (:m, :l)",
                {{":m", mark}, {":l", overdue}});
    login(1, "ADMINISTRATOR", "SSD", "IT");
    ASSERT_TRUE(open());
    child<QComboBox>("db_ST_staff")->setCurrentText("Malee Suksawat");
    search();
    ASSERT_EQ(shown(TaskListModel::SampleId), QStringList({"58-00030", "58-00031", "58-00032"}));
    const QAbstractItemModel* model = list()->model();
    // Reads the text colour of a cell. A cell without one would give the colour of a default
    // brush, so the finished line is checked with isValid() instead.
    auto colour = [&](int row, int column) {
        return model->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color();
    };

    EXPECT_TRUE(model->index(0, TaskListModel::SampleId).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model->index(0, TaskListModel::ReceiveDate).data().toString(),
              today.date().toString("dd-MM-yyyy") + " !!");
    EXPECT_EQ(colour(0, TaskListModel::ReceiveDate), QColor(0, 255, 0));
    EXPECT_EQ(model->index(0, TaskListModel::ApplyMrl).data().toString(), "1/2");
    EXPECT_EQ(model->index(0, TaskListModel::DetectedNum).data().toString(), "3")
        << "the counter of the MRL value row while in work";
    EXPECT_EQ(colour(1, TaskListModel::SampleId), QColor(0, 0, 255)) << "reworked wins over overdue";
    EXPECT_EQ(colour(1, TaskListModel::Analyst), QColor(0, 0, 255));
    EXPECT_EQ(model->index(1, TaskListModel::ApplyMrl).data().toString(), "Y");
    EXPECT_EQ(model->index(1, TaskListModel::ReceiveDate).data().toString(),
              today.date().addDays(-9).toString("dd-MM-yyyy"));
    EXPECT_EQ(colour(2, TaskListModel::SampleId), QColor(255, 0, 0));
    EXPECT_EQ(model->index(2, TaskListModel::Iso).data().toString(), "BLAC");
    EXPECT_EQ(model->index(2, TaskListModel::FileStatus).data().toString(), "Not Approve");
    EXPECT_EQ(model->index(2, TaskListModel::Mrl).data().toString(), "0.01");

    child<QComboBox>("cbo_task_status")->setCurrentText("Finished");
    search();
    ASSERT_EQ(shown(TaskListModel::SampleId), QStringList({"58-00033"}));
    EXPECT_EQ(model->index(0, TaskListModel::DetectedNum).data().toString(), "7")
        << "the line's own count once finished";
    EXPECT_EQ(model->index(0, TaskListModel::FileStatus).data().toString(), "Approved");
    // This line belongs to the job that is two days past its due date, yet it gets no colour:
    // finished lines are not marked overdue.
    EXPECT_FALSE(model->index(0, TaskListModel::SampleId).data(Qt::ForegroundRole).isValid());
}

// Sample numbers run against the receive dates: i = 0 gives 58-00043, received four days ago with
// count 10, and i = 3 gives 58-00040, received yesterday with count 13. Newest first is therefore
// 58-00040 to 58-00043, and a second click turns it round.
TEST_F(ScheduledTasksWindowTest, SortingByADateMovesRowsButChangesNoValue)
{
    for (int i = 0; i < 4; ++i) {
        const qint64 job = jobDaysAgo(QStringLiteral("58/0004%1").arg(i), 4 - i);
        rows.addItemLine(
            job, {QStringLiteral("58-0004%1").arg(3 - i), "P", malee, std::nullopt, std::nullopt, "", "", 10 + i});
    }
    login(malee, "Malee Suksawat", "Chm");
    ASSERT_TRUE(open());
    TaskListModel* model = window->model();
    // Remembers the count under its sample number, so that a value left behind when its row moves
    // is noticed.
    QMap<QString, QString> counts;
    for (int row = 0; row < model->totalRows(); ++row)
        counts[model->valueAt(row, "sample_no").toString()] = model->valueAt(row, "detected_value").toString();

    list()->header()->sectionClicked(TaskListModel::ReceiveDate); // newest first
    EXPECT_EQ(shown(TaskListModel::SampleId), QStringList({"58-00040", "58-00041", "58-00042", "58-00043"}));
    list()->header()->sectionClicked(TaskListModel::ReceiveDate);
    EXPECT_EQ(shown(TaskListModel::SampleId), QStringList({"58-00043", "58-00042", "58-00041", "58-00040"}));
    for (int row = 0; row < model->totalRows(); ++row)
        EXPECT_EQ(model->valueAt(row, "detected_value").toString(),
                  counts[model->valueAt(row, "sample_no").toString()]);
    EXPECT_EQ(list()->model()->columnCount(), TaskListModel::ColumnCount);
}

// Without a chosen row both buttons prompt and open nothing. With one, the two recorded hand-offs
// must carry the row: the PDF search gets the bare batch 58/01234, the details the job number
// JBL58/01234.
TEST_F(ScheduledTasksWindowTest, DetailsAndPdfOpenForTheChosenRow)
{
    rows.addItemLine(jobDaysAgo("58/01234", 3), {"58-00050", "P", malee});
    login(malee, "Malee Suksawat", "Chm");
    ASSERT_TRUE(open());

    child<QToolButton>("cmd_ST_sample")->click();
    EXPECT_EQ(prompter.last().title, "Warnning");
    EXPECT_EQ(prompter.last().text, " Please select items  ");
    EXPECT_EQ(prompter.last().kind, MessageKind::Information);
    child<QToolButton>("cmd_view_PDF")->click();
    EXPECT_EQ(prompter.last().title, "Information");
    EXPECT_EQ(prompter.last().kind, MessageKind::Warning);
    EXPECT_TRUE(handedOff.isEmpty());

    chooseRow(0);
    child<QToolButton>("cmd_view_PDF")->click();
    child<QToolButton>("cmd_ST_sample")->click();
    ASSERT_EQ(handedOff.size(), 2);
    EXPECT_EQ(handedOff[0].first, "frmViewPDF");
    EXPECT_EQ(handedOff[0].second.PdfSearchBatchNo, "58/01234");
    EXPECT_EQ(handedOff[0].second.SelectedSampleNo, "58-00050");
    EXPECT_EQ(handedOff[0].second.PdfSearchMethod, QString::number(rows.methodId()));
    EXPECT_EQ(handedOff[0].second.PdfSearchAnalyst, "Malee Suksawat");
    EXPECT_EQ(handedOff[1].first, "frmShowreport");
    EXPECT_EQ(handedOff[1].second.SelectedJobNo, "JBL58/01234");
    EXPECT_EQ(handedOff[1].second.SelectedSampleNo, "58-00050");
    EXPECT_TRUE(handedOff[1].second.SelectedSampleRegisId.has_value());

    // A new search chooses no row.
    search();
    child<QToolButton>("cmd_view_PDF")->click();
    EXPECT_EQ(handedOff.size(), 2);
}

// Opens the multi-row window in a small and in a large frame. It has to lie wholly inside the MDI
// viewport and be centred from left to right.
TEST_F(ScheduledTasksWindowTest, TheMultiRowWindowOpensCentredButWholeInALaptopsArea)
{
    login(malee, "Malee Suksawat", "Chm");
    for (const QSize screen : {QSize(1366, 665), QSize(1920, 1000)}) {
        frame.resize(screen);
        ASSERT_TRUE(open());
        child<QToolButton>("Command2")->click();
        QApplication::processEvents();
        QWidget* multiRow = registry->find("frmmuti_task");
        ASSERT_NE(multiRow, nullptr);
        // In an MDI area the parent is the subwindow with its title bar and frame, and that outer
        // rectangle is what has to fit.
        const QWidget* sub = multiRow->parentWidget();
        const QRect room = area->viewport()->rect();
        EXPECT_TRUE(room.contains(sub->geometry()))
            << sub->width() << "x" << sub->height() << " at " << sub->x() << "," << sub->y() << " in " << room.height();
        EXPECT_LE(std::abs(room.center().x() - sub->geometry().center().x()), 1);
        registry->closeAllWindows();
    }
}

TEST_F(ScheduledTasksWindowTest, EnterInTheBatchBoxSearchesThatBatch)
{
    rows.addItemLine(jobDaysAgo("58/00060", 3), {"58-00060", "P", malee});
    rows.addItemLine(jobDaysAgo("58/00061", 3), {"58-00061", "P", malee});
    login(malee, "Malee Suksawat", "Chm");
    ASSERT_TRUE(open());
    ASSERT_EQ(shown(TaskListModel::SampleId).size(), 2);
    auto* batch = child<QLineEdit>("msk_batch_no");
    type(batch, "5800061");
    QTest::keyClick(batch, Qt::Key_Return);
    EXPECT_EQ(shown(TaskListModel::SampleId), QStringList({"58-00061"}));
    type(batch, "5800");
    QTest::keyClick(batch, Qt::Key_Return);
    EXPECT_EQ(prompter.lastText(), " Search items not found  ") << "a partly typed batch finds nothing";

    // Tabbing onto the search button searches.
    type(batch, "5800060");
    // This box comes right before the search button in the tab order, so one Tab lands on the
    // button.
    child<QComboBox>("cbo_task_status")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(child<QToolButton>("cmd_st_search")->hasFocus());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(TaskListModel::SampleId) == QStringList({"58-00060"}); }));
}

// The list still shows the user's own lines when the print button is pressed. The report follows
// the box instead, so it must hold the job of the analyst chosen there and not the one listed.
TEST_F(ScheduledTasksWindowTest, PrintShowsTheAssignmentOfTheBoxes)
{
    rows.addItemLine(jobDaysAgo("58/00070", 3), {"58-00070", "RR", obrien});
    rows.addItemLine(jobDaysAgo("58/00071", 3), {"58-00071", "P", malee});
    login(malee, "Malee Suksawat", "Chm");
    ASSERT_TRUE(open());
    child<QComboBox>("db_ST_staff")->setCurrentText("Sean O'Brien");
    child<QToolButton>("Command1")->click();
    reporting::ui::frmReportViewer* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        viewer = viewer ? viewer : qobject_cast<reporting::ui::frmReportViewer*>(w);
    ASSERT_TRUE(viewer) << prompter.lastText().toStdString();
    pelmora::test::WaitUntilWhole(*viewer);
    const QString text = viewer->report().text();
    EXPECT_TRUE(text.contains("Analyst: Sean O'Brien")) << text.toStdString();
    EXPECT_TRUE(text.contains("JBL58/00070")) << text.toStdString();
    EXPECT_FALSE(text.contains("JBL58/00071")) << text.toStdString();
    EXPECT_TRUE(text.contains(
        QStringLiteral("Period: %1 To %2")
            .arg(today.date().addMonths(-1).toString("dd-MM-yyyy"), today.date().toString("dd-MM-yyyy"))));
    viewer->close();
    EXPECT_TRUE(prompter.empty());

    child<QComboBox>("db_ST_staff")->setCurrentText("Nobody");
    child<QToolButton>("Command1")->click();
    EXPECT_EQ(prompter.lastText(), "Please select analyst");
}

// Opens the result dialog twice, first by double click and then with the Return key. The click
// returns only after the modal dialog has closed, so the checks that follow see its outcome.
// Cancel changes nothing; OK stores the line and the list is searched anew.
TEST_F(ScheduledTasksWindowTest, ADoubleClickEntersAResultAndTheListIsSearchedAgain)
{
    db::execute(db(), "INSERT INTO unit (code, name) VALUES ('MGKG', 'mg/kg')");
    rows.addItemLine(jobDaysAgo("58/00080", 3), {"58-00080", "P", malee});
    rows.addItemLine(jobDaysAgo("58/00081", 3), {"58-00081", "RR", malee});
    login(malee, "Malee Suksawat", "Chm");
    ASSERT_TRUE(open());
    ASSERT_EQ(shown(TaskListModel::SampleId), QStringList({"58-00080", "58-00081"}));

    QString opened;
    whenOpens<frmResultSample>([&](frmResultSample* dialog) {
        opened = dialog->findChild<QLabel*>("lbl_result_sampleid")->text();
        // This Command1 belongs to the dialog and cancels it; the one on the task list prints.
        dialog->findChild<QPushButton*>("Command1")->click();
    });
    doubleClickRow(0);
    EXPECT_EQ(opened, " 58-00080");
    EXPECT_EQ(shown(TaskListModel::SampleId), QStringList({"58-00080", "58-00081"})) << "Cancel leaves the list";

    // Types no result: the dialog comes up with one already filled in, and that is what OK stores.
    // The line then leaves P, so the search for work in process no longer finds it.
    whenOpens<frmResultSample>([&](frmResultSample* dialog) {
        dialog->findChild<QLineEdit*>("msk_com_date")->setText(today.date().toString("dd-MM-yyyy"));
        dialog->findChild<QComboBox*>("db_unit_new")->setCurrentText("mg/kg");
        dialog->findChild<QPushButton*>("cmd_result_ok")->click();
    });
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
    EXPECT_EQ(shown(TaskListModel::SampleId), QStringList({"58-00081"})) << "the stored line is no longer in work";
}

// The rights come from the search that filled the list. It was made for ALL, so the line of
// another analyst stays closed to this chemist, and the double click ends in a prompt.
TEST_F(ScheduledTasksWindowTest, ResultsOpenOnlyOnRowsTheRightsGive)
{
    rows.addItemLine(jobDaysAgo("58/00090", 3), {"58-00090", "P", obrien});
    login(malee, "Malee Suksawat", "Chm");
    ASSERT_TRUE(open());
    child<QComboBox>("db_ST_staff")->setCurrentText("ALL");
    search();
    ASSERT_EQ(shown(TaskListModel::SampleId), QStringList({"58-00090"}));
    // The box shows the user's own name again, but the list is still the search for everyone.
    child<QComboBox>("db_ST_staff")->setCurrentText("Malee Suksawat");
    doubleClickRow(0);
    ASSERT_FALSE(prompter.empty());
    EXPECT_EQ(prompter.last().title, " Alert ");
    EXPECT_EQ(prompter.last().text, "You can not enter result   ");
    EXPECT_EQ(prompter.last().kind, MessageKind::Warning);
    EXPECT_TRUE(list()->hasFocus());
    EXPECT_FALSE(child<QToolButton>("cmd_st_result")->isEnabled()) << "the search was not for the user's lines";
}

// A team leader hands one of two lines to another chemist. The list is refreshed for the same
// analyst, so the line handed over disappears from it and one remains.
TEST_F(ScheduledTasksWindowTest, ChangeHandsTheChosenLineToAnotherAnalyst)
{
    const qint64 leader = rows.staff("tl", "Team Leader", "TL", "CHE");
    rows.addItemLine(jobDaysAgo("58/00095", 3), {"58-00095", "P", malee});
    rows.addItemLine(jobDaysAgo("58/00096", 3), {"58-00096", "P", malee});
    login(leader, "Team Leader", "TL");
    ASSERT_TRUE(open());
    child<QComboBox>("db_ST_staff")->setCurrentText("Malee Suksawat");
    search();
    ASSERT_EQ(shown(TaskListModel::SampleId).size(), 2);
    ASSERT_TRUE(child<QToolButton>("cmd_st_analysts")->isEnabled());

    child<QToolButton>("cmd_st_analysts")->click();
    EXPECT_EQ(prompter.last().title, "Warnning");
    EXPECT_EQ(prompter.last().text, " Please select items  ");

    chooseRow(0);
    const QString sample = list()->model()->index(0, TaskListModel::SampleId).data().toString();
    whenOpens<FrmChangeAnalysts>([](FrmChangeAnalysts* dialog) {
        dialog->findChild<QComboBox*>("db_result_analyststo")->setCurrentText("Sean O'Brien");
        dialog->findChild<QPushButton*>("cmd_result_ok")->click();
    });
    child<QToolButton>("cmd_st_analysts")->click();
    const QStringList left = shown(TaskListModel::SampleId);
    EXPECT_EQ(left.size(), 1);
    EXPECT_FALSE(left.contains(sample));
    EXPECT_EQ(
        db::Query(db(),
                  QStringLiteral("SELECT analysts_staff FROM sample_regis_group WHERE sample_no = '%1'").arg(sample))
            .scalar()
            ->toLongLong(),
        obrien);
    // After the refresh no row counts as chosen.
    child<QToolButton>("cmd_st_analysts")->click();
    EXPECT_EQ(prompter.last().text, " Please select items  ");
}
