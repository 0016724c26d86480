/*
 * Moves split lines between the database and the two line lists, with the selected number in
 * Listno as the pivot. A change runs through SplitReports, then rereads the unsplit lines and the
 * numbers, then selects a row, which makes Listno_Click load that report into ListView2. Listno is
 * refilled with its signals blocked, so Listno_Click runs when a method asks for it and not
 * halfway through a refill. m_unsaved tells numbers that exist only on screen from stored ones,
 * and lasts until the next reread.
 */
#include "sampledetail/ui/SplitReportsPanel.h"

#include "common/AppState.h"
#include "sampledetail/SampleDetailRights.h"
#include "sampledetail/SplitReports.h"
#include "sampledetail/ui/SplitLineList.h"
#include "sampledetail/ui/SplitSampleTab.h"
#include "sampledetail/ui/frmShowSampleDetail.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace pelmora::sampledetail::ui {

namespace {

constexpr int kSplitSampleTab = 1;
const QString kWarningTitle = QStringLiteral("warnning");

} // namespace

// The window owns the panel as its QObject parent. Its splitSampleTab must already be built, since
// the pointer is copied here and its controls are connected at once.
SplitReportsPanel::SplitReportsPanel(frmShowSampleDetail& window, common::AppState& state)
    : QObject(&window), m_window(window), m_state(state), m_tab(window.splitSampleTab)
{
    connect(m_tab->Listno, &QListWidget::itemSelectionChanged, this, &SplitReportsPanel::Listno_Click);
    connect(m_tab->cmdsplitnew, &QPushButton::clicked, this, &SplitReportsPanel::cmdsplitnew_Click);
    connect(m_tab->cmdsplitadd, &QPushButton::clicked, this, &SplitReportsPanel::cmdsplitadd_Click);
    connect(m_tab->cmdsplitdel, &QPushButton::clicked, this, &SplitReportsPanel::cmdsplitdel_Click);
    connect(m_tab->Command12, &QPushButton::clicked, this, &SplitReportsPanel::Command12_Click);
    // The numbering runs crosswise: Check2 belongs to ListView1 and Check1 to ListView2.
    connect(m_tab->Check2, &QCheckBox::toggled, m_tab->ListView1, &SplitLineList::setAllChecked);
    connect(m_tab->Check1, &QCheckBox::toggled, m_tab->ListView2, &SplitLineList::setAllChecked);
    connect(m_tab, &SplitSampleTab::listnoRightReleased, this, &SplitReportsPanel::showMenu);
}

const QString& SplitReportsPanel::sampleNo() const
{
    return m_window.subject().SelectedSampleNo;
}

// The slots that change data ask this first, so a click does nothing while no sample header is
// loaded or when the role lacks the right to the split and replace tabs.
bool SplitReportsPanel::mayChange() const
{
    return m_window.header().has_value()
           && SampleDetailRights().allows(m_state.CurrentRoleCode, SampleDetailAction::SplitAndReplaceTabs);
}

void SplitReportsPanel::ListUnsplitItems()
{
    if (!m_window.header())
        return;
    m_tab->ListView1->showLines(SplitReports(m_state.db()).unsplitLines(m_window.header()->jobId, sampleNo()));
    ListSplitReports();
}

void SplitReportsPanel::ListSplitReports()
{
    const QStringList numbers = SplitReports(m_state.db()).reportNumbers(sampleNo());
    // The reread list holds stored numbers alone, so numbers offered by New and not saved vanish
    // here together with their marks.
    m_unsaved.clear();
    {
        // Clearing a list with a selected row emits itemSelectionChanged, which would run
        // Listno_Click on a half-filled list.
        const QSignalBlocker quiet(m_tab->Listno);
        m_tab->Listno->clear();
        m_tab->Listno->addItems(numbers);
    }
    m_window.SSTab1->setTabText(kSplitSampleTab, QStringLiteral("Split Sample (%1)").arg(numbers.size()));
    m_tab->cmdsplitdel->setEnabled(!numbers.isEmpty());
}

void SplitReportsPanel::Listno_Click()
{
    if (m_tab->Listno->count() == 0) {
        m_tab->lblsample_no->clear();
        m_tab->txtrevise->clear();
        return;
    }
    m_tab->ListView2->clear();
    const QList<QListWidgetItem*> selected = m_tab->Listno->selectedItems();
    const QString reportNo = selected.isEmpty() ? QString() : selected.front()->text();
    widgets::RunAction(frmShowSampleDetail::errorTitle(), [&] {
        // With nothing selected, an empty report is shown without a database read. If the read
        // fails, ListView2 stays empty from the clear above, so shownReport returns nothing
        // although the label below still gets the number.
        const SplitReport report = reportNo.isEmpty() ? SplitReport{} : SplitReports(m_state.db()).report(reportNo);
        m_tab->ListView2->showLines(report.lines);
        m_tab->txtrevise->setText(report.revise);
    });
    m_tab->lblsample_no->setText(reportNo);
}

void SplitReportsPanel::RefreshSplitLists()
{
    {
        const QSignalBlocker quiet(m_tab->Listno);
        m_tab->Listno->clear();
    }
    m_tab->ListView2->clear();
    // This also refills Listno, through ListSplitReports, and leaves no row selected; callers that
    // want a report shown select one afterwards.
    ListUnsplitItems();
}

std::optional<QString> SplitReportsPanel::shownReport() const
{
    const QString reportNo = m_tab->lblsample_no->text();
    // An offered number that was never saved does not count, nor does a report without lines on
    // screen, so prints and drafts get a number only when there is something stored to print.
    if (reportNo.isEmpty() || m_unsaved.contains(reportNo) || m_tab->ListView2->topLevelItemCount() == 0)
        return std::nullopt;
    return reportNo;
}

// Selects a row, or none when the row is out of range such as -1, and loads the result exactly
// once. The explicit call reloads the report even if that row was selected before, when Qt would
// emit no change.
void SplitReportsPanel::selectRow(int row)
{
    {
        const QSignalBlocker quiet(m_tab->Listno);
        m_tab->Listno->clearSelection();
        if (row >= 0 && row < m_tab->Listno->count())
            m_tab->Listno->setCurrentRow(row);
    }
    Listno_Click();
}

void SplitReportsPanel::untickAll()
{
    m_tab->Check2->setChecked(false);
    m_tab->Check1->setChecked(false);
    // Unticking a box that is already clear emits no toggled signal, so ticks set by hand on
    // single lines have to be removed directly.
    m_tab->ListView1->setAllChecked(false);
    m_tab->ListView2->setAllChecked(false);
}

void SplitReportsPanel::cmdsplitnew_Click()
{
    if (!mayChange())
        return;
    QListWidget* list = m_tab->Listno;
    std::optional<QString> number;
    // An empty list gets a first number even when no unsplit line is left. Otherwise a number is
    // offered only while unsplit lines remain; without them number stays empty and New merely
    // selects the last row.
    if (list->count() == 0) {
        number = SplitReports::nextNumber(sampleNo(), {});
    } else if (m_tab->ListView1->topLevelItemCount() > 0) {
        QStringList listed;
        // The numbers are taken from the list and not from the database, so that those offered
        // earlier and still unsaved count as used.
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->text();
        number = SplitReports::nextNumber(sampleNo(), listed);
        if (!number) {
            widgets::ShowWarning(
                QStringLiteral("Sample ID %1 has 99 split reports, no more can be added").arg(sampleNo()));
            return;
        }
    }
    if (number) {
        const QSignalBlocker quiet(list);
        list->addItem(*number);
        m_unsaved.insert(*number);
    }
    selectRow(list->count() - 1);
    m_tab->cmdsplitadd->setEnabled(true);
}

void SplitReportsPanel::cmdsplitadd_Click()
{
    if (!mayChange())
        return;
    const QList<QListWidgetItem*> selected = m_tab->Listno->selectedItems();
    if (!selected.isEmpty()) {
        // Position and number are copied out now, because the reread below deletes the list items
        // that selected points to.
        const int position = m_tab->Listno->row(selected.front());
        const QString reportNo = selected.front()->text();
        widgets::RunAction(frmShowSampleDetail::errorTitle(), [&] {
            using Result = SplitSaveOutcome::Result;
            // The m_unsaved flag tells save whether this number is new. It has to be read before
            // ListUnsplitItems, which empties the set.
            const SplitSaveOutcome outcome = SplitReports(m_state.db())
                                                 .save(sampleNo(), reportNo, m_unsaved.contains(reportNo),
                                                       m_tab->ListView1->checkedLines(), m_tab->txtrevise->text());
            // Both refusals give a warning and then go on to the reread, so the lists show the
            // stored state whatever the outcome.
            if (outcome.result == Result::AlreadySplit)
                widgets::ShowWarning(
                    QStringLiteral("%1 is already in a split report, nothing was saved").arg(outcome.line));
            else if (outcome.result == Result::Gone)
                widgets::WarnChangedByOthers({reportNo});
            m_tab->cmdsplitdel->setEnabled(true);
            ListUnsplitItems();
            m_tab->Listno->setFocus();
            const int count = m_tab->Listno->count();
            // Keeps the user's place if the row still exists. With position 1 and a single number
            // left, row 0 is taken; with position 2 and two numbers left, nothing is selected.
            selectRow(position < count ? position : (count == 1 ? 0 : -1));
        });
    }
    // Runs after a failed save too, and when no number was selected, so old ticks do not carry
    // over into the next action.
    untickAll();
}

void SplitReportsPanel::cmdsplitdel_Click()
{
    if (!mayChange())
        return;
    if (m_tab->ListView2->topLevelItemCount() == 0 || m_tab->Listno->count() == 0) {
        widgets::tell({kWarningTitle, QStringLiteral("Cannot delete sub sample"), widgets::MessageKind::Critical});
    } else {
        const QList<QListWidgetItem*> selected = m_tab->Listno->selectedItems();
        const QString reportNo = selected.isEmpty() ? QString() : selected.front()->text();
        widgets::RunAction(frmShowSampleDetail::errorTitle(), [&] {
            SplitReports(m_state.db()).remove(reportNo, m_tab->ListView2->checkedLines());
            RefreshSplitLists();
            // The refresh leaves no selection, so the last remaining number is shown, or nothing
            // when the list is empty.
            selectRow(m_tab->Listno->count() - 1);
        });
    }
    untickAll();
}

void SplitReportsPanel::Command12_Click()
{
    if (!mayChange())
        return;
    if (m_tab->Listno->count() == 0) {
        widgets::tell({kWarningTitle, QStringLiteral("Please split sample_no"), widgets::MessageKind::Warning});
        m_tab->txtrevise->clear();
    } else {
        widgets::RunAction(frmShowSampleDetail::errorTitle(), [&] {
            SplitReports(m_state.db()).renumber(sampleNo());
            RefreshSplitLists();
        });
    }
    m_tab->lblsample_no->clear();
    // After a successful renumbering no row is selected, so this empties the report side. If the
    // renumbering failed, the selection still stands and its report is loaded again.
    Listno_Click();
}

void SplitReportsPanel::showMenu(const QPoint& globalPos)
{
    if (m_tab->Listno->count() > 0 && m_tab->ListView2->topLevelItemCount() > 0)
        m_tab->mnureport->popup(globalPos);
}

} // namespace pelmora::sampledetail::ui
