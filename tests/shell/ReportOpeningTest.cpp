/*
 * Opens reports from start to finish: a request becomes a document, the document a viewer, and the
 * viewer exports or prints. Helpers make the timing repeatable: one holds a layout at its footer
 * until told to go on, another presses Cancel as a progress dialog shows. Tests share the
 * session's state with the code they call, so those that change the report folder put it back.
 * Output is accepted only from a whole report, which is why most tests wait for the layout before
 * they export.
 */
#include "shell/ReportOpening.h"
#include "ReportSessionFixture.h"
#include "db/Transaction.h"
#include "reporting/Condition.h"
#include "reporting/ReportBatch.h"
#include "reporting/ReportDocument.h"
#include "reporting/ui/frmReportViewer.h"
#include "support/ViewerWatch.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>

using namespace pelmora::shell;
using namespace pelmora::reporting;
using namespace pelmora::reporting::ui;

namespace pelmora::test {

class ReportOpeningTest : public ReportSessionFixture {
protected:
    // The codes go in out of order, so that a listing sorted by code (KG, MGKG, PPM) differs from
    // the order of insertion.
    void SetUp() override { addUnits({{"PPM", "ppm"}, {"KG", "Kilogram"}, {"MGKG", "mg/kg"}}); }
};

TEST_F(ReportOpeningTest, MissingTemplateShowsTheErrorAndPrintsNothing)
{
    EXPECT_EQ(OpenReport(state, QStringLiteral("Master\\missing.rpt")), nullptr);
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_TRUE(prompter.lastText().startsWith(QStringLiteral("Report Master\\missing.rpt: the template")))
        << prompter.lastText().toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<frmReportViewer*>(w), nullptr);
}

TEST_F(ReportOpeningTest, ARequestOpensItsReportWithSelectionAndFieldsOrShowsWhyNot)
{
    BatchDocument request{
        QStringLiteral("Master\\unit.rpt"), Selection::field("unit.code").eq("MGKG"), {{"head", "UNITS"}}};
    // A QPointer turns null if the viewer is deleted on closing, so the check after Escape can
    // accept either a deleted or a hidden viewer without touching freed memory.
    QPointer<frmReportViewer> viewer = ShowReport(state, request, ReportDestination::Viewer);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(prompter.empty());
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(viewer, Qt::Key_Escape); // closes the viewer, as its close box does
    QApplication::processEvents();
    EXPECT_TRUE(viewer.isNull() || viewer->isHidden());

    // The same template opened a moment ago, so the refusal comes from the unknown field alone.
    request.formulas = {{"no such field", "x"}};
    EXPECT_EQ(ShowReport(state, request, ReportDestination::Viewer), nullptr);
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_TRUE(prompter.lastText().startsWith(QStringLiteral("Report Master\\unit.rpt:")))
        << prompter.lastText().toStdString();
}

TEST_F(ReportOpeningTest, TheCallersStepRunsAtTheFirstOutputOfThePreviewAndCanStopIt)
{
    int steps = 0;
    bool ready = false;
    // Counts its calls and answers with the current value of ready, which it captures by
    // reference; changing ready later changes what viewers already open are told.
    const auto step = [&] {
        ++steps;
        return ready;
    };
    const BatchDocument missing{QStringLiteral("Master\\missing.rpt"), Selection::field("unit.code").eq("KG"), {}};
    EXPECT_EQ(ShowReport(state, missing, ReportDestination::Viewer, {}, step), nullptr);
    EXPECT_EQ(steps, 0) << "a report that cannot be laid out runs no step";
    EXPECT_EQ(prompter.boxes().size(), 1);

    // A preview closed without output runs no step.
    const BatchDocument units{QStringLiteral("Master\\unit.rpt"), Selection::field("unit.code").eq("KG"), {}};
    frmReportViewer* closed = ShowReport(state, units, ReportDestination::Viewer, {}, step);
    ASSERT_TRUE(closed);
    closed->close();
    EXPECT_EQ(steps, 0);

    frmReportViewer* viewer = ShowReport(state, units, ReportDestination::Viewer, {}, step);
    ASSERT_TRUE(viewer);
    // An unfinished report refuses to export before the step is asked, so without this wait the
    // count below could stay at 0.
    WaitUntilWhole(*viewer);
    const QTemporaryDir target;
    EXPECT_FALSE(viewer->exportTo(target.filePath(QStringLiteral("refused.pdf"))));
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(QFileInfo::exists(target.filePath(QStringLiteral("refused.pdf")))) << "a refused step outputs nothing";

    ready = true;
    EXPECT_TRUE(viewer->exportTo(target.filePath(QStringLiteral("first.pdf"))));
    EXPECT_TRUE(viewer->exportTo(target.filePath(QStringLiteral("again.pdf"))));
    // The count goes from 1 to 2 over two exports: the refused step was asked again at first.pdf,
    // and once it had agreed, again.pdf went out without asking.
    EXPECT_EQ(steps, 2) << "the step runs once, before the first output";
    EXPECT_TRUE(QFileInfo::exists(target.filePath(QStringLiteral("first.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(target.filePath(QStringLiteral("again.pdf"))));
    viewer->close();

    // Printed first: the step runs once, when the pages of the first print are painted.
    frmReportViewer* printed = ShowReport(state, units, ReportDestination::Viewer, {}, step);
    ASSERT_TRUE(printed);
    WaitUntilWhole(*printed);
    for (const char* file : {"printed.pdf", "reprinted.pdf"}) {
        // With the PDF format and a file name set, Qt writes to the file and needs no real
        // printer.
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.filePath(QString::fromLatin1(file)));
        EXPECT_TRUE(printed->printOn(printer)) << file;
        EXPECT_GT(QFileInfo(target.filePath(QString::fromLatin1(file))).size(), 0) << file;
    }
    // Two prints add only one step, 2 to 3. This viewer asks anew although the earlier one had its
    // consent, so the consent belongs to the viewer.
    EXPECT_EQ(steps, 3);
    printed->close();

    // An error of the step is shown, and nothing is output.
    frmReportViewer* failing = ShowReport(state, units, ReportDestination::Viewer, QStringLiteral("Units"),
                                          []() -> bool { throw std::runtime_error("the log is locked"); });
    ASSERT_TRUE(failing);
    WaitUntilWhole(*failing);
    EXPECT_FALSE(failing->exportTo(target.filePath(QStringLiteral("failed.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(target.filePath(QStringLiteral("failed.pdf"))));
    // One box came from the missing template at the start and one from this error. The step that
    // merely returned false showed none.
    EXPECT_EQ(prompter.boxes().size(), 2);
    failing->close();
}

// Units enough for a report of some hundred pages, which takes a while to lay out.
void addManyUnits(db::Database& database, int count)
{
    // Adding 100000 gives codes of equal width, U100001, U100002 and so on, so sorting them as
    // text follows the numbers up to 899999 units. The recursion emits its first row before it
    // tests the count, so a count of 0 still inserts one unit.
    db::Query(database,
              QStringLiteral("INSERT INTO unit (code, name, remarks)"
                             " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :count)"
                             " SELECT 'U' || (100000 + i), 'Unit ' || i, '' FROM n"))
        .bind(QStringLiteral(":count"), count)
        .exec();
}

// The text of each page of a report.
QStringList pagesOf(const RenderedReport& report)
{
    // The text starts with a page heading, which would leave an empty first piece; skipping empty
    // parts makes index 0 the first page.
    return report.text().split(QRegularExpression(QStringLiteral("=== page \\d+ of \\d+ ===\\n")), Qt::SkipEmptyParts);
}

// Presses Cancel of the progress dialog named as soon as it shows, however fast the work under it
// goes: the press comes at the next moment that the dialog lets events through.
class ProgressCanceller : public QObject {
public:
    // The filter sits on the application because the dialog does not exist yet: it is created
    // inside the call being tested and can be recognised only by its object name.
    explicit ProgressCanceller(QString dialog) : m_dialog(std::move(dialog)) { qApp->installEventFilter(this); }
    ~ProgressCanceller() override { qApp->removeEventFilter(this); }
    // Arms the canceller for another dialog and forgets the earlier press, so that pressed speaks
    // for the next call only. An empty name disarms it.
    void cancelIn(QString dialog)
    {
        m_dialog = std::move(dialog);
        pressed = false;
    }
    bool pressed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* progress = qobject_cast<QProgressDialog*>(watched);
        // The test for an empty name matters: without it, a disarmed canceller would press Cancel
        // in any progress dialog that has no object name.
        if (event->type() == QEvent::Show && progress && !m_dialog.isEmpty() && progress->objectName() == m_dialog) {
            pressed = true;
            // Cancelling is put off until the show event has been delivered. The dialog is the
            // timer's context, so the call is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, progress, &QProgressDialog::cancel);
        }
        // Returning false lets each event go on to its receiver; the filter only watches.
        return false;
    }

private:
    QString m_dialog;
};

// A report of a few pages whose layout waits before its footer until the test opens the gate:
// its first pages are made while the layout still runs (its count in the footer is read last).
class GatedReport {
public:
    GatedReport(db::Database& database, common::AppState& state) : m_state(state), m_reportFolder(state.ReportFolder)
    {
        // The rows must fill more than one page, since the test compares the pages made before the
        // gate with the final count.
        addManyUnits(database, 300);
        QFile file(m_folder.filePath(QStringLiteral("gated.html")));
        file.open(QIODevice::WriteOnly);
        // The footer reads the field "units", which is declared with the default "0". Its real
        // value comes from the late formula in request(), and that is where the layout is held.
        file.write("<!--report\nsource: unit\nsort: code\nfield: units text \"0\"\npage: A4 portrait\n-->\n"
                   "<!--row-->\n<p>{{code}}</p>\n<!--report-footer-->\n<p>Units: {{formula.units}}</p>\n"
                   "<!--page-footer-->\n<p>Page {{page}} of {{pages}}</p>\n");
        state.ReportFolder = m_folder.path();
    }
    ~GatedReport()
    {
        // Opening comes first: if a failed ASSERT ends the test early, the layout's thread would
        // otherwise wait for ever on a gate that nobody opens.
        open();
        m_state.ReportFolder = m_reportFolder;
    }
    BatchDocument request() const
    {
        BatchDocument request{QStringLiteral("gated.rpt"), {}, {}};
        // Names the late field and gives the function that supplies it. The function holds the
        // gate by shared pointer, so the gate lives on even if the layout outlasts this object.
        // The 300 it returns is a fixed text that matches the units inserted, not a count.
        request.lateFormulas = {{QStringLiteral("units")},
                                [gate = m_gate](db::Database&) -> QList<std::pair<QString, QVariant>> {
                                    gate->opened.wait();
                                    return {{QStringLiteral("units"), QStringLiteral("300")}};
                                }};
        return request;
    }
    void open() { m_gate->open(); }

private:
    common::AppState& m_state;
    QString m_reportFolder;
    QTemporaryDir m_folder;
    // The layout's thread waits on it; the test opens it once (or the report's end does).
    struct Gate {
        std::promise<void> opening;
        // Must stay below the promise, because members are initialised in order of declaration and
        // this one takes its future from it. A shared future can be waited on more than once, and
        // a wait after the opening returns at once.
        std::shared_future<void> opened = opening.get_future().share();
        std::once_flag once;
        void open()
        {
            // Setting a promise twice throws, and both the test and the destructor open the gate;
            // call_once makes the second opening do nothing.
            std::call_once(once, [this] { opening.set_value(); });
        }
    };
    std::shared_ptr<Gate> m_gate = std::make_shared<Gate>();
};

QString firstPageText(const frmReportViewer& viewer)
{
    // value(0) gives an empty string when there is no page yet, where indexing would fail.
    return pagesOf(viewer.report()).value(0);
}

// A long report opens on its first page while the rest is laid out: the count grows with a "+",
// the pages show no total yet, and only the whole report is printed or exported. Once the last
// page is made, the total fills in.
TEST_F(ReportOpeningTest, ALongReportShowsItsFirstPagesWhileTheRestAreLaidOut)
{
    GatedReport gated(db(), state);
    int steps = 0;
    // Counts the call and agrees each time, since the count is above 0 after the increment.
    const auto step = [&] { return ++steps > 0; };
    frmReportViewer* viewer = ShowReport(state, gated.request(), ReportDestination::Viewer, {}, step);
    ASSERT_TRUE(viewer);
    ASSERT_FALSE(viewer->isWhole());
    // The pages made before the layout waits for the footer's count.
    const auto* count = viewer->findChild<QLabel*>(QStringLiteral("lblPage"));
    // Both sides are read again at each poll, because pages are still being added: with three
    // pages made, the label must read " 1 of 3+ ". The wait ends once label and report agree.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return count->text() == QStringLiteral(" 1 of %1+ ").arg(viewer->report().pageCount()); }, 10000))
        << count->text().toStdString();
    const int pagesSoFar = viewer->report().pageCount();
    EXPECT_GE(pagesSoFar, 1);
    const auto* progress = viewer->findChild<QAction*>(QStringLiteral("actLayoutProgress"));
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(firstPageText(*viewer).endsWith(QStringLiteral("Page 1 of ...\n")))
        << firstPageText(*viewer).toStdString();

    const QTemporaryDir target;
    EXPECT_FALSE(viewer->exportTo(target.filePath(QStringLiteral("early.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(target.filePath(QStringLiteral("early.pdf"))));
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_TRUE(prompter.lastText().startsWith(QStringLiteral("The report is still being prepared")))
        << prompter.lastText().toStdString();
    // The refusal comes before the step is asked, so an attempt made too early does not use it up.
    EXPECT_EQ(steps, 0);

    gated.open();
    WaitUntilWhole(*viewer);
    const int pages = viewer->report().pageCount();
    // Holds because the gate stopped the layout before its end: the last rows and the footer were
    // still to be placed when pagesSoFar was read.
    EXPECT_GT(pages, pagesSoFar);
    EXPECT_EQ(count->text(), QStringLiteral(" 1 of %1 ").arg(pages));
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(firstPageText(*viewer).endsWith(QStringLiteral("Page 1 of %1\n").arg(pages)))
        << firstPageText(*viewer).toStdString();
    EXPECT_TRUE(viewer->report().text().contains(QStringLiteral("Units: 300")));
    EXPECT_TRUE(viewer->exportTo(target.filePath(QStringLiteral("whole.pdf"))));
    EXPECT_EQ(steps, 1);
    viewer->close();
    EXPECT_EQ(prompter.boxes().size(), 1);
}

// Cancel stops what runs: before the first page (the statements of the request, the report's own
// query) nothing is shown; in the viewer, the pages made stay, and neither print nor export takes
// the stopped report.
TEST_F(ReportOpeningTest, CancelStopsTheStatementsOrTheLayoutAndNothingHalfIsOutput)
{
    // Counting to two billion ends by itself, but far beyond the ten seconds allowed below, so
    // only a real interruption lets the test pass. It serves both as a statement of the request
    // and as a template's own query.
    const QString endless =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000000000)"
                       " SELECT count(*) AS c FROM n");
    const QTemporaryDir folder;
    QFile slow(folder.filePath(QStringLiteral("slow.html")));
    ASSERT_TRUE(slow.open(QIODevice::WriteOnly));
    slow.write(("<!--report\nsource: query counted\npage: A4 portrait\n-->\n<!--query-->\n" + endless.toUtf8()
                + "\n<!--row-->\n<p>{{c}}</p>\n"));
    // Closing writes out the buffered text before the report reads the file.
    slow.close();

    ProgressCanceller canceller(QStringLiteral("dlgReportProgress"));
    QElapsedTimer clock;
    clock.start();
    // Here the slow statement runs while the request is still being made, before any report is
    // opened. The second half of the test has it in the template's query instead.
    const MakeRequest counting = [&] {
        db::Query(db(), endless).exec();
        return BatchDocument{QStringLiteral("Master\\unit.rpt"), {}, {}};
    };
    EXPECT_EQ(ShowReport(state, counting, ReportDestination::Viewer, QStringLiteral("Units")), nullptr);
    EXPECT_TRUE(canceller.pressed);
    const QString reportFolder = state.ReportFolder;
    state.ReportFolder = folder.path();
    // Armed again although the dialog's name is the same, because pressed is still true from the
    // first call and would hide a missing second press.
    canceller.cancelIn(QStringLiteral("dlgReportProgress"));
    EXPECT_EQ(ShowReport(state, BatchDocument{QStringLiteral("slow.rpt"), {}, {}}, ReportDestination::Viewer), nullptr);
    EXPECT_TRUE(canceller.pressed);
    state.ReportFolder = reportFolder;
    EXPECT_LT(clock.elapsed(), 10000) << "the statements were stopped, not waited for";
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmReportViewer*>(w) && w->isVisible());
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();

    GatedReport gated(db(), state);
    int steps = 0;
    const auto step = [&] { return ++steps > 0; };
    // Disarmed, since opening the next report may show the same progress dialog, and this time the
    // viewer has to appear.
    canceller.cancelIn({});
    frmReportViewer* viewer = ShowReport(state, gated.request(), ReportDestination::Viewer, {}, step);
    ASSERT_TRUE(viewer);
    ASSERT_FALSE(viewer->isWhole());
    // Cancel comes before the gate opens, so the layout cannot reach its last page first. The gate
    // must then open all the same, or the layout's thread would stay in its wait and never get to
    // stop.
    viewer->findChild<QAction*>(QStringLiteral("actCancelLayout"))->trigger();
    gated.open();
    const auto* count = viewer->findChild<QLabel*>(QStringLiteral("lblPage"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return count->text().contains(QStringLiteral("(stopped)")); }, 10000))
        << count->text().toStdString();
    EXPECT_FALSE(viewer->isWhole());
    EXPECT_GE(viewer->report().pageCount(), 1);
    const QTemporaryDir target;
    const QString file = target.filePath(QStringLiteral("stopped.pdf"));
    EXPECT_FALSE(viewer->exportTo(file));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    EXPECT_FALSE(viewer->printOn(printer));
    EXPECT_FALSE(QFileInfo::exists(file));
    // The export and the print were each refused with a box of their own.
    ASSERT_EQ(prompter.boxes().size(), 2);
    EXPECT_TRUE(prompter.lastText().startsWith(QStringLiteral("The report was stopped before its last page")))
        << prompter.lastText().toStdString();
    viewer->close();
    EXPECT_EQ(steps, 0);
}

// An export or a print shows its progress once it has run for a while (here at once, whatever the
// machine's speed); cancelled there, nothing is written, and the caller's step (a print log) never
// runs.
TEST_F(ReportOpeningTest, ACancelledExportOrPrintWritesNothing)
{
    addManyUnits(db(), 8000);
    int steps = 0;
    const auto step = [&] { return ++steps > 0; };
    frmReportViewer* viewer = ShowReport(state, BatchDocument{QStringLiteral("Master\\unit.rpt"), {}, {}},
                                         ReportDestination::Viewer, {}, step);
    ASSERT_TRUE(viewer);
    WaitUntilWhole(*viewer);
    ASSERT_GT(viewer->report().pageCount(), 2) << "pages after the one whose progress shows the dialog";
    // With a delay of 0 the dialog shows at the first progress reported, so a fast machine cannot
    // finish before there is a Cancel to press.
    viewer->setOutputProgressAfter(0);
    ProgressCanceller canceller({});
    const QTemporaryDir target;
    const QString file = target.filePath(QStringLiteral("units.pdf"));
    // Both outputs go to the same file name. That works because the first must leave no file
    // behind; if it did, the check after the second would fail too.
    const struct {
        const char* progress;
        std::function<bool()> output;
    } outputs[] = {
        {"dlgExportProgress", [&] { return viewer->exportTo(file); }},
        {"dlgPrintProgress",
         [&] {
             QPrinter printer;
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(file);
             return viewer->printOn(printer);
         }},
    };
    for (const auto& output : outputs) {
        canceller.cancelIn(QString::fromLatin1(output.progress));
        EXPECT_FALSE(output.output()) << output.progress;
        EXPECT_TRUE(canceller.pressed) << output.progress;
        EXPECT_FALSE(QFileInfo::exists(file)) << output.progress;
    }
    viewer->close();

    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
}

// Notes with each box whether the hourglass showed over it.
class PointerNotingPrompter : public RecordingPrompter {
public:
    // The cursor is noted before the box is passed on to be recorded, as it stands at the moment
    // the message is asked for. Any override cursor counts as the hourglass.
    widgets::MessageAnswer show(const widgets::MessageBoxRequest& request) override
    {
        hourglassOverBoxes << (QApplication::overrideCursor() != nullptr);
        return RecordingPrompter::show(request);
    }
    QList<bool> hourglassOverBoxes;
};

// The wait of a print ends before what it waited for shows: the viewer, modal or not, opens and is
// used under the arrow (its print dialog and export with it), and a message about the print shows
// under the arrow too.
TEST_F(ReportOpeningTest, TheHourglassEndsBeforeTheReportOrAMessageAboutItShows)
{
    PointerNotingPrompter boxes;
    ViewerWatch viewers(state);
    QList<bool> hourglassWhileOpen;
    viewers.whileShown = [&](frmReportViewer&) { hourglassWhileOpen << (QApplication::overrideCursor() != nullptr); };

    const BatchDocument units{QStringLiteral("Master\\unit.rpt"), {}, {}};
    const std::unique_ptr<ReportDocument> opened = OpenReport(state, units.reportName);
    ASSERT_TRUE(opened);
    BatchDocument unreadableHeading = units;
    // The template itself is sound and opens; the error arises only when the layout asks for the
    // late field.
    unreadableHeading.lateFormulas = {{QStringLiteral("head")},
                                      [](db::Database&) -> QList<std::pair<QString, QVariant>> {
                                          throw std::runtime_error("the heading cannot be read");
                                      }};
    // Gives a request that runs a statement first. The statement is captured by value because the
    // parameter is gone by the time the request is made; the units are captured by reference and
    // outlive the cases.
    const auto madeBy = [&](const QString& statement) -> MakeRequest {
        return [&, statement] {
            db::Query(db(), statement).exec();
            return units;
        };
    };
    struct Case {
        const char* print;
        std::function<void()> show;
        const char* message; // what is shown instead of the report
    };
    QList<Case> cases = {
        {"a preview", [&] { ShowReport(state, *opened, ReportDestination::Viewer); }, nullptr},
        {"a modal preview", [&] { ShowReport(state, units, ReportDestination::ModalViewer); }, nullptr},
        {"a modal preview of a request made by statements",
         [&] {
             ShowReport(state, madeBy(QStringLiteral("SELECT count(*) FROM unit")), ReportDestination::ModalViewer);
         },
         nullptr},
        {"a template that cannot be opened",
         [&] {
             ShowReport(state, BatchDocument{QStringLiteral("Master\\missing.rpt"), {}, {}},
                        ReportDestination::ModalViewer);
         },
         "Report Master\\missing.rpt: the template"},
        {"a layout that fails", [&] { ShowReport(state, unreadableHeading, ReportDestination::ModalViewer); },
         "the heading cannot be read"},
        {"a request whose statement fails",
         [&] {
             ShowReport(state, madeBy(QStringLiteral("SELECT count(*) FROM no_such_table")),
                        ReportDestination::ModalViewer);
         },
         "no_such_table"},
    };
    if (QPrinterInfo::defaultPrinter().isNull()) // else it would print on paper
        cases.append({"a print without a default printer",
                      [&] { ShowReport(state, units, ReportDestination::DefaultPrinter); },
                      "No default printer is set up"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.print);
        // One set of recorders serves all the cases, so what the last case left behind is cleared
        // before the next one runs.
        viewers.shown.clear();
        hourglassWhileOpen.clear();
        boxes.clear();
        boxes.hourglassOverBoxes.clear();
        c.show();
        if (c.message) {
            EXPECT_TRUE(boxes.lastText().contains(QString::fromUtf8(c.message))) << boxes.lastText().toStdString();
            // Comparing with a list of one false checks two things at once: exactly one box was
            // shown, and no hourglass stood over it.
            EXPECT_EQ(boxes.hourglassOverBoxes, QList<bool>{false});
            EXPECT_TRUE(viewers.shown.isEmpty());
        } else {
            ASSERT_TRUE(viewers.waitForShown(1));
            EXPECT_FALSE(viewers.shown.first().hourglass) << "as the viewer opened";
            EXPECT_EQ(hourglassWhileOpen, QList<bool>{false}) << "while it was open";
            EXPECT_TRUE(boxes.empty()) << boxes.lastText().toStdString();
        }
        // Override cursors stack in Qt, so a null here means that each one set during the print
        // was taken back, on the failing paths as well.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "after the print";
    }
}

TEST_F(ReportOpeningTest, UnitListingListsEveryUnitByCode)
{
    auto report = OpenReport(state, QStringLiteral("Master\\unit.rpt"));
    ASSERT_TRUE(report);
    const QStringList lines = report->render().text().split(QLatin1Char('\n'));
    const qsizetype header = lines.indexOf(QStringLiteral("Code | Name | Remarks"));
    ASSERT_GE(header, 0) << lines.join(QLatin1Char('\n')).toStdString();
    // The three lines after the header are taken as one block, so a wrong order, a gap or a
    // foreign row fails the comparison.
    EXPECT_EQ(lines.mid(header + 1, 3), QStringList({QStringLiteral("KG | Kilogram"), QStringLiteral("MGKG | mg/kg"),
                                                     QStringLiteral("PPM | ppm")}));
    EXPECT_TRUE(lines.contains(QStringLiteral("Page 1 of 1")));
    EXPECT_TRUE(prompter.empty());
}

TEST_F(ReportOpeningTest, EveryPreviewHasItsOwnViewerAtFullSizeWithExportOnlyWithoutESignature)
{
    auto report = OpenReport(state, QStringLiteral("Master\\unit.rpt"));
    ASSERT_TRUE(report);
    report->setSelection(Selection::field("unit.code").eq("KG"));
    frmReportViewer* first = ShowReport(state, *report, ReportDestination::Viewer);
    ASSERT_TRUE(first);
    WaitUntilWhole(*first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Report"));
    EXPECT_TRUE(first->isMaximized());
    EXPECT_EQ(first->zoomPercent(), 100);
    EXPECT_TRUE(first->exportEnabled());
    EXPECT_TRUE(first->findChild<QScrollArea*>(QStringLiteral("CRViewer91"))->isVisible());

    state.PrintWithESignature = true;
    // The same document object is given a new selection while the first viewer is still open. The
    // checks on both texts below show that the first viewer keeps its KG listing.
    report->setSelection(Selection::field("unit.code").eq("PPM"));
    frmReportViewer* second = ShowReport(state, *report, ReportDestination::Viewer, QStringLiteral("Units"));
    ASSERT_TRUE(second);
    WaitUntilWhole(*second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Units"));
    EXPECT_FALSE(second->exportEnabled());
    EXPECT_FALSE(second->findChild<QAction*>(QStringLiteral("actExport"))->isEnabled());

    EXPECT_TRUE(first->report().text().contains(QStringLiteral("KG | Kilogram")));
    EXPECT_FALSE(first->report().text().contains(QStringLiteral("PPM | ppm")));
    EXPECT_TRUE(second->report().text().contains(QStringLiteral("PPM | ppm")));
    EXPECT_FALSE(second->report().text().contains(QStringLiteral("KG | Kilogram")));
    first->close();
    second->close();
    EXPECT_TRUE(prompter.empty());
}

// A demo database takes a template from "Report_Demo" beside the report folder when that folder
// holds it, else from the report folder (with the partial files of the folder it came from); the
// site's database "pelmora" never looks at the demo folder.
TEST_F(ReportOpeningTest, ADemoDatabaseTakesATemplateFromTheDemoFolderWhenItHoldsItElseFromTheReportFolder)
{
    struct Case {
        const char* databaseName;
        bool demoFolderHoldsIt;
        const char* heading;
    };
    // The second case covers the fallback to the report folder; the third has a demo template in
    // place that must be ignored because of the database's name.
    const Case cases[] = {
        {"pelmora_demo", true, "DEMO UNIT LISTING"},
        {"pelmora_demo", false, "UNIT LISTING"},
        {"pelmora", true, "UNIT LISTING"},
    };
    const QString reportFolder = state.ReportFolder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.databaseName) + (c.demoFolderHoldsIt ? " with" : " without") + " the demo template");
        QTemporaryDir site;
        ASSERT_TRUE(QDir(reportFolder).exists());
        // The report folder is linked into a temporary site, so the demo folder can stand beside
        // it there without anything being written next to the real one.
        ASSERT_TRUE(QFile::link(QDir(reportFolder).absolutePath(), site.filePath(QStringLiteral("reports"))));
        ASSERT_TRUE(QDir(site.path()).mkpath(QStringLiteral("Report_Demo/Master")));
        if (c.demoFolderHoldsIt) {
            QFile original(QDir(reportFolder).filePath(QStringLiteral("Master/unit.html")));
            ASSERT_TRUE(original.open(QIODevice::ReadOnly));
            QFile demo(site.filePath(QStringLiteral("Report_Demo/Master/unit.html")));
            ASSERT_TRUE(demo.open(QIODevice::WriteOnly));
            // The heading is the only difference between the copies, so the rendered text tells
            // which one was used. The file is closed at the end of this block, before the report
            // is opened.
            demo.write(original.readAll().replace("\"UNIT LISTING\"", "\"DEMO UNIT LISTING\""));
        }
        // The trailing slash is deliberate input: the demo folder has to be found beside
        // "reports", not inside it.
        state.ReportFolder = site.filePath(QStringLiteral("reports/"));
        state.DatabaseName = QString::fromLatin1(c.databaseName);

        frmReportViewer* viewer =
            ShowReport(state, BatchDocument{QStringLiteral("Master\\unit.rpt"), {}, {}}, ReportDestination::Viewer);
        ASSERT_TRUE(viewer) << prompter.lastText().toStdString();
        WaitUntilWhole(*viewer);
        const QString text = viewer->report().text();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.heading)));
        // "DEMO UNIT LISTING" contains "UNIT LISTING", so the check above would pass for either
        // template. This one tells them apart.
        EXPECT_EQ(text.contains(QStringLiteral("DEMO UNIT LISTING")),
                  QString::fromLatin1(c.heading).startsWith(QStringLiteral("DEMO")));
        viewer->close();
        // A certificate that only the report folder holds opens with the report folder's partials.
        EXPECT_NE(OpenReport(state, QStringLiteral("CertificateVI_1.rpt")), nullptr)
            << prompter.lastText().toStdString();
        EXPECT_TRUE(prompter.empty());
    }
    state.ReportFolder = reportFolder;
}

TEST_F(ReportOpeningTest, ExportAsksInTheFolderLastUsedInADialogThatShowsItsColumns)
{
    // A folder remembered from an earlier export would replace the default that the first export
    // is checked against.
    QSettings().remove(QStringLiteral("frmReportViewer/exportFolder"));
    frmReportViewer* viewer =
        ShowReport(state, BatchDocument{QStringLiteral("Master\\unit.rpt"), {}, {}}, ReportDestination::Viewer);
    ASSERT_TRUE(viewer);
    WaitUntilWhole(*viewer);
    QTemporaryDir target;
    QString askedIn;
    QSize dialogSize;
    bool columnsShown = false;
    auto exportAs = [&](const QString& file) {
        // Queued before the action is triggered, because the modal dialog keeps trigger() from
        // returning until it is closed. The lambda runs in the dialog's own event loop.
        QTimer::singleShot(0, viewer, [&, file] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            askedIn = dialog->directory().absolutePath();
            dialogSize = dialog->size();
            const auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            // The columns count as shown when together they fit the view without scrolling and, by
            // the loop below, none is narrower than its header needs. A missing or hidden list
            // gives false.
            columnsShown = list && list->isVisible() && list->header()->length() <= list->viewport()->width();
            for (int column = 0; list && column < list->header()->count(); ++column)
                columnsShown =
                    columnsShown && list->header()->sectionSize(column) >= list->header()->sectionSizeHint(column);
            dialog->selectFile(file);
            // QFileDialog declares accept() protected while QDialog has it public. The call is
            // virtual, so the cast changes only the access and QFileDialog's own version still
            // runs.
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog takes the chosen file as it accepts
        });
        viewer->findChild<QAction*>(QStringLiteral("actExport"))->trigger();
    };

    exportAs(target.filePath(QStringLiteral("units")));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder is expected only if it exists; on an account without one the dialog
    // starts in the home folder.
    EXPECT_EQ(askedIn, QFileInfo(documents).isDir() ? QDir(documents).absolutePath() : QDir::homePath());
    EXPECT_TRUE(columnsShown);
    // The size is cut to the screen in each direction separately: 800 by 600 available would give
    // 800 by 540.
    EXPECT_EQ(dialogSize, QSize(900, 540).boundedTo(viewer->screen()->availableSize())); // far wider than Qt's default
    // The name was chosen without a suffix, so the export added ".pdf" itself.
    EXPECT_TRUE(QFileInfo::exists(target.filePath(QStringLiteral("units.pdf"))));

    exportAs(target.filePath(QStringLiteral("again.pdf")));
    EXPECT_EQ(askedIn, QDir(target.path()).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(target.filePath(QStringLiteral("again.pdf"))));
    viewer->close();
    EXPECT_TRUE(prompter.empty());
}

} // namespace pelmora::test
