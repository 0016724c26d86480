/*
 * Edits whom a quotation is addressed to, in line edits backed by m_customer, which holds the
 * customer's id and the second values that the boxes do not show. showCustomer and showStored fill
 * both, the toggles swap a box between the two values, and writeInto reads the boxes back together
 * with the id. The frame looks up nothing itself: Enter in the code box and the picker button only
 * emit signals.
 */
#include "commerce/ui/QuotationCustomerFrame.h"

#include "widgets/EnterAction.h"
#include "widgets/EnterToTab.h"
#include "widgets/NamedControl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelmora::commerce::ui {

using widgets::named;

namespace {

// The button starts hidden, since no customer is known yet; showToggles brings it up when there is
// a second value.
QPushButton* toggle(QWidget* parent, const char* name)
{
    auto* button = named(new QPushButton(QStringLiteral("<>"), parent), name);
    button->setFixedWidth(28);
    button->setToolTip(QStringLiteral("First or second value of the customer"));
    button->hide();
    return button;
}

// The box shows the first value unless it already does, then the second.
void alternate(QLineEdit* box, const QString& first, const QString& second)
{
    // The text in the box decides, not a remembered state. With "A" and "B" as the values, "A"
    // turns into "B" and "B" into "A"; a typed "C" matches neither and gives way to "A".
    box->setText(box->text() == first ? second : first);
}

} // namespace

QuotationCustomerFrame::QuotationCustomerFrame(QWidget* parent) : QGroupBox(QStringLiteral("Customer"), parent)
{
    txt_quo_code = named(new QLineEdit(this), "txt_quo_code");
    txt_quo_code->setMaxLength(100);
    Command3 = named(new QPushButton(QStringLiteral("..."), this), "Command3");
    Command3->setFixedWidth(28);
    txt_quo_to = named(new QLineEdit(this), "txt_quo_to");
    cmd_quo_to = toggle(this, "cmd_quo_to");
    txt_quo_attn = named(new QLineEdit(this), "txt_quo_attn");
    cmd_quo_con = toggle(this, "cmd_quo_con");
    txt_quo_add = named(new QLineEdit(this), "txt_quo_add");
    cmd_quo_add = toggle(this, "cmd_quo_add");
    txt_quo_tel = named(new QLineEdit(this), "txt_quo_tel");
    txt_quo_fax = named(new QLineEdit(this), "txt_quo_fax");
    txt_quo_mobile = named(new QLineEdit(this), "txt_quo_mobile");

    auto* grid = new QGridLayout(this);
    int row = 0;
    // The row counter is captured by reference, so each call lands one row lower; a null button
    // leaves the third column of its row empty.
    const auto addRow = [&](const QString& caption, QLineEdit* box, QPushButton* button) {
        grid->addWidget(new QLabel(caption, this), row, 0, Qt::AlignRight);
        grid->addWidget(box, row, 1);
        if (button)
            grid->addWidget(button, row, 2);
        ++row;
    };
    addRow(QStringLiteral("Code :"), txt_quo_code, Command3);
    addRow(QStringLiteral("To :"), txt_quo_to, cmd_quo_to);
    addRow(QStringLiteral("Attn :"), txt_quo_attn, cmd_quo_con);
    addRow(QStringLiteral("Address :"), txt_quo_add, cmd_quo_add);
    addRow(QStringLiteral("Tel No. :"), txt_quo_tel, nullptr);
    addRow(QStringLiteral("Fax No. :"), txt_quo_fax, nullptr);
    addRow(QStringLiteral("Mobile :"), txt_quo_mobile, nullptr);

    auto* enterToTab = new widgets::EnterToTab(this);
    for (QLineEdit* box : {txt_quo_to, txt_quo_attn, txt_quo_add, txt_quo_tel, txt_quo_fax, txt_quo_mobile})
        enterToTab->watch(box);
    // The code box is kept out of the Enter-to-next list above, because Enter there has to ask for
    // the customer instead.
    auto* enterLooksUp = new widgets::EnterAction([this] { emit codeEntered(txt_quo_code->text().trimmed()); }, this);
    enterLooksUp->watch(txt_quo_code);
    // This must come after all the boxes are created, as it connects those that exist now, the
    // code box included. textEdited fires for typing but not for setText or clear, so filling the
    // frame from code does not report an edit.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textEdited, this, &QuotationCustomerFrame::edited);
    connect(Command3, &QPushButton::clicked, this, &QuotationCustomerFrame::pickClicked);
    // The toggles read m_customer when clicked, so they need no new connection when another
    // customer is shown.
    connect(cmd_quo_to, &QPushButton::clicked, this,
            [this] { alternate(txt_quo_to, m_customer.Name, m_customer.Name2); });
    connect(cmd_quo_con, &QPushButton::clicked, this,
            [this] { alternate(txt_quo_attn, m_customer.ContactName, m_customer.ContactName2); });
    connect(cmd_quo_add, &QPushButton::clicked, this,
            [this] { alternate(txt_quo_add, m_customer.Address, m_customer.Address2); });
}

void QuotationCustomerFrame::clear()
{
    for (QLineEdit* box :
         {txt_quo_code, txt_quo_to, txt_quo_attn, txt_quo_add, txt_quo_tel, txt_quo_fax, txt_quo_mobile})
        box->clear();
    // Emptied before showToggles, which hides the three buttons because the second values are now
    // empty.
    m_customer = {};
    showToggles();
}

void QuotationCustomerFrame::showCustomer(const QuotationCustomer& customer)
{
    m_customer = customer;
    txt_quo_code->setText(customer.Code);
    txt_quo_to->setText(customer.Name);
    txt_quo_attn->setText(customer.ContactName);
    txt_quo_add->setText(customer.Address);
    txt_quo_tel->setText(customer.Tel);
    txt_quo_fax->setText(customer.Fax);
    txt_quo_mobile->setText(customer.Mobile);
    showToggles();
}

// The boxes take the texts stored with the quotation, while m_customer takes the customer's own
// values. A stored name may therefore equal neither Name nor Name2; the first click on its toggle
// then puts in Name.
void QuotationCustomerFrame::showStored(const StoredQuotation& quotation)
{
    m_customer = quotation.Customer;
    txt_quo_code->setText(quotation.CustomerCode);
    txt_quo_to->setText(quotation.Name);
    txt_quo_attn->setText(quotation.Attn);
    txt_quo_add->setText(quotation.Address);
    txt_quo_tel->setText(quotation.Tel);
    txt_quo_fax->setText(quotation.Fax);
    txt_quo_mobile->setText(quotation.Mobile);
    showToggles();
}

void QuotationCustomerFrame::clearFound()
{
    for (QLineEdit* box :
         {txt_quo_code, txt_quo_to, txt_quo_attn, txt_quo_fax, txt_quo_tel, txt_quo_add, txt_quo_mobile})
        box->clear();
    // Without the id, writeInto gives the draft no customer.
    m_customer.Id.reset();
}

// The texts come from the boxes and not from m_customer, so typed changes and a chosen second
// value reach the draft. The code is not written; the customer goes along as its id.
void QuotationCustomerFrame::writeInto(QuotationDraft& draft) const
{
    draft.CustomerId = m_customer.Id;
    draft.Name = txt_quo_to->text().trimmed();
    draft.Address = txt_quo_add->text().trimmed();
    draft.Attn = txt_quo_attn->text().trimmed();
    draft.Tel = txt_quo_tel->text().trimmed();
    draft.Fax = txt_quo_fax->text().trimmed();
    draft.Mobile = txt_quo_mobile->text().trimmed();
}

void QuotationCustomerFrame::focusOn(QuotationField field)
{
    // Any other field leaves the focus where it is.
    if (field == QuotationField::Address)
        txt_quo_add->setFocus();
}

// Reads only m_customer, so it has to run after the new customer has been assigned.
void QuotationCustomerFrame::showToggles()
{
    cmd_quo_to->setVisible(!m_customer.Name2.isEmpty());
    cmd_quo_con->setVisible(!m_customer.ContactName2.isEmpty());
    cmd_quo_add->setVisible(!m_customer.Address2.isEmpty());
}

} // namespace pelmora::commerce::ui
