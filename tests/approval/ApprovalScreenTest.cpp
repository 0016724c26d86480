/*
 * Operates the approval screen through its widgets and checks what its tabs list, preset and
 * enable for different logins. Most tests store their lines, log in and only then open the screen,
 * because for many logins loading already runs a search. Later steps press keys, click or change
 * tabs, and the outcome is read from the tab's line model or from controls found by object name.
 * The RE and the AR line of addWaitingLines() tell the team leader's search from the section
 * manager's.
 */
#include "ApprovalScreen.h"
#include "approval/ui/ApprovalLinesModel.h"
#include "approval/ui/JobTab.h"
#include "approval/ui/ResultFilterPanel.h"
#include "approval/ui/ResultTab.h"
#include "widgets/ListViewSorter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace pelmora::approval::test {
namespace {

using ui::ResultTab;

// The result 0.2 lies above the limit 0.1 and applyMrl is Y, which earns the line its caution.
LineSpec cautioned(const char* status)
{
    LineSpec spec;
    spec.status = QString::fromLatin1(status);
    spec.result = QStringLiteral("0.2");
    spec.mrlValue = 0.1;
    spec.applyMrl = QStringLiteral("Y");
    return spec;
}

// Hidden tabs keep their index, so the numbers stay the same for each login: {2, 3} means that
// tabs 0 and 1 are hidden.
QList<int> visibleTabs(const QTabWidget* tabs)
{
    QList<int> visible;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        if (tabs->isTabVisible(tab))
            visible << tab;
    }
    return visible;
}

class ScreenTest : public ApprovalScreenTest {
protected:
    // A result waiting for the team leader and one waiting for the section manager, both marked
    // (a caution), of the chemistry section by a method of no team.
    void addWaitingLines()
    {
        const qint64 job = data.job(QStringLiteral("73/00500"));
        entered = data.itemLine(job, QStringLiteral("73-00501"), cautioned("RE"));
        approvedResult = data.itemLine(job, QStringLiteral("73-00502"), cautioned("AR"));
    }

    // Both ids stay 0 until addWaitingLines() has run.
    qint64 entered = 0;
    qint64 approvedResult = 0;
};

// What a login finds after loading. A current of -1 leaves the selected tab unchecked.
struct LoadCase {
    const char* role;
    const char* flags;
    QList<int> visible;
    int current;
    int teamLeaderRows;
    int sectionRows;
};

class LoadCases : public ScreenTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadCases, ShowsTheTabsOfTheFlagsAndSearchesThem)
{
    const LoadCase& c = GetParam();
    // The lines have to be stored before open(), since the rows counted below come from the search
    // made while loading.
    addWaitingLines();
    logIn(QString::fromLatin1(c.role), QString::fromLatin1(c.flags));
    ASSERT_TRUE(open());
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Approval"));
    EXPECT_EQ(visibleTabs(screen->TabApproved), c.visible);
    if (c.current >= 0) {
        EXPECT_EQ(screen->TabApproved->currentIndex(), c.current);
    }
    EXPECT_EQ(screen->teamLeaderTab()->lines()->lineCount(), c.teamLeaderRows);
    EXPECT_EQ(screen->sectionTab()->lines()->lineCount(), c.sectionRows);
    // Without rows the label is empty and does not show a 0.
    EXPECT_EQ(control<QLabel>("Label10TL")->text(), c.teamLeaderRows ? QString::number(c.teamLeaderRows) : QString());
    EXPECT_TRUE(prompter.empty());
}

// SM with both flags sees tabs 0 and 1, lands on the second and finds one line in each. SSD sees
// all four tabs but starts with empty lists although lines are waiting, and RC sees no tab at all.
INSTANTIATE_TEST_SUITE_P(Flags, LoadCases,
                         ::testing::Values(LoadCase{"RC", "", {}, -1, 0, 0}, LoadCase{"SM", "TL SM", {0, 1}, 1, 1, 1},
                                           LoadCase{"LM", "LM JP", {2, 3}, 3, 0, 0},
                                           LoadCase{"SSD", "", {0, 1, 2, 3}, -1, 0, 0}));

TEST_F(ScreenTest, TheLoadPresetsTheFiltersAndTheStatusTabs)
{
    logIn(QStringLiteral("LM"), QStringLiteral("LM JP"));
    ASSERT_TRUE(open());
    // Taken from the database server, as the presets follow its date and not the clock of the test
    // machine.
    const QDate today = db().serverNow().date();
    EXPECT_EQ(control<QLineEdit>("msk_tl_TRec")->text(), today.toString(QStringLiteral("dd-MM-yyyy")));
    // The period starts one month back: 15-06 gives 15-05, and a day the earlier month lacks
    // becomes that month's last day.
    EXPECT_EQ(control<QLineEdit>("msk_jp_FRec")->text(), today.addMonths(-1).toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(control<QComboBox>("cbojobtypeSM")->currentText(), QStringLiteral("ALL"));
    // While this box is ticked the single mark boxes are disabled, as the next two checks show.
    EXPECT_TRUE(control<QCheckBox>("chk_either")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chk_caution")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>("chk_sm_unit_notice")->isEnabled());
    EXPECT_EQ(control<QTabBar>("SSTab3TL")->currentIndex(), 3);
    EXPECT_EQ(control<QTabBar>("SSTab3")->currentIndex(), 4);
    EXPECT_EQ(control<QTabBar>("SSTab1")->currentIndex(), 1);
    EXPECT_EQ(control<QTabBar>("SSTab2")->currentIndex(), 2);
    EXPECT_FALSE(control<QPushButton>("cmd_sm_mrl")->isEnabled());
    // The lab tab lists jobs in "Processing", the final tab in "Approved": Cancel and Detail only.
    EXPECT_FALSE(control<QPushButton>("cmd_lab_approve")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("cmd_lab_cancel")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("Command4")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("cmd_jp_app")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("cmd_jp_cancel")->isEnabled());
    // isHidden() and not isVisible(), because a widget on a tab that is not selected is invisible
    // without having been hidden itself.
    EXPECT_TRUE(control<QWidget>("Frame10")->isHidden());
    EXPECT_TRUE(control<QWidget>("Frame9")->isHidden());
    EXPECT_TRUE(control<QWidget>("lbl_sm_remark")->isHidden());
}

TEST_F(ScreenTest, ATeamLeaderStartsWithHisOwnName)
{
    addWaitingLines();
    logIn(QStringLiteral("TL"), QStringLiteral("TL"));
    // Has to exist before the screen opens: the lines' method otherwise belongs to no team, and
    // the load searches by the leader's own name.
    data.team(state.CurrentStaffId, QStringLiteral("N"), {data.defaultMethod()});
    ASSERT_TRUE(open());
    EXPECT_EQ(control<QComboBox>("db_tl_leader")->currentText(), state.CurrentStaffName);
    ASSERT_EQ(screen->teamLeaderTab()->lines()->lineCount(), 1);
    // The AR line uses the same method but is not listed here, as it is past the team leader.
    EXPECT_EQ(screen->teamLeaderTab()->lines()->line(0).lineId, entered);
    EXPECT_TRUE(control<QPushButton>("cmd_tl_approve")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("cmd_tl_rework")->isEnabled());
}

TEST_F(ScreenTest, EnterAndStatusTabsRunTheirTabsSearch)
{
    addWaitingLines();
    logIn(QStringLiteral("SSD"));
    data.team(state.CurrentStaffId, QStringLiteral("N"), {data.defaultMethod()});
    ASSERT_TRUE(open());
    ResultTab* teamLeader = screen->teamLeaderTab();
    ResultTab* section = screen->sectionTab();
    // Nothing is listed for SSD at the start, so the lines that appear below come from the key
    // presses.
    ASSERT_EQ(teamLeader->lines()->lineCount(), 0);

    QTest::keyClick(control<QLineEdit>("Msk_tl_sampleID"), Qt::Key_Return);
    ASSERT_EQ(teamLeader->lines()->lineCount(), 1);
    EXPECT_EQ(teamLeader->lines()->line(0).lineId, entered);
    // Enter searched only the tab it was pressed in.
    EXPECT_EQ(section->lines()->lineCount(), 0);

    QTest::keyClick(control<QComboBox>("db_sm_analyst"), Qt::Key_Return);
    ASSERT_EQ(section->lines()->lineCount(), 1);
    EXPECT_EQ(section->lines()->line(0).lineId, approvedResult);
    EXPECT_TRUE(control<QPushButton>("cmd_sm_approve")->isEnabled());

    // Ticked so that the next search has something to clear.
    control<QCheckBox>("Check1")->setChecked(true);
    // The change of tab runs the search by itself: the list passes from the AR line to the RE
    // line, the tick is gone and approving is switched off.
    control<QTabBar>("SSTab3")->setCurrentIndex(3); // "Result Entered"
    ASSERT_EQ(section->lines()->lineCount(), 1);
    EXPECT_EQ(section->lines()->line(0).lineId, entered);
    EXPECT_FALSE(control<QCheckBox>("Check1")->isChecked());
    EXPECT_FALSE(control<QPushButton>("cmd_sm_approve")->isEnabled());

    control<QTabBar>("SSTab3TL")->setCurrentIndex(2); // "File Waiting" lists the same lines, buttons off
    EXPECT_EQ(teamLeader->lines()->lineCount(), 1);
    EXPECT_FALSE(control<QPushButton>("cmd_tl_approve")->isEnabled());
}

TEST_F(ScreenTest, EnterInAJobTabsPeriodMovesOnWithoutSearching)
{
    logIn(QStringLiteral("SSD"));
    ASSERT_TRUE(open());
    screen->TabApproved->setCurrentIndex(2);
    // Keyboard focus goes only to the active window, so without this the focus check below could
    // not succeed.
    QApplication::setActiveWindow(&frame);
    auto* from = control<QLineEdit>("msk_lab_FRec");
    auto* checkAll = control<QCheckBox>("Check2");
    // The tick serves as a trace, since a search clears it. If it is still there after Enter, no
    // search ran.
    checkAll->setChecked(true);
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_TRUE(checkAll->isChecked());
    // Waits for the focus, which may move only after further events are handled.
    QTRY_VERIFY(control<QLineEdit>("msk_lab_TRec")->hasFocus());
    // In the sample box Enter does search, which also proves that the tick would have vanished in
    // the date box.
    QTest::keyClick(control<QLineEdit>("Msk_sample_lab"), Qt::Key_Return);
    EXPECT_FALSE(checkAll->isChecked());
}

TEST_F(ScreenTest, AnInvalidDateStopsTheSearchAtItsBox)
{
    addWaitingLines();
    logIn(QStringLiteral("SM"), QStringLiteral("SM"));
    ASSERT_TRUE(open());
    ASSERT_EQ(screen->sectionTab()->lines()->lineCount(), 1);
    // Counts refills of the model. The line count alone would miss a search that found the same
    // single line again.
    QSignalSpy refills(screen->sectionTab()->lines(), &QAbstractItemModel::modelReset);
    QApplication::setActiveWindow(&frame);
    auto* from = control<QLineEdit>("msk_sec_FRec");
    // Well formed but no real day, so a check of the pattern alone would let it through.
    from->setText(QStringLiteral("31-02-2026"));
    control<QPushButton>("cmd_sec_search")->click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Date is invalid format date "));
    EXPECT_EQ(refills.count(), 0);
    EXPECT_EQ(screen->sectionTab()->lines()->lineCount(), 1);
    QTRY_VERIFY(from->hasFocus());
}

// Sorting may change only the view. The model's lines have to keep their order and their marks, as
// whatever addresses a line by its model row relies on it.
TEST_F(ScreenTest, SortingADateColumnChangesNoLine)
{
    const qint64 older = data.job(QStringLiteral("73/00600"), QStringLiteral("L"), db().serverNow().addDays(-5));
    const qint64 newer = data.job(QStringLiteral("73/00601"), QStringLiteral("L"), db().serverNow().addDays(-2));
    // Only the older line gets a detection limit, which its result 0.2 exceeds. The two lines then
    // differ in their marks, and a mark moved to the wrong line would show.
    LineSpec detected = cautioned("AR");
    detected.loq = 0.01;
    detected.applyDetection = QStringLiteral("Y");
    data.itemLine(older, QStringLiteral("73-00600"), detected);
    data.itemLine(newer, QStringLiteral("73-00601"), cautioned("AR"));
    logIn(QStringLiteral("SM"), QStringLiteral("SM"));
    ASSERT_TRUE(open());
    ui::ApprovalLinesModel* lines = screen->sectionTab()->lines();
    ASSERT_EQ(lines->lineCount(), 2);
    // Id and mark of each line in model order, taken before the first sort.
    std::vector<std::pair<qint64, bool>> before;
    for (int row = 0; row < lines->lineCount(); ++row)
        before.emplace_back(lines->line(row).lineId, lines->line(row).marks.detection);

    QTreeView* list = control<QTreeView>("lst_section_manager");
    widgets::ListViewSorter::of(list)->Sort(5); // "Received  Date", descending
    // lineAt() takes an index of the view and finds the line behind it, while line(row) counts in
    // the model's own order.
    EXPECT_EQ(lines->lineAt(list->model()->index(0, 0))->sampleNo, QStringLiteral("73-00601"));
    // Sorting the same column again turns the order round, so the older job comes first.
    widgets::ListViewSorter::of(list)->Sort(5);
    EXPECT_EQ(lines->lineAt(list->model()->index(0, 0))->sampleNo, QStringLiteral("73-00600"));
    // The top row is now the older line and still shows its Y, so the mark has moved along with
    // its line.
    EXPECT_EQ(list->model()->index(0, 51).data().toString(), QStringLiteral("Y"));
    for (int row = 0; row < lines->lineCount(); ++row) {
        EXPECT_EQ(lines->line(row).lineId, before[std::size_t(row)].first);
        EXPECT_EQ(lines->line(row).marks.detection, before[std::size_t(row)].second);
    }
}

TEST_F(ScreenTest, AClickShowsTheLimitsOfTheLineAgainstTheirDefaults)
{
    LineSpec spec = cautioned("AR");
    // The limit differs from its default, 0.005 against 0.01, so the box is coloured and its tool
    // tip names the default. No loq is given, so that box shows "-" on white.
    spec.mdl = 0.005;
    spec.mdlDefault = 0.01;
    data.itemLine(data.job(QStringLiteral("73/00700")), QStringLiteral("73-00700"), spec);
    logIn(QStringLiteral("SM"), QStringLiteral("SM"));
    ASSERT_TRUE(open());
    QTreeView* list = control<QTreeView>("lst_section_manager");
    const QModelIndex first = list->model()->index(0, 1);
    list->setCurrentIndex(first);
    // Selecting the row in code does not emit clicked, so the signal is sent by hand.
    emit list->clicked(first);
    auto* lod = control<QLineEdit>("txtmdl");
    auto* loq = control<QLineEdit>("txtloq");
    EXPECT_EQ(lod->text(), QStringLiteral("0.005"));
    EXPECT_EQ(lod->toolTip(), QStringLiteral("Original: 0.01"));
    EXPECT_EQ(lod->palette().color(QPalette::Base), QColor(0xC0, 0x00, 0xC0));
    EXPECT_EQ(loq->text(), QStringLiteral("-"));
    EXPECT_EQ(loq->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(ScreenTest, CheckAllTicksEveryLineAndEitherSwitchesTheMarkBoxes)
{
    addWaitingLines();
    // A second AR line. With the RE line not listed in this tab, check-all has to tick two lines,
    // not three.
    data.itemLine(data.job(QStringLiteral("73/00800")), QStringLiteral("73-00800"), cautioned("AR"));
    logIn(QStringLiteral("SM"), QStringLiteral("SM"));
    ASSERT_TRUE(open());
    control<QCheckBox>("Check1")->setChecked(true);
    EXPECT_EQ(screen->sectionTab()->lines()->checkedLines().size(), 2u);
    control<QCheckBox>("Check1")->setChecked(false);
    EXPECT_TRUE(screen->sectionTab()->lines()->checkedLines().empty());

    auto* either = control<QCheckBox>("chk_sm_either");
    either->setChecked(false);
    EXPECT_TRUE(control<QCheckBox>("chk_sm_caution")->isEnabled());
    // Ticked so that ticking the either box again has something to clear: it empties the mark box
    // as well as disabling it.
    control<QCheckBox>("chk_sm_caution")->setChecked(true);
    either->setChecked(true);
    EXPECT_FALSE(control<QCheckBox>("chk_sm_caution")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chk_sm_caution")->isEnabled());
}

// The screen starts on status tab 3, where the options show. Tab 4 hides them together with the
// note, and tab 2 brings both back.
TEST_F(ScreenTest, ASectionManagerSeesTeamOptionsOnFileWaitingAndResultEnteredOnly)
{
    logIn(QStringLiteral("SM"), QStringLiteral("TL SM"));
    ASSERT_TRUE(open());
    auto* teamOptions = control<QGroupBox>("Frame9");
    auto* note = control<QLabel>("lbl_sm_remark");
    EXPECT_FALSE(teamOptions->isHidden());
    control<QTabBar>("SSTab3TL")->setCurrentIndex(4);
    EXPECT_TRUE(teamOptions->isHidden());
    EXPECT_TRUE(note->isHidden());
    control<QTabBar>("SSTab3TL")->setCurrentIndex(2);
    EXPECT_FALSE(teamOptions->isHidden());
    EXPECT_FALSE(note->isHidden());
    EXPECT_FALSE(control<QGroupBox>("Frame11")->isHidden());
}

TEST_F(ScreenTest, Image3ClosesTheScreen)
{
    logIn(QStringLiteral("SSD"));
    ASSERT_TRUE(open());
    control<QToolButton>("Image3")->click();
    EXPECT_FALSE(registry->isOpen(QStringLiteral("frmApprove")));
    // The window is closed, so the pointer is dropped and nothing afterwards can reach a screen
    // that may be gone.
    screen = nullptr;
}

} // namespace
} // namespace pelmora::approval::test
