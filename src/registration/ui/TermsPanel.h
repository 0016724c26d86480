#pragma once

#include "registration/JobHeader.h"

#include <QFrame>
#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace pelmora::db {
class Database;
}
namespace pelmora::widgets {
class FieldCheck;
}

namespace pelmora::registration::ui {

// The terms of the job below the receipt list (Frame2): priority, currency and exchange rate,
// report type, term of payment, packaging, physical check, remark and note. Choosing a currency
// looks its exchange rate up.
class TermsPanel : public QFrame {
    Q_OBJECT
public:
    explicit TermsPanel(db::Database& db, QWidget* parent = nullptr);

    // Fills the lists from the master data; read once, when the window opens.
    void setUp();
    // Lists the report types of the job kind and chooses the first.
    void showReportTypes(const QString& regisFlag);
    // The terms of a new job; the currency and its rate are left empty.
    void clear(const QString& physicalCheckStaff);

    // The terms of a stored job, its own exchange rate included (no rate is looked up).
    void showJob(const JobHeader& header);

    // Shows the currency; true when that changed the currency text (its rate is then looked up).
    bool chooseCurrency(const QString& code);
    // The exchange rate shown, when it is a number.
    std::optional<double> exchangeRate() const;
    bool hasExchangeRate() const;
    QString currencyCode() const;
    QString remarks() const;
    void showPhysicalCheckStaff(const QString& name);

    // SAVE's reading of the terms, in three steps of SAVE's order: the currency, that a rate is
    // shown and the priority; the rate as a number above 0; the physical-check staff and the rest.
    void readCurrency(widgets::FieldCheck& check, JobHeader& header);
    void readRate(widgets::FieldCheck& check, JobHeader& header);
    void readTerms(widgets::FieldCheck& check, JobHeader& header);

signals:
    // The exchange rate shown has been looked up again.
    void exchangeRateChanged();
    // A term was edited by the user or the window (the rate looked up excepted).
    void edited();

private:
    // The currency's text changed: looks the rate of the chosen currency up.
    void db_reg_currency_Change();

    db::Database& m_db;

    // The named controls (the tests find them by objectName).
    QComboBox* cbo_reg_urgent;
    QComboBox* db_reg_currency;
    QLineEdit* txt_reg_ex_rate;
    QComboBox* cbo_reg_ma_sbs;
    QComboBox* lbl_reg_ToP;
    QComboBox* db_jbl_con;
    QComboBox* db_reg_check;
    QPlainTextEdit* txt_reg_remarks;
    QPlainTextEdit* txt_reg_note;
    QLineEdit* msk_reg_exp_date;
};

} // namespace pelmora::registration::ui
