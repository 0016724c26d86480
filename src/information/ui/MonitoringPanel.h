#pragma once

#include "information/MonitoringCriteria.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pelmora::db {
class Database;
}

namespace pelmora::information::ui {

// A list box that reads its entries the first time it is opened.
class LoadOnOpenComboBox;

// The criteria panel of the "Information" tab: three day ranges, job kind and type, batch number,
// sample ID, section, priority, analyst, commodity, customer, description, batch and sample
// status, lab identification, item group and invoice number, with the period shortcuts and the
// ENG/THA customer names. It reads itself into a MonitoringCriteria; Enter in its boxes asks for
// a search.
class MonitoringPanel : public QWidget {
    Q_OBJECT
public:
    MonitoringPanel(db::Database& db, QWidget* parent = nullptr);

    // Fills the lists and presets the receive range (two months back to today by the server).
    void load();
    // Reads the panel: the dates are checked in the order receive, due, last approval, "from"
    // before "to"; a box that holds no real date shows the warning, takes the focus and gives
    // nothing.
    std::optional<MonitoringCriteria> readCriteria() const;
    // Resets the criteria; the sample status, the invoice number, the ENG/THA choice and the
    // period option stay.
    void clear();
    bool activeOnly() const;

    // Controls, named as the window names them.
    QLineEdit* msk_ST_FRec;
    QLineEdit* msk_ST_TRec;
    QLineEdit* msk_ST_FDue;
    QLineEdit* msk_ST_TDue;
    QLineEdit* msk_ST_FApr;
    QLineEdit* msk_ST_TApr;
    QRadioButton* Option2; // JBL
    QRadioButton* Option1; // JBI
    QRadioButton* Option3; // All
    QLabel* lbljobtype;
    QComboBox* cbojobtype;
    QLineEdit* msk_batch_no;
    QLineEdit* msk_sample_no;
    QComboBox* db_section;
    QComboBox* cbopiority;
    QComboBox* db_analyst;
    LoadOnOpenComboBox* dbcommodity;
    QComboBox* db_customer;
    QRadioButton* Option10; // ENG
    QRadioButton* Option11; // THA
    QLineEdit* txtsampleDes;
    QComboBox* cbostatus;
    QComboBox* cbosample;
    QLineEdit* txt_lab_iden;
    QComboBox* dbo_group_name;
    QLineEdit* txtinv_inf;
    QRadioButton* Option4;    // Last 2 months
    QRadioButton* Option5;    // Last month
    QRadioButton* Option6;    // Last 2 weeks
    QRadioButton* Optsample1; // All Sample
    QRadioButton* Optsample2; // Active Sample (No Cancel)

signals:
    void searchRequested();

private:
    void buildControls();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void fillCustomers();
    void loadCommodities();
    void presetReceived(const std::function<QString(const QDateTime&)>& from);
    void db_customer_Change(const QString& text);
    void updateTips();

    db::Database& m_db;
    bool m_commoditiesLoaded = false;
    QString m_customerAddress;
};

} // namespace pelmora::information::ui
