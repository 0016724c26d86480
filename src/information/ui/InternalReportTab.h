#pragma once

#include "information/SummaryCriteria.h"
#include "shell/HostedPage.h"
#include "shell/ReportOpening.h"

#include <QStringList>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStringListModel;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::information::ui {

class ItemPicker;

// The "&Internal Report" tab of the information window: the list of the five internal summaries,
// the criteria that the chosen summary reads (the others greyed out, the item criteria emptied
// whenever they are greyed), the item picker and the print of the chosen summary in a new viewer
// captioned with the summary's name.
class InternalReportTab : public shell::HostedPage {
    Q_OBJECT
public:
    explicit InternalReportTab(common::AppState& state, QWidget* parent = nullptr);

    // The rows of the report list, in order (the print goes by the row).
    static const QStringList kReports;

    // The tab became the current one: the item lists are bound again and the chosen row's panel
    // applied (without the resets of a click).
    void pageShown() override;

    void LVinternal_report_Click(int row);
    void cmd_print_report2_Click();

    QListWidget* LVinternal_report;
    QGroupBox* FrmIntReport;
    QComboBox* cbo_inf_jobtype2;
    QComboBox* cbo_inf_month2;
    QComboBox* cbo_inf_year2;
    QComboBox* db_analysts_report2;
    QList<QLabel*> Report; // the labels of the four lists above
    ItemPicker* picker;
    QLineEdit* msk_inf_recf;
    QLineEdit* msk_inf_rect;
    QComboBox* db_inf_des;
    QComboBox* db_inf_cus;
    QComboBox* db_inf_com;
    QPushButton* cmd_print_report2;

private:
    void buildControls();
    void load();
    // Rows are counted from 0 here: 0 items, 1 analysts' jobs, 2 job completion, 3 and 4 turnaround.
    void ShowInternalReportCriteria(int row);
    void EnableItemCriteria(bool enabled);
    void LoadItemCriteriaSources();
    void setReportCombosLive(bool live);
    // The receive range of the two date boxes; a box that holds no real date warns, takes the
    // focus and gives nothing.
    std::optional<ReceiveRange> ReceiveDateRange();
    void showPrint(const shell::MakeRequest& makeRequest);
    void printItemSummary();
    void printAnalystJobs();
    void printJobCompletion();
    void printTurnaround(bool detail);

    common::AppState& m_state;
    QStringListModel* m_descriptions;
    bool m_sourcesRead = false;
};

} // namespace pelmora::information::ui
