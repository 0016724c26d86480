/*
 * Edits a job's receive, due and invoice dates, its staff member and its invoice number, and works
 * out the due date from a number of days. Leaving the days box runs computeDueDate, which counts
 * from the receive date with the holidays read from the database. Date boxes carry an input mask,
 * so they are reset to the empty mask before a new text is set and are read through the mask
 * helpers. setUp has to load the staff before SAVE can turn the name shown into an id; SAVE then
 * reads the panel through readReceipt and readInvoice.
 */
#include "registration/ui/InformationPanel.h"

#include "common/DateTexts.h"
#include "registration/DueDate.h"
#include "registration/RegistrationLookups.h"
#include "registration/ui/ChoiceCombo.h"
#include "registration/ui/PanelWiring.h"
#include "widgets/EnterToTab.h"
#include "widgets/FieldCheck.h"
#include "widgets/FormParts.h"
#include "widgets/KeyFilter.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace pelmora::registration::ui {

using widgets::named;

InformationPanel::InformationPanel(db::Database& db, QWidget* parent)
    : QGroupBox(QStringLiteral("Information"), parent), m_db(db)
{
    msk_reg_rec_date = named(new QLineEdit(this), "msk_reg_rec_date");
    txt_plus_due = named(new QLineEdit(this), "txt_plus_due");
    msk_reg_due_date = named(new QLineEdit(this), "msk_reg_due_date");
    db_reg_staff = named(new QComboBox(this), "db_reg_staff");
    txt_reg_inv = named(new QLineEdit(this), "txt_reg_inv");
    msk_reg_invDate = named(new QLineEdit(this), "msk_reg_invDate");
    for (QLineEdit* date : {msk_reg_rec_date, msk_reg_due_date, msk_reg_invDate})
        widgets::SetUpMaskedBox(date, widgets::kDateMask);
    SetUpChoiceCombo(db_reg_staff);
    txt_plus_due->setMaxLength(6);

    auto* form = new QFormLayout(this);
    form->setVerticalSpacing(widgets::kCloseRowSpacing);
    form->setContentsMargins(widgets::kCloseMargins);
    form->addRow(QStringLiteral("Received Date :"), msk_reg_rec_date);
    auto* due = new QHBoxLayout;
    txt_plus_due->setFixedWidth(60);
    due->addWidget(txt_plus_due);
    due->addWidget(msk_reg_due_date, 1);
    form->addRow(QStringLiteral("Due Date :"), due);
    form->addRow(QStringLiteral("Registered by :"), db_reg_staff);
    // The invoice's number and date share a row.
    auto* invoice = new QHBoxLayout;
    invoice->addWidget(txt_reg_inv, 1);
    invoice->addWidget(new QLabel(QStringLiteral("Invoice Date :"), this));
    invoice->addWidget(msk_reg_invDate);
    form->addRow(QStringLiteral("Invoice No :"), invoice);
    setTabOrder(msk_reg_rec_date, txt_plus_due);
    setTabOrder(txt_plus_due, msk_reg_due_date);
    setTabOrder(msk_reg_due_date, db_reg_staff);
    setTabOrder(db_reg_staff, txt_reg_inv);
    setTabOrder(txt_reg_inv, msk_reg_invDate);

    auto* enterToTab = new widgets::EnterToTab(this);
    // The days box is left out, because where Enter leads from there depends on whether it is
    // empty; eventFilter decides that.
    for (QWidget* field : {static_cast<QWidget*>(msk_reg_rec_date), static_cast<QWidget*>(msk_reg_due_date),
                           static_cast<QWidget*>(msk_reg_invDate), static_cast<QWidget*>(txt_reg_inv),
                           static_cast<QWidget*>(db_reg_staff)})
        enterToTab->watch(field);
    // Only digits and one point are typed into the days box; Enter and Tab are handled below,
    // ahead of the key filter.
    new widgets::KeyFilter(txt_plus_due, QStringLiteral("0123456789."), widgets::KeyFilter::DropTab);
    // Qt calls the filter installed last first, so this has to come after the key filter is set
    // up. In the other order the key filter would see Tab and Enter before eventFilter could move
    // the focus.
    txt_plus_due->installEventFilter(this);
    WatchEdits(this, {txt_plus_due}, [this] { emit edited(); });
}

void InformationPanel::setUp()
{
    // Until this has run the box has no entries, so ChosenId finds none and readReceipt asks for a
    // staff member.
    FillChoices(db_reg_staff, ActiveStaff(m_db));
}

void InformationPanel::clear(const QString& today, const QString& staffName)
{
    widgets::ClearMaskedBox(msk_reg_rec_date, widgets::kDateMask);
    msk_reg_rec_date->setText(today);
    widgets::ClearMaskedBox(msk_reg_due_date, widgets::kDateMask);
    widgets::ClearMaskedBox(msk_reg_invDate, widgets::kDateMask);
    txt_plus_due->clear();
    txt_reg_inv->clear();
    // The name is shown even if no entry has it, but then it yields no id at SAVE.
    ShowComboText(db_reg_staff, staffName);
}

// Leaves the due date and the days box as they are; the due date is computed anew when the user
// next leaves the days box.
void InformationPanel::receiveAgain(const QString& today, const QString& staffName)
{
    widgets::ClearMaskedBox(msk_reg_rec_date, widgets::kDateMask);
    msk_reg_rec_date->setText(today);
    ShowComboText(db_reg_staff, staffName);
    txt_reg_inv->clear();
}

void InformationPanel::showJob(const JobHeader& header)
{
    widgets::ShowMaskedDate(msk_reg_rec_date, header.ReceiveDate);
    // Someone no longer among the active staff is still shown by name. As no entry matches,
    // readReceipt asks for another choice before the job can be saved.
    ShowComboText(db_reg_staff, header.ReceiveByName);
    widgets::ShowMaskedDate(msk_reg_due_date, header.DueDate);
    txt_reg_inv->setText(header.InvNo);
    widgets::ShowMaskedDate(msk_reg_invDate, header.InvDate);
}

void InformationPanel::computeDueDate()
{
    const QDate received = common::DateLiteral(widgets::MaskedText(msk_reg_rec_date));
    // Without a valid receive date there is nothing to count from, and the due date box keeps what
    // it shows.
    if (!common::IsValidDate(received))
        return;
    const double days = LeadingNumber(txt_plus_due->text());
    // Holidays are read only when at least one day is to be counted, and from the day after
    // receipt. Received on 3 May with 5 days, the calendar starts at 4 May; with 0.5 days the
    // database is not asked and the calendar is empty.
    const HolidayCalendar holidays = days >= 1 ? HolidayCalendar::from(m_db, received.addDays(1)) : HolidayCalendar();
    const QDate due = DueDateAfter(received, days, holidays);
    widgets::ClearMaskedBox(msk_reg_due_date, widgets::kDateMask);
    msk_reg_due_date->setText(common::ScreenDate(due));
}

bool InformationPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != txt_plus_due)
        return false;
    if (event->type() == QEvent::FocusIn) {
        txt_plus_due->selectAll();
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup also takes the focus, but the user has
        // not left the field. Computing then would overwrite a due date entered by hand.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            computeDueDate();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Shift+Tab arrives as Key_Backtab and so is not caught here.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
            // With no days given the user goes on to type the due date; with days given that box
            // is about to be computed, so the focus skips it and goes to the staff.
            QWidget* next = txt_plus_due->text().isEmpty() ? static_cast<QWidget*>(msk_reg_due_date) : db_reg_staff;
            // Moving the focus sends the days box a FocusOut with this reason, so the branch above
            // computes the due date as part of this call.
            next->setFocus(Qt::TabFocusReason);
            // Consumes the key, so that Tab does not move the focus a second time.
            return true;
        }
    }
    return false;
}

void InformationPanel::startNewJob()
{
    txt_plus_due->clear();
    widgets::SelectMaskedBox(msk_reg_rec_date, widgets::kDateMask);
}

void InformationPanel::focusReceiveDate()
{
    msk_reg_rec_date->setFocus();
}

// Gives nothing for a box without a valid date and shows no warning, unlike readReceipt.
std::optional<QDate> InformationPanel::receiveDate() const
{
    const QDate received = common::DateLiteral(widgets::MaskedText(msk_reg_rec_date));
    return common::IsValidDate(received) ? std::optional(received) : std::nullopt;
}

void InformationPanel::selectReceiveDate()
{
    msk_reg_rec_date->setFocus();
    widgets::SelectMaskedBox(msk_reg_rec_date, widgets::kDateMask);
}

void InformationPanel::readReceipt(widgets::FieldCheck& check, JobHeader& header)
{
    // Each date has its own words for missing and for not a date.
    check.required(msk_reg_rec_date, QStringLiteral("receive date"));
    const std::optional<QDate> received = check.dateOrEmpty(msk_reg_rec_date, QStringLiteral("Receive date "));
    check.required(msk_reg_due_date, QStringLiteral("Due date "));
    const std::optional<QDate> due = check.dateOrEmpty(msk_reg_due_date, QStringLiteral("Due date "));
    // Past this point both boxes were filled and held dates, so received and due have values and
    // may be dereferenced below. Without this return an empty box would lead to reading an empty
    // optional.
    if (!check.passed())
        return;
    // A due date on the day of receipt passes; only an earlier one is refused.
    if (*due < *received) {
        widgets::ShowWarning(QStringLiteral("Due date is less than Receive date"));
        check.fail(msk_reg_due_date);
        return;
    }
    header.ReceiveDate = *received;
    header.DueDate = due;
    // Looked up by the text in the box, so a typed name counts if it matches an entry exactly.
    // When it does not, the header already has both dates, and only the check tells the caller to
    // stop.
    header.ReceiveBy = ChosenId(db_reg_staff);
    if (!header.ReceiveBy) {
        widgets::WarnPleaseSelect(QStringLiteral("receive by "));
        check.fail(db_reg_staff);
    }
}

void InformationPanel::readInvoice(widgets::FieldCheck& check, JobHeader& header)
{
    // The invoice is optional: an empty date is accepted and stored as none, and the number is
    // taken as typed, without surrounding blanks. Only a date text that is not a date fails the
    // check.
    header.InvDate = check.dateOrEmpty(msk_reg_invDate, QStringLiteral("Invoice date "));
    header.InvNo = txt_reg_inv->text().trimmed();
}

} // namespace pelmora::registration::ui
