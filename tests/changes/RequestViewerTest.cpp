/*
 * Checks that the viewers for result and method requests show the values left in the shared
 * hand-off state. A test fills state.handOff first and opens the window afterwards, because the
 * window shows what was there when it opened. The widgets are then looked up by object name, so
 * renaming one in a form breaks these tests. One test goes through the window registry to cover a
 * window that is already open.
 */
#include "ChangeRows.h"
#include "changes/ui/Frmmethodshow.h"
#include "changes/ui/RegisterWindows.h"
#include "changes/ui/frmResultshow.h"
#include "support/ScreenTest.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace pelmora::changes::ui {
namespace {

// A decided result request as the status list hands it over.
class ResultViewerTest : public test::ScreenTest<frmResultshow> {
protected:
    ResultViewerTest()
    {
        // The commence date is the only date set here, which leaves the other date labels to show
        // how they look without one.
        common::WindowHandOff& handOff = state.handOff;
        handOff.SelectedLineId = 12;
        handOff.SelectedSampleNo = QStringLiteral("26-00001");
        handOff.SelectedItemName = QStringLiteral("Imidacloprid");
        handOff.RequestOldResult = QStringLiteral("0.04");
        handOff.RequestNewResult = QStringLiteral("0.06");
        handOff.RequestOldLoq = QStringLiteral("0.01");
        handOff.RequestNewLoq = QStringLiteral("0.02");
        handOff.EditLineCommenceDate = QDate(2026, 12, 1);
        handOff.RequestStaffNote = QStringLiteral("Standard mislabelled");
    }
    QString label(const char* name) { return find<QLabel>(QString::fromLatin1(name))->text(); }
    bool approved() { return find<QRadioButton>(QStringLiteral("Option1"))->isChecked(); }
    QPlainTextEdit* deciderNote() { return find<QPlainTextEdit>(QStringLiteral("txtnotapp")); }
};

TEST_F(ResultViewerTest, ShowsTheDecisionOfTheRequest)
{
    struct Case {
        const char* state;
        const char* note;
        bool approve;
    };
    // Of these states only "Not Approved" clears Option1 and enables the note field; a cancelled
    // request shows Option1 checked, just as an approved one does.
    const Case cases[] = {
        {"Approved", "", true}, {"Not Approved", "Raw data support the result", false}, {"Canceled", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        state.handOff.RequestNewStatus = QString::fromLatin1(c.state);
        state.handOff.ResultShowAgmNote = QString::fromLatin1(c.note);
        open();
        EXPECT_EQ(approved(), c.approve);
        EXPECT_EQ(deciderNote()->isEnabled(), !c.approve);
        EXPECT_EQ(deciderNote()->toPlainText(), QString::fromLatin1(c.note));
        EXPECT_EQ(label("lbl_result_sampleid"), QStringLiteral("26-00001"));
        EXPECT_EQ(label("lblnewloq"), QStringLiteral("0.02"));
        // Dates are shown with the day first, so 1 December 2026 reads 01-12-2026.
        EXPECT_EQ(label("lblcomdate"), QStringLiteral("01-12-2026"));
        // Without a date this label shows an empty mask, while lblnewcomdate below shows no text
        // at all.
        EXPECT_EQ(label("lblresultdate"), QStringLiteral("__-__-____"));
        EXPECT_EQ(label("lblnewcomdate"), QString());
        EXPECT_EQ(find<QLabel>(QStringLiteral("lbllod"))->palette().color(QPalette::WindowText), QColor(192, 0, 0));
        EXPECT_EQ(find<QLabel>(QStringLiteral("lblnewlod"))->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    }
}

TEST_F(ResultViewerTest, BlankLineKeepsThePlaceholders)
{
    // The line id decides whether anything is shown: the sample number is still in the hand-off,
    // yet its label stays at xxx.
    state.handOff.SelectedLineId.reset();
    open();
    EXPECT_EQ(label("lbl_result_sampleid"), QStringLiteral("xxx"));
    EXPECT_EQ(label("lblunit"), QStringLiteral("xxx"));
}

TEST_F(ResultViewerTest, SecondOpeningKeepsTheFirstRequest)
{
    shell::WindowRegistrar registrar;
    registerWindows(registrar);
    open(QStringLiteral("AsstGM"), registrar);
    QWidget* first = registry->show(QStringLiteral("frmResultshow"));
    state.handOff.SelectedSampleNo = QStringLiteral("26-00009");
    // Showing an open window again returns the same widget and does not load the changed hand-off,
    // so the first request stays on screen.
    EXPECT_EQ(registry->show(QStringLiteral("frmResultshow")), first);
    EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("lbl_result_sampleid"))->text(), QStringLiteral("26-00001"));
    // A failed EXPECT does not end the test, so this line is still reached and the window is
    // closed before the fixture goes.
    registry->closeAllWindows();
}

class MethodViewerTest : public test::ScreenTest<Frmmethodshow> {};

TEST_F(MethodViewerTest, ShowsBothMethodsByNameAndCode)
{
    // The rows must exist before open(), since the hand-off carries only the ids of the methods
    // and the viewer has to find their names and codes.
    test::ChangeRows rows(db());
    state.handOff.SelectedLineId = 1;
    state.handOff.RequestOldMethodId = rows.methodId();
    state.handOff.RequestNewMethodId = rows.otherMethodId();
    state.handOff.RequestNewStatus = QStringLiteral("Not Approved");
    // This viewer takes the note from RequestAgmNote, whereas the result viewer takes it from
    // ResultShowAgmNote.
    state.handOff.RequestAgmNote = QStringLiteral("Keep the screening method");
    open(QStringLiteral("LM"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("lblold_method"))->text(), QStringLiteral("Method one-->M1"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("lblnew_method"))->text(), QStringLiteral("Method two-->M2"));
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("Option2"))->isChecked());
    EXPECT_EQ(find<QPlainTextEdit>(QStringLiteral("txtnotapp"))->toPlainText(),
              QStringLiteral("Keep the screening method"));
}

} // namespace
} // namespace pelmora::changes::ui
