#pragma once

#include <QDateTime>
#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::documents {
struct MilestoneFilter;
}

namespace pelmora::documents::ui {

class MilestoneCellDelegate;
class MilestoneFillPanel;
class MilestoneGridModel;

// "Date Entry": the document milestones of samples. The search lists the samples of the jobs
// received in a date range (by default the last two months), of a batch number or a sample ID;
// each row's four milestone dates and remark are edited in their cells or, for the marked rows,
// from the panel below (FILL; CLEAR takes the marked rows back to what was loaded), and SAVE
// writes what changed. A double click sorts by the column, ascending first and then each way in
// turn.
class frmDateEntry : public QWidget {
    Q_OBJECT
public:
    explicit frmDateEntry(shell::WindowContext& context);

    QSize sizeHint() const override;

    void cmd_search_Click();
    void cmd_fill_Click();
    void cmd_clear_Click();
    void cmd_save_Click();

private:
    void buildControls();
    // The filter of the boxes, or nothing after the warning of a box that holds no date.
    std::optional<MilestoneFilter> readFilter();
    void SearchMilestones(const MilestoneFilter& filter);
    // A click on a cell (byClick) or Enter on the current cell: the mark column turns the row's
    // mark (a click only), the milestone cells open their editor.
    void fg_Click(const QModelIndex& index, bool byClick);
    void uncheckAll();
    QDateTime serverNow();

    common::AppState& m_state;
    MilestoneGridModel* m_model;
    MilestoneCellDelegate* m_delegate;

    QLineEdit* msk_date_from;
    QLineEdit* msk_date_to;
    QLineEdit* msk_batch;
    QLineEdit* msk_sample;
    QPushButton* cmd_search;
    QTableView* fg;
    MilestoneFillPanel* m_panel;
};

} // namespace pelmora::documents::ui
