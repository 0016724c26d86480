#pragma once

#include "registration/JobHeader.h"

#include <QGroupBox>

class QComboBox;
class QLineEdit;

namespace pelmora::db {
class Database;
}
namespace pelmora::widgets {
class FieldCheck;
}

namespace pelmora::registration::ui {

// The frame "Information" of the registration window: received date, working days to the due
// date, due date, registered by, invoice number and date. Leaving the days box works the due date
// out from the received date.
class InformationPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit InformationPanel(db::Database& db, QWidget* parent = nullptr);

    // Fills the registered-by list.
    void setUp();
    // The dates of a new job: received today (dd-mm-yyyy), the other dates and the days empty,
    // registered by the given staff name.
    void clear(const QString& today, const QString& staffName);

    // A copied job is received again: today, by the given staff, without an invoice number; its
    // due and invoice dates stay.
    void receiveAgain(const QString& today, const QString& staffName);
    // The dates, the registering staff and the invoice of a stored job.
    void showJob(const JobHeader& header);

    // Works the due date out from the received date and the days box; an invalid received date
    // changes nothing.
    void computeDueDate();

    // NEW: the days box emptied and the received date selected for typing over.
    void startNewJob();
    void focusReceiveDate();
    // The received date, when the box holds a real one.
    std::optional<QDate> receiveDate() const;
    // Gives the received date the focus with its whole text selected.
    void selectReceiveDate();

    // SAVE's reading of the frame, in two steps of SAVE's order: the received and due dates and
    // who registered the job, then the invoice.
    void readReceipt(widgets::FieldCheck& check, JobHeader& header);
    void readInvoice(widgets::FieldCheck& check, JobHeader& header);

signals:
    // A box was edited by the user or the window (the days box excepted).
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Database& m_db;

    // The named controls (the tests find them by objectName).
    QLineEdit* msk_reg_rec_date;
    QLineEdit* txt_plus_due;
    QLineEdit* msk_reg_due_date;
    QComboBox* db_reg_staff;
    QLineEdit* txt_reg_inv;
    QLineEdit* msk_reg_invDate;
};

} // namespace pelmora::registration::ui
