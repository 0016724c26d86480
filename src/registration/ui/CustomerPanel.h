#pragma once

#include "registration/JobCustomer.h"
#include "registration/JobHeader.h"
#include "registration/ui/PanelWiring.h"

#include <QGroupBox>

class QLineEdit;
class QToolButton;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
class WindowRegistry;
}
namespace pelmora::widgets {
class FieldCheck;
}

namespace pelmora::registration::ui {

// The frame "Customer" of the registration window: the job's customer and the customer named on
// the certificate, each chosen in the customer picker. The labels of the two address rows are
// crossed and stay so: the row "Invoice Address :" (txt_reg_cer_add) is stored as the job's
// customer_address, the row "Cer. Address :" (txt_reg_inv_add) as cus_invoice_address.
class CustomerPanel : public QGroupBox {
    Q_OBJECT
public:
    CustomerPanel(common::AppState& state, shell::WindowRegistry& windows, QWidget* parent = nullptr);

    // Empties every box of the frame.
    void clear();
    // The customers of a stored job; the second address boxes are emptied.
    void showJob(const JobHeader& header);
    // What COPY reads again: the name and address of the job's customer while it is active (else
    // they stay), and the certificate's name and address from its customer (empty when inactive).
    void showCopiedCustomers(const std::optional<JobCustomer>& jobCustomer,
                             const std::optional<JobCustomer>& certificateCustomer);
    // The job's customer, or nothing when no customer is chosen.
    std::optional<qint64> customerId() const;
    // The certificate's customer, or nothing when the box holds no customer id.
    std::optional<qint64> certificateCustomerId() const;
    void disableDenied(const ActionDenied& denied);

    // SAVE's reading of the frame, in two steps of SAVE's order: the name on the certificate, then
    // the two customers and the addresses.
    void readCertificateName(widgets::FieldCheck& check, JobHeader& header);
    void readCustomers(widgets::FieldCheck& check, JobHeader& header);

    // The customer button and Enter in the name box: picks the job's customer, which becomes the
    // certificate customer too, with its address in both address rows and its discount.
    void cmd_jbl_cusid_Click();
    // The certificate-customer button: picks only the customer named on the certificate.
    void cmd_inv_add_Click();

signals:
    // A customer was picked for the job; its discount as the discount box shows it.
    void customerChosen(const QString& discountText);
    // A box was edited by the user or the window.
    void edited();

private:
    // Opens the customer picker; the id of the customer picked, or nothing after a cancel.
    std::optional<qint64> pickCustomer();
    bool pickJobCustomer();

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;

    // The named controls (the tests find them by objectName).
    QLineEdit* txt_reg_cus_name;
    QLineEdit* txt_reg_cer_add; // "Invoice Address :", stored as customer_address
    QLineEdit* txt_reg_cer_add2;
    QLineEdit* txt_reg_cer_name;
    QLineEdit* txt_reg_inv_add; // "Cer. Address :", stored as cus_invoice_address
    QLineEdit* txt_reg_inv_add2;
    QLineEdit* txt_reg_cus_id;
    QLineEdit* txt_reg_cus_id_cer;
    QToolButton* cmd_jbl_cusid;
    QToolButton* cmd_inv_add;
};

} // namespace pelmora::registration::ui
