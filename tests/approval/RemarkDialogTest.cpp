/*
 * Opens the remark dialog on a prepared line and checks what is shown, what is stored and whether
 * the caller learns of a save. The line and the ISO text reach the dialog through state.handOff,
 * which has to be filled before the dialog is shown. As the dialog is modal, the steps inside it
 * are queued on a timer beforehand and run once its event loop has started. The last test takes
 * the way through the screen, where a double click on a line opens the dialog.
 */
#include "ApprovalScreen.h"
#include "approval/ui/ApprovalLinesModel.h"
#include "approval/ui/ResultTab.h"
#include "approval/ui/frmremarks.h"
#include "db/Query.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <gtest/gtest.h>

namespace pelmora::approval::test {
namespace {

class RemarkDialogTest : public ApprovalScreenTest {
protected:
    // The login and the line are set up before the screen is opened, so the line is already there
    // for the list's first search. The status AR is the one that the dialog title later shows as
    // Reworked.
    RemarkDialogTest()
    {
        logIn(QStringLiteral("SM"), QStringLiteral("SM"));
        LineSpec spec;
        spec.status = QStringLiteral("AR");
        spec.result = QStringLiteral("0.2");
        spec.mrlValue = 0.1;
        spec.applyMrl = QStringLiteral("Y");
        line = data.itemLine(data.job(QStringLiteral("73/00900")), QStringLiteral("73-00900"), spec);
        db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET remarks = 'first try' WHERE id = :id"),
                    {{":id", line}});
    }

    // Opens the remark dialog on the line as the approval screen does, and lets act() work in it
    // while it is open. Returns whether it was accepted.
    bool openRemark(const QString& isoText, const std::function<void(ui::frmremarks*)>& act)
    {
        // A test may open the dialog several times; the screen and its registry are set up on the
        // first call and then reused.
        if (!registry)
            open();
        state.handOff.SelectedLineId = line;
        state.handOff.SelectedLineIsGroup = true;
        state.handOff.RemarksIsoText = isoText;
        // Must be queued before showModal, which returns only after the dialog has closed. For the
        // same reason the captured references are still valid when the timer fires.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<ui::frmremarks*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // If the action leaves the dialog open, it is rejected afterwards. Otherwise showModal
            // would never return and the test would hang.
            act(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        return registry->showModal(QStringLiteral("frmremarks"));
    }

    QString storedRemark()
    {
        return db::Query(db(), QStringLiteral("SELECT remarks FROM sample_regis_group WHERE id = %1").arg(line))
            .scalar()
            ->toString();
    }

    qint64 line = 0;
};

TEST_F(RemarkDialogTest, SaveStoresTheBoxAsTyped)
{
    QString shown;
    QString iso;
    // The texts shown are copied out and compared after the dialog has closed, whereas the new
    // remark must be typed and saved while it is open.
    const bool accepted = openRemark(QStringLiteral("BLAC"), [&](ui::frmremarks* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Remark (Reworked)"));
        shown = dialog->txt_remark->toPlainText();
        iso = dialog->lbl_iso->text();
        dialog->txt_remark->setPlainText(QStringLiteral("O'Brien\nline 2"));
        dialog->CommandButton1->click();
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(shown, QStringLiteral("first try"));
    EXPECT_EQ(iso, QStringLiteral("BLAC"));
    EXPECT_EQ(storedRemark(), QStringLiteral("O'Brien\nline 2"));
}

TEST_F(RemarkDialogTest, CancelTheCloseBoxAndTheLabelStoreNothing)
{
    // The three ways out are the second button, closing the window, and a mouse click on Label1,
    // which acts as a button here.
    const std::vector<std::function<void(ui::frmremarks*)>> waysOut = {
        [](ui::frmremarks* dialog) { dialog->CommandButton2->click(); },
        [](ui::frmremarks* dialog) { dialog->close(); },
        [](ui::frmremarks* dialog) { QTest::mouseClick(dialog->Label1, Qt::LeftButton); },
    };
    for (const auto& leave : waysOut) {
        // The text "no show label" is a signal to the dialog to hide lbl_iso_label and not a text
        // meant for the user.
        const bool accepted = openRemark(QStringLiteral("no show label"), [&](ui::frmremarks* dialog) {
            EXPECT_FALSE(dialog->lbl_iso_label->isVisible());
            dialog->txt_remark->setPlainText(QStringLiteral("never stored"));
            leave(dialog);
            // Checked inside the action, before openRemark's own reject could close the dialog and
            // hide that the way out did nothing.
            EXPECT_FALSE(dialog->isVisible());
        });
        EXPECT_FALSE(accepted);
        EXPECT_EQ(storedRemark(), QStringLiteral("first try"));
    }
}

TEST_F(RemarkDialogTest, ALineDeletedMeanwhileIsReportedAndNotAccepted)
{
    const bool accepted = openRemark(QString(), [&](ui::frmremarks* dialog) {
        // The row disappears after the dialog has loaded it, so the save finds nothing to update.
        // The message still names the sample, although its row is gone.
        db::execute(db(), QStringLiteral("DELETE FROM sample_regis_group WHERE id = :id"), {{":id", line}});
        dialog->CommandButton1->click();
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("73-00900 already changed by another user, please search again"));
}

TEST_F(RemarkDialogTest, ADoubleClickedLineSearchesAgainOnlyWhenTheRemarkWasSaved)
{
    ASSERT_TRUE(open());
    ui::ApprovalLinesModel* lines = screen->sectionTab()->lines();
    ASSERT_EQ(lines->lineCount(), 1);
    QTreeView* list = control<QTreeView>("lst_section_manager");
    const QModelIndex first = list->model()->index(0, 1);
    list->setCurrentIndex(first);
    // A new search resets the model, so counting the resets tells whether the list was filled
    // again.
    QSignalSpy refills(lines, &QAbstractItemModel::modelReset);

    // Queued before the signal is emitted, because the double click opens the modal dialog and the
    // emit returns only once it has closed.
    QTimer::singleShot(
        0, [] { qobject_cast<ui::frmremarks*>(QApplication::activeModalWidget())->CommandButton2->click(); });
    emit list->doubleClicked(first);
    EXPECT_EQ(refills.count(), 0);
    // The double click itself must have put the line into handOff, as this test never calls
    // openRemark.
    EXPECT_EQ(state.handOff.SelectedLineId, line);
    EXPECT_TRUE(state.handOff.SelectedLineIsGroup);

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<ui::frmremarks*>(QApplication::activeModalWidget());
        dialog->txt_remark->setPlainText(QStringLiteral("repeat the extraction"));
        dialog->CommandButton1->click();
    });
    emit list->doubleClicked(first);
    EXPECT_EQ(refills.count(), 1);
    // The new remark is read from the refilled list, which shows that the search ran after the
    // save.
    EXPECT_EQ(lines->line(0).remarks, QStringLiteral("repeat the extraction"));
}

} // namespace
} // namespace pelmora::approval::test
