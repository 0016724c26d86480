#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::information::ui {

// The "S&ales Summary Report" tab of the information window: the list of the five sales
// summaries, the criteria that the chosen summary reads and the print of it in a new viewer
// captioned with the summary's name.
class SalesSummaryTab : public QWidget {
    Q_OBJECT
public:
    explicit SalesSummaryTab(common::AppState& state, QWidget* parent = nullptr);

    // The rows of the report list, in order (the print goes by the row).
    static const QStringList kReports;

    void lst_showreport_Click(int row);
    void cmd_print_report_Click();

    QListWidget* lst_showreport;
    QGroupBox* frameSumRep;
    QComboBox* cbo_inf_jobtype;
    QComboBox* cbo_inf_month;
    QComboBox* cbo_inf_year;
    QComboBox* cbo_list_sec;
    QComboBox* cbo_fyear;
    QLabel* lbl_list_sec;
    QLabel* lbl_inf_month;
    QLabel* lbl_inf_year;
    QLabel* lbl_fyear;
    QLabel* Label23;
    QPushButton* cmd_print_report;

private:
    void buildControls();
    void load();
    void setLive(QComboBox* box, QLabel* label, bool live);
    void printSales(int row);
    void printYearly();

    common::AppState& m_state;
};

} // namespace pelmora::information::ui
