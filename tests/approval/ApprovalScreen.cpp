/*
 * Sets up the approval screen inside a real window registry, so that tests can use it as a user
 * would. The constructor fills the shared state and shows a frame with an MDI area, logIn() puts
 * role, staff and flags into the state, and open() registers the windows and shows the screen.
 * logIn() belongs before open(), because the windows are opened on that state. openDetail() opens
 * the screen first if needed.
 */
#include "ApprovalScreen.h"

#include "approval/ui/RegisterWindows.h"
#include "db/Query.h"

#include "reporting/ui/frmReportViewer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMdiArea>

namespace pelmora::approval::test {

namespace {

// A modal window of another module: it closes as soon as it is shown.
class StandInDialog : public QDialog {
protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        // Queued, so that the show event finishes first and the closing happens in the event loop
        // the dialog then runs in.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
};

} // namespace

ApprovalScreenTest::ApprovalScreenTest()
{
    state.DbConnection = &db();
    state.ReportFolder = QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
    // The frame owns the area, and open() finds it again as the frame's child.
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.resize(1400, 900);
    frame.show();
}

ApprovalScreenTest::~ApprovalScreenTest()
{
    // Report viewers are looked up among the application's top-level windows and closed here,
    // apart from the windows the registry closes.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<reporting::ui::frmReportViewer*>(window))
            window->close();
    }
    // A test that never called open() has no registry.
    if (registry)
        registry->closeAllWindows();
    // Handles what the closing has queued while state, frame and registry still exist; members are
    // destroyed only after this body.
    QApplication::processEvents();
}

void ApprovalScreenTest::logIn(const QString& role, const QString& flags)
{
    const QStringList given = flags.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Compares whole words: "TL SM" sets two flags and leaves the other two off.
    const auto flag = [&](const char* name) { return given.contains(QLatin1String(name)); };
    state.CurrentRoleCode = pelmora::common::Role::fromStored(role);
    state.CurrentStaffName = QStringLiteral("Logged In ") + role;
    db::Query known(db(), QStringLiteral("SELECT id FROM staff WHERE code = :code"));
    // The staff code is "U" and the role, so a second login with the same role finds the first
    // one's staff member and adds none.
    known.bind(QStringLiteral(":code"), QStringLiteral("U") + role).exec();
    state.CurrentStaffId = known.next()
                               ? known.int64(0)
                               : data.staff(QStringLiteral("U") + role, state.CurrentStaffName, role, data.chemistry());
    state.CurrentSectionId = data.chemistry();
    state.TeamLeaderFlag = flag("TL");
    state.SectionManagerFlag = flag("SM");
    state.LabManagerFlag = flag("LM");
    state.JapanManagerFlag = flag("JP");
}

ui::frmApprove* ApprovalScreenTest::open()
{
    shell::WindowRegistrar registrar;
    ui::registerWindows(registrar);
    for (const char* name : {"frmShowSampleDetail", "frmViewPDF"}) {
        const QString form = QString::fromLatin1(name);
        registrar.registerWindow({form, form, shell::WindowKind::TopLevel},
                                 [this, form](shell::WindowContext& context) {
                                     // Keeps the latest hand-off for each form, as a later one
                                     // replaces the earlier.
                                     handedTo.insert(form, context.handOff);
                                     return new StandInDialog;
                                 });
    }
    // Comes after all registrations, since the registry is built from the registrar.
    registry = std::make_unique<shell::WindowRegistry>(state, frame.findChild<QMdiArea*>(), registrar);
    // The cast gives null when the window did not open, which is why callers check the result of
    // open().
    screen = qobject_cast<ui::frmApprove*>(registry->show(QStringLiteral("frmApprove")));
    return screen;
}

ui::frmitemreworks* ApprovalScreenTest::openDetail()
{
    if (!screen && !open())
        return nullptr;
    // Has to be set before the window is shown, so that it finds the mark while opening.
    state.handOff.OpenedFromApproval = true;
    return qobject_cast<ui::frmitemreworks*>(registry->show(QStringLiteral("frmitemreworks")));
}

} // namespace pelmora::approval::test
