/*
 * Holds the job's customer and the certificate's customer in one frame, each as an id in a hidden
 * box beside an editable name and address. A pick checks the role's right, opens the modal picker,
 * takes the picked id from the shared AppState and reads that customer from the database before
 * any box changes. SAVE calls readCertificateName and then readCustomers with one FieldCheck; once
 * that has failed, a later step returns at once, so the user gets one message at a time.
 */
#include "registration/ui/CustomerPanel.h"

#include "common/AppState.h"
#include "common/MoneyText.h"
#include "registration/JobCustomer.h"
#include "registration/RegistrationRights.h"
#include "registration/ui/PanelWiring.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistry.h"
#include "widgets/EnterToTab.h"
#include "widgets/FieldCheck.h"
#include "widgets/FormParts.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace pelmora::registration::ui {

using widgets::hiddenBox;
using widgets::named;

namespace {

QLineEdit* box(QWidget* parent, const char* name, int maxLength)
{
    auto* field = named(new QLineEdit(parent), name);
    field->setMaxLength(maxLength);
    return field;
}

QToolButton* pickButton(QWidget* parent, const char* name)
{
    auto* button = named(new QToolButton(parent), name);
    button->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    return button;
}

QString idText(const std::optional<qint64>& id)
{
    return id ? QString::number(*id) : QString();
}

// Reads back what idText wrote: "42" gives 42, while an empty box or text that is not a whole
// number gives nothing.
std::optional<qint64> idIn(const QLineEdit* field)
{
    bool ok = false;
    const qint64 id = field->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

CustomerPanel::CustomerPanel(common::AppState& state, shell::WindowRegistry& windows, QWidget* parent)
    : QGroupBox(QStringLiteral("Customer"), parent), m_state(state), m_windows(windows)
{
    txt_reg_cus_name = box(this, "txt_reg_cus_name", 100);
    txt_reg_cer_add = box(this, "txt_reg_cer_add", 256);
    txt_reg_cer_name = box(this, "txt_reg_cer_name", 100);
    txt_reg_inv_add = box(this, "txt_reg_inv_add", 256);
    txt_reg_cer_add2 = hiddenBox(this, "txt_reg_cer_add2");
    txt_reg_inv_add2 = hiddenBox(this, "txt_reg_inv_add2");
    txt_reg_cus_id = hiddenBox(this, "txt_reg_cus_id");
    txt_reg_cus_id_cer = hiddenBox(this, "txt_reg_cus_id_cer");
    cmd_jbl_cusid = pickButton(this, "cmd_jbl_cusid");
    cmd_inv_add = pickButton(this, "cmd_inv_add");

    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(widgets::kCloseRowSpacing);
    grid->setContentsMargins(widgets::kCloseMargins);
    grid->addWidget(new QLabel(QStringLiteral("Name :"), this), 0, 0);
    grid->addWidget(txt_reg_cus_name, 0, 1);
    grid->addWidget(cmd_jbl_cusid, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Invoice Address :"), this), 1, 0);
    grid->addWidget(txt_reg_cer_add, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Cer. Name :"), this), 2, 0);
    grid->addWidget(txt_reg_cer_name, 2, 1);
    grid->addWidget(cmd_inv_add, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Cer. Address :"), this), 3, 0);
    grid->addWidget(txt_reg_inv_add, 3, 1);
    // From the job's address Tab goes straight to the certificate's address, passing over the
    // certificate name, which is filled by a pick.
    setTabOrder(txt_reg_cus_name, txt_reg_cer_add);
    setTabOrder(txt_reg_cer_add, txt_reg_inv_add);

    auto* enterToTab = new widgets::EnterToTab(this);
    // Only the address boxes turn Enter into Tab. In the name box Enter opens the customer picker,
    // through returnPressed below.
    enterToTab->watch(txt_reg_cer_add);
    enterToTab->watch(txt_reg_inv_add);

    connect(cmd_jbl_cusid, &QToolButton::clicked, this, &CustomerPanel::cmd_jbl_cusid_Click);
    connect(cmd_inv_add, &QToolButton::clicked, this, &CustomerPanel::cmd_inv_add_Click);
    connect(txt_reg_cus_name, &QLineEdit::returnPressed, this, &CustomerPanel::pickJobCustomer);
    WatchEdits(this, {}, [this] { emit edited(); });
}

void CustomerPanel::clear()
{
    // The hidden ids must be emptied with the visible boxes; otherwise customerId() would go on
    // returning the previous job's customer.
    for (QLineEdit* field : {txt_reg_cus_name, txt_reg_cer_add, txt_reg_cer_add2, txt_reg_cer_name, txt_reg_inv_add,
                             txt_reg_inv_add2, txt_reg_cus_id, txt_reg_cus_id_cer})
        field->clear();
}

void CustomerPanel::showJob(const JobHeader& header)
{
    clear();
    // A missing id becomes an empty box, which customerId() reads as nothing again.
    txt_reg_cus_id->setText(idText(header.CustomerId));
    txt_reg_cus_name->setText(header.CustomerName);
    txt_reg_cer_add->setText(header.CustomerAddress);
    txt_reg_cus_id_cer->setText(idText(header.CustomerIdCer));
    txt_reg_cer_name->setText(header.CustomerCert);
    txt_reg_inv_add->setText(header.CusInvoiceAddress);
}

// Touches names and addresses only; both hidden ids stay as they were. Without a certificate
// customer the name ends up empty, and readCertificateName refuses that at SAVE.
void CustomerPanel::showCopiedCustomers(const std::optional<JobCustomer>& jobCustomer,
                                        const std::optional<JobCustomer>& certificateCustomer)
{
    if (jobCustomer) {
        txt_reg_cus_name->setText(jobCustomer->name);
        txt_reg_cer_add->setText(jobCustomer->address);
    }
    txt_reg_cer_name->setText(certificateCustomer ? certificateCustomer->name : QString());
    txt_reg_inv_add->setText(certificateCustomer ? certificateCustomer->address : QString());
}

std::optional<qint64> CustomerPanel::customerId() const
{
    return idIn(txt_reg_cus_id);
}

std::optional<qint64> CustomerPanel::certificateCustomerId() const
{
    return idIn(txt_reg_cus_id_cer);
}

std::optional<qint64> CustomerPanel::pickCustomer()
{
    // Cleared first, because an id left from an earlier pick would otherwise be returned when this
    // one is cancelled.
    m_state.PickedCustomerId.reset();
    // Returns only after the picker has closed, so the next line already sees the user's choice.
    m_windows.showModal(shell::forms::frmCustomerList);
    return m_state.PickedCustomerId;
}

bool CustomerPanel::pickJobCustomer()
{
    // Checked here and not only on the button, because Enter in the name box gets here without it.
    if (RegistrationRights::table().denies(m_state.CurrentRoleCode, RegistrationAction::PickCustomer))
        return false;
    // The name typed so far goes to the picker as its search text, so it has to be in the shared
    // state before the window opens.
    m_state.handOff.CustomerSearchText = txt_reg_cus_name->text().trimmed();
    const std::optional<qint64> picked = pickCustomer();
    if (!picked)
        return false;
    return widgets::RunAction(QStringLiteral("Warning "), [&] {
        const std::optional<JobCustomer> customer = ReadJobCustomer(m_state.db(), *picked);
        // When no customer is read for the id, the boxes keep their contents and customerChosen is
        // not emitted.
        if (!customer)
            return;
        txt_reg_cus_id->setText(QString::number(customer->id));
        // The job's customer replaces any certificate customer chosen before. To have a different
        // one on the certificate, the user must use cmd_inv_add after this pick, not before it.
        txt_reg_cus_id_cer->setText(QString::number(customer->id));
        txt_reg_cus_name->setText(customer->name);
        txt_reg_cer_name->setText(customer->name);
        txt_reg_cer_add->setText(customer->address);
        txt_reg_inv_add->setText(customer->address);
        // A customer without a special discount still emits, with the text for 0, so the receiver
        // hears of each customer taken over here.
        emit customerChosen(common::PercentText(customer->specialDiscount.value_or(0.0)));
    });
}

void CustomerPanel::cmd_jbl_cusid_Click()
{
    pickJobCustomer();
    // The focus returns to the name box whether a customer was picked, the picker was cancelled or
    // the role was denied.
    txt_reg_cus_name->setFocus();
}

// Has a right of its own, apart from the one for the job's customer. It fills only the
// certificate's id, name and address and emits no customerChosen, so the job's customer and
// discount are not affected.
void CustomerPanel::cmd_inv_add_Click()
{
    if (RegistrationRights::table().denies(m_state.CurrentRoleCode, RegistrationAction::PickCertificateCustomer))
        return;
    const std::optional<qint64> picked = pickCustomer();
    if (!picked)
        return;
    widgets::RunAction(QStringLiteral("Warning "), [&] {
        const std::optional<JobCustomer> customer = ReadJobCustomer(m_state.db(), *picked);
        if (!customer)
            return;
        txt_reg_cus_id_cer->setText(QString::number(customer->id));
        txt_reg_cer_name->setText(customer->name);
        txt_reg_inv_add->setText(customer->address);
    });
}

void CustomerPanel::disableDenied(const ActionDenied& denied)
{
    // Each button is paired with the same action that its click handler checks.
    DisableDenied(
        {{cmd_jbl_cusid, RegistrationAction::PickCustomer}, {cmd_inv_add, RegistrationAction::PickCertificateCustomer}},
        denied);
}

void CustomerPanel::readCertificateName(widgets::FieldCheck& check, JobHeader& header)
{
    if (!check.passed())
        return;
    // The name comes with the customer picked for the certificate: the focus goes to its button.
    header.CustomerCert = txt_reg_cer_name->text().trimmed();
    if (header.CustomerCert.isEmpty()) {
        widgets::WarnPleaseEnter(QStringLiteral("customer name"));
        check.fail(cmd_inv_add);
    }
}

void CustomerPanel::readCustomers(widgets::FieldCheck& check, JobHeader& header)
{
    if (!check.passed())
        return;
    header.CustomerId = customerId();
    header.CustomerIdCer = certificateCustomerId();
    // The id decides, not the name: a name typed into an empty frame without a pick has no id and
    // is refused. The job's customer is tested first, so with both ids missing only that warning
    // appears.
    if (!header.CustomerId) {
        widgets::WarnPleaseSelect(QStringLiteral("customer"));
        check.fail(cmd_jbl_cusid);
    } else if (!header.CustomerIdCer) {
        widgets::WarnPleaseSelect(QStringLiteral("customer name"));
        check.fail(cmd_inv_add);
    }
    // The addresses are copied even when an id was missing. The caller has to go by the check, not
    // by a filled header, to know whether the job can be stored.
    header.CusInvoiceAddress = txt_reg_inv_add->text().trimmed();
    header.CustomerAddress = txt_reg_cer_add->text().trimmed();
}

} // namespace pelmora::registration::ui
