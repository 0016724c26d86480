#include "widgets/RunProgress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelmora::widgets;

namespace {

QProgressDialog* shownProgress()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* progress = qobject_cast<QProgressDialog*>(window);
        if (progress && progress->isVisible() && progress->objectName() == "dlgProgress")
            return progress;
    }
    return nullptr;
}

TEST(RunProgressTest, TheHourglassAtOnceTheDialogWhenDueAndCancelStopsTheWorkAndItsStatement)
{
    {
        RunProgress quick(QStringLiteral("Expiring the samples..."), 60000);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << "the hourglass at once";
        // Steps for a while, so that some of them give the windows their turn; load only makes it
        // longer and never brings the dialog, a minute away, any closer.
        QElapsedTimer stepping;
        stepping.start();
        while (stepping.elapsed() < 200) {
            ASSERT_TRUE(quick.carryOn(1, 10));
            ASSERT_EQ(shownProgress(), nullptr) << "no dialog before it is due";
        }
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass goes with the work";

    RunProgress progress(QStringLiteral("Expiring the samples..."), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress.carryOn(3, 10) && shownProgress(); })) << "the dialog once due";
    QProgressDialog* dialog = shownProgress();
    EXPECT_EQ(dialog->labelText(), "Expiring the samples...");
    EXPECT_EQ(dialog->maximum(), 10);
    EXPECT_EQ(dialog->value(), 3);
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);

    dialog->findChild<QPushButton*>()->click();
    EXPECT_TRUE(progress.cancelled());
    EXPECT_FALSE(progress.carryOn(4, 10)) << "the work stops before its next step";
    bool interrupted = false;
    progress.wait([&] { return interrupted; }, [&] { interrupted = true; });
    EXPECT_TRUE(interrupted) << "a statement waited for after Cancel is cancelled";
}

// Cancel, by its button, Escape or the close box, sends one cancel and leaves the dialog in place,
// saying that the work is being cancelled, until the statement has ended.
TEST(RunProgressTest, CancelKeepsTheDialogSayingSoUntilTheStatementHasEnded)
{
    const struct {
        const char* name;
        std::function<void(QProgressDialog&)> press;
    } cancels[] = {
        {"its Cancel button", [](QProgressDialog& dialog) { dialog.findChild<QPushButton*>()->click(); }},
        {"Escape", [](QProgressDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"its close box", [](QProgressDialog& dialog) { dialog.close(); }},
    };
    for (const auto& c : cancels) {
        SCOPED_TRACE(c.name);
        RunProgress progress(QStringLiteral("Reading the list..."), 0);
        int cancelsSent = 0;
        int presses = 0;
        int turnsAfterCancel = 0;
        QStringList shownMeanwhile;
        progress.wait(
            [&] {
                QProgressDialog* dialog = shownProgress();
                if (!cancelsSent) {
                    if (dialog)
                        c.press(*dialog);
                    return dialog && ++presses == 10; // a press that cancels nothing ends the wait
                }
                // The statement ends some turns of the event loop after the cancel was sent.
                shownMeanwhile << (!dialog ? QStringLiteral("no dialog")
                                           : dialog->labelText()
                                                 + (dialog->findChild<QPushButton*>()->isEnabled() ? " Cancel"
                                                                                                   : " (Cancel off)"));
                return ++turnsAfterCancel == 5;
            },
            [&] { ++cancelsSent; });
        EXPECT_EQ(cancelsSent, 1);
        EXPECT_EQ(shownMeanwhile, QStringList(5, QStringLiteral("Cancelling... (Cancel off)")));
    }
    EXPECT_EQ(shownProgress(), nullptr) << "the dialog goes with the wait";
}

} // namespace
