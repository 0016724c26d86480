#pragma once

#include "information/ExpiredSamples.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::widgets {
class ListPager;
class ListViewSorter;
class QueryTableModel;
}

namespace pelmora::information::ui {

// The "&Expired Sample " tab: printed samples whose last print lies a number of days back, ticked
// and expired (lines, sample and, once every line is expired, the job), and the printed list of
// the samples due.
class ExpiredSampleTab : public QWidget {
    Q_OBJECT
public:
    ExpiredSampleTab(common::AppState& state, QWidget* parent = nullptr);

    void Command2_Click();   // Search
    void cmd_expire_Click(); // Expire
    void Command4_Click();   // Print
    void Command6_Click();   // New

    QLineEdit* txt_exp_batch;
    QLineEdit* msk_exp_sampleID;
    QLineEdit* txt_exp_des;
    QLineEdit* txt_expiredate;
    QLineEdit* text_id;
    QPushButton* Command2;
    QPushButton* Command6;
    QPushButton* cmd_expire;
    QPushButton* Command4;
    QTreeView* LV_ExpireSample;
    QCheckBox* chk_exp_all;
    QLabel* Label26;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    // Runs the search: its first page, and the count.
    void FillExpiredList();
    // Ticks or clears every sample of the search, listed or not yet read.
    void chk_exp_all_Click(bool checked);
    // "Check All" shows whether every sample of the search is ticked.
    void showWhetherAllTicked();

    common::AppState& m_state;
    widgets::QueryTableModel* m_model;
    widgets::ListPager* m_pager;
    widgets::ListViewSorter* m_sorter;
    std::shared_ptr<ExpiredSampleSearch> m_search;
};

} // namespace pelmora::information::ui
