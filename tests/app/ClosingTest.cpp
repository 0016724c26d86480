// The windows close as a user closes them: every one has a close box that runs its close handling,
// and Escape closes the viewers and the windows that have a Cancel or Close.

#include "ProgramWindows.h"
#include "common/AppState.h"
#include "frame/mdiMain.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelmora;

namespace {

class ClosingTest : public test::DbTest {
protected:
    ClosingTest()
    {
        state.DbConnection = &db();
        state.CurrentStaffId = 1;
        state.CurrentRoleCode = pelmora::common::Role::fromStored(QStringLiteral("SSD"));
        state.ReportFolder = QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
        main = new frame::mdiMain(state, programWindows());
        main->resize(1366, 768);
        main->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main));
    }
    ~ClosingTest() override
    {
        main->windows().closeAllWindows();
        delete main;
        QApplication::processEvents();
    }

    // The window the form lives in: its sub-window, or the form itself.
    QWidget* open(const QString& formName)
    {
        QWidget* form = main->windows().show(formName);
        if (!form)
            return nullptr;
        QApplication::processEvents();
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        return sub ? static_cast<QWidget*>(sub) : form;
    }

    common::AppState state;
    QPointer<frame::mdiMain> main;
    test::RecordingPrompter prompter;
};

TEST_F(ClosingTest, EveryWindowHasACloseBoxThatClosesIt)
{
    for (const char* name : {"FrmMenuEdit", "FrmChang", "FrmApprovedRull", "frmApproveMethod", "FrmAstatus",
                             "frmViewPDF", "frmitemreworks", "frmconfig", "frmSample_regisJBL"}) {
        SCOPED_TRACE(name);
        QPointer<QWidget> window = open(QString::fromLatin1(name));
        ASSERT_NE(window, nullptr);
        const Qt::WindowFlags flags = window->windowFlags();
        // Without the system menu hint the styles draw no close box.
        EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint) || !flags.testFlag(Qt::CustomizeWindowHint));
        window->close(); // what the close box does
        QApplication::processEvents();
        EXPECT_FALSE(main->windows().isOpen(QString::fromLatin1(name)));
    }
}

TEST_F(ClosingTest, EscapeClosesTheViewers)
{
    QPointer<QWidget> pdf = open(QStringLiteral("frmViewPDF"));
    ASSERT_NE(pdf, nullptr);
    pdf->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pdf));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : pdf.data(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(pdf.isNull() || pdf->isHidden());
}

} // namespace
