#pragma once

#include "information/MonitoringCriteria.h"
#include "information/MonitoringSearch.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
class WindowRegistry;
}
namespace pelmora::widgets {
class ListPager;
class ListViewSorter;
class QueryTableModel;
}

namespace pelmora::information::ui {

class MonitoringPanel;

// The "Information" tab: the criteria panel, the monitoring list with its buttons and pop-up menu,
// and the invoice strip below it.
class MonitoringTab : public QWidget {
    Q_OBJECT
public:
    MonitoringTab(common::AppState& state, shell::WindowRegistry& windows, QMenu* popup, QWidget* parent = nullptr);

    // What the window's load does on this tab: lists, defaults, the go-to-application rule.
    void load();

    void cmd_monitoring_Click();
    void Command1_Click(); // Clear
    void Command3_Click(); // Print
    void Command7_Click(); // Go to Application
    void cmd_view_pdf_Click();
    void cmdaddinvoice_Click();
    void LV_monitoring_Click();
    void LV_monitoring_DblClick();
    void LV_monitoring_RightClick(const QPoint& at);

    MonitoringPanel* panel;
    QPushButton* cmd_monitoring;
    QPushButton* Command1;
    QPushButton* Command3;
    QPushButton* Command7;
    QPushButton* cmd_view_pdf;
    QTreeView* LV_monitoring;
    QLabel* lblcount_sample;
    QLineEdit* txt_period;
    QWidget* Picture4;
    QRadioButton* optjbl;
    QRadioButton* optjbi;
    QLineEdit* mskbatch_no_inv;
    QLineEdit* txtInvoice;
    QPushButton* cmdaddinvoice;

signals:
    // "Go to Application" asks the window to close and the registration screen to open.
    void goToApplication();

private:
    void buildControls();
    QWidget* buildInvoiceStrip();
    // Builds the criteria from the panel; a date warning gives nothing.
    std::optional<MonitoringBuild> buildCriteria();
    // False where the search failed or was cancelled (said so): the list shows the search before.
    bool RunMonitoringSearch(const MonitoringBuild& build);
    void showCount(qint64 samples);
    void emptyInvoiceStrip();
    // The model row behind the list's current row; -1 for none.
    int selectedRow() const;
    QString cellOf(int row, const QString& field) const;

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    QMenu* m_popup;
    widgets::QueryTableModel* m_model;
    widgets::ListPager* m_pager;
    widgets::ListViewSorter* m_sorter;
    std::optional<MonitoringBuild> m_lastBuild;
};

} // namespace pelmora::information::ui
