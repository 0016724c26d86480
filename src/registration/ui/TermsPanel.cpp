/*
 * Shows the terms of a job and reads them back into a JobHeader when the job is saved. The
 * currency drives the exchange rate: a change of its text runs db_reg_currency_Change(), which
 * looks the rate up and emits exchangeRateChanged(), while showJob() silences that path so that a
 * stored rate survives. The lists must be filled by setUp() and showReportTypes() before a job is
 * shown or the panel cleared. The read methods share one FieldCheck, through which a refused field
 * stops the later steps that ask passed().
 */
#include "registration/ui/TermsPanel.h"

#include "common/MoneyText.h"
#include "registration/RegistrationLists.h"
#include "registration/RegistrationLookups.h"
#include "registration/ui/ChoiceCombo.h"
#include "registration/ui/PanelWiring.h"
#include "widgets/EnterToTab.h"
#include "widgets/FieldCheck.h"
#include "widgets/FormParts.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace pelmora::registration::ui {

using widgets::hiddenBox;
using widgets::named;

namespace {

// A list whose chosen entry shows as its tool tip.
QComboBox* list(QWidget* parent, const char* name, bool editable)
{
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(editable);
    // Text typed into an editable list is used as it is but does not become an entry of the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // Qt emits activated for a choice by the user, not for one set from code, so a text shown by
    // the panel does not change the tool tip here.
    QObject::connect(box, &QComboBox::activated, box, [box] { box->setToolTip(box->currentText()); });
    return box;
}

} // namespace

TermsPanel::TermsPanel(db::Database& db, QWidget* parent) : QFrame(parent), m_db(db)
{
    setObjectName(QStringLiteral("Frame2"));
    setFrameShape(QFrame::StyledPanel);
    cbo_reg_urgent = list(this, "cbo_reg_urgent", false);
    db_reg_currency = named(new QComboBox(this), "db_reg_currency");
    SetUpChoiceCombo(db_reg_currency);
    txt_reg_ex_rate = named(new QLineEdit(this), "txt_reg_ex_rate");
    // The user cannot type a rate: it comes from the currency lookup or from a stored job.
    txt_reg_ex_rate->setReadOnly(true);
    cbo_reg_ma_sbs = list(this, "cbo_reg_ma_sbs", false);
    lbl_reg_ToP = list(this, "lbl_reg_ToP", true);
    db_jbl_con = list(this, "db_jbl_con", true);
    db_reg_check = named(new QComboBox(this), "db_reg_check");
    SetUpChoiceCombo(db_reg_check);
    txt_reg_remarks = named(new QPlainTextEdit(this), "txt_reg_remarks");
    txt_reg_note = named(new QPlainTextEdit(this), "txt_reg_note");
    txt_reg_note->setToolTip(QStringLiteral("Note from Reception"));
    for (QPlainTextEdit* text : {txt_reg_remarks, txt_reg_note}) {
        // A plain text box would otherwise take Tab as a character and hold the focus.
        text->setTabChangesFocus(true);
        text->setFixedHeight(48);
    }
    msk_reg_exp_date = hiddenBox(this, "msk_reg_exp_date");
    widgets::SetUpMaskedBox(msk_reg_exp_date, widgets::kDateMask);

    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(widgets::kCloseRowSpacing);
    grid->setContentsMargins(widgets::kCloseMargins);
    auto label = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };
    grid->addWidget(label("Priority :"), 0, 0);
    grid->addWidget(cbo_reg_urgent, 0, 1);
    grid->addWidget(label("Currency :"), 0, 2);
    grid->addWidget(db_reg_currency, 0, 3);
    grid->addWidget(label("Exchange rate :"), 0, 4);
    grid->addWidget(txt_reg_ex_rate, 0, 5);
    grid->addWidget(label("Report :"), 1, 0);
    grid->addWidget(cbo_reg_ma_sbs, 1, 1);
    grid->addWidget(label("Term of Payment :"), 1, 2);
    grid->addWidget(lbl_reg_ToP, 1, 3, 1, 3);
    grid->addWidget(label("Packaging :"), 2, 0);
    grid->addWidget(db_jbl_con, 2, 1, 1, 3);
    grid->addWidget(label("Physical Check :"), 2, 4);
    grid->addWidget(db_reg_check, 2, 5);
    grid->addWidget(label("Remark :"), 3, 0);
    grid->addWidget(txt_reg_remarks, 3, 1, 1, 2);
    grid->addWidget(label("Note :"), 3, 3);
    grid->addWidget(txt_reg_note, 3, 4, 1, 2);

    auto* enterToTab = new widgets::EnterToTab(this);
    // The remark and note boxes are left out, as Enter has to start a new line there. The casts
    // give the braced list the single element type that the loop needs.
    for (QWidget* field :
         {static_cast<QWidget*>(cbo_reg_urgent), static_cast<QWidget*>(db_reg_currency),
          static_cast<QWidget*>(txt_reg_ex_rate), static_cast<QWidget*>(cbo_reg_ma_sbs),
          static_cast<QWidget*>(lbl_reg_ToP), static_cast<QWidget*>(db_jbl_con), static_cast<QWidget*>(db_reg_check)})
        enterToTab->watch(field);

    // Connected before setUp() fills the list, so the handler must cope with an empty text and
    // with one that has no id.
    connect(db_reg_currency, &QComboBox::currentTextChanged, this, &TermsPanel::db_reg_currency_Change);
    WatchEdits(this, {txt_reg_ex_rate}, [this] { emit edited(); });
}

void TermsPanel::setUp()
{
    cbo_reg_urgent->clear();
    cbo_reg_urgent->addItems(UrgencyWords());
    // The blank entry put in front is what index 0 means in clear() and showJob(): no term of
    // payment.
    FillChoices(lbl_reg_ToP, QStringList{QString()} + TermsOfPayment(m_db));
    FillChoices(db_jbl_con, PackagingTexts(m_db));
    FillChoices(db_reg_check, PhysicalCheckStaff(m_db));
    FillChoices(db_reg_currency, Currencies(m_db));
}

void TermsPanel::showReportTypes(const QString& regisFlag)
{
    // Clearing also drops a type that showJob() added for one job. Called after showJob(), this
    // would replace the job's report type with the first of the list, so the kind has to be shown
    // first.
    cbo_reg_ma_sbs->clear();
    cbo_reg_ma_sbs->addItems(ReportTypes(regisFlag));
    cbo_reg_ma_sbs->setCurrentIndex(0);
}

void TermsPanel::clear(const QString& physicalCheckStaff)
{
    // Emptying the currency runs its change handler, which returns on an empty text and leaves the
    // rate alone; the rate is therefore cleared separately.
    ShowComboText(db_reg_currency, QString());
    txt_reg_ex_rate->clear();
    lbl_reg_ToP->setCurrentIndex(0);
    txt_reg_remarks->clear();
    txt_reg_note->clear();
    ShowComboText(db_jbl_con, QString());
    widgets::ClearMaskedBox(msk_reg_exp_date, widgets::kDateMask);
    // On a list that is not editable this selects the matching entry, and would change nothing if
    // there were none.
    cbo_reg_urgent->setCurrentText(QStringLiteral("Regular"));
    cbo_reg_ma_sbs->setCurrentIndex(0);
    ShowComboText(db_reg_check, physicalCheckStaff);
}

void TermsPanel::showJob(const JobHeader& header)
{
    {
        // Without the blocker the new text would start a rate lookup and replace the rate stored
        // with the job by today's. The block ends with this scope, so later choices are looked up
        // again.
        const QSignalBlocker keepRate(db_reg_currency);
        ShowComboText(db_reg_currency, header.CurrencyCode);
        db_reg_currency->setToolTip(header.CurrencyCode);
    }
    txt_reg_ex_rate->setText(header.ExRate ? common::RateText(*header.ExRate) : QString());
    if (header.TermOfPayment.isEmpty())
        lbl_reg_ToP->setCurrentIndex(0);
    else
        ShowComboText(lbl_reg_ToP, header.TermOfPayment);
    txt_reg_remarks->setPlainText(header.Remarks);
    txt_reg_note->setPlainText(header.ReceptionNote);
    ShowComboText(db_reg_check, header.PhysicalCheckByName);
    ShowComboText(db_jbl_con, header.PackagingDetail);
    // A word missing from the list gives index -1, which leaves the priority unchosen;
    // readCurrency() then refuses it.
    cbo_reg_urgent->setCurrentIndex(cbo_reg_urgent->findText(UrgencyWord(header.FlagUrgent)));
    // A report type that the kind's list lacks is shown all the same, so that it is kept.
    if (cbo_reg_ma_sbs->findText(header.MaSbs) < 0)
        cbo_reg_ma_sbs->addItem(header.MaSbs);
    cbo_reg_ma_sbs->setCurrentIndex(cbo_reg_ma_sbs->findText(header.MaSbs));
    widgets::ShowMaskedDate(msk_reg_exp_date,
                            header.ExpireDate ? std::optional<QDate>(header.ExpireDate->date()) : std::nullopt);
}

bool TermsPanel::chooseCurrency(const QString& code)
{
    // Choosing the currency already shown emits nothing, so the present rate stays.
    if (db_reg_currency->currentText() == code)
        return false;
    ShowComboText(db_reg_currency, code);
    return true;
}

std::optional<double> TermsPanel::exchangeRate() const
{
    return common::ShownNumber(txt_reg_ex_rate->text());
}

void TermsPanel::db_reg_currency_Change()
{
    if (db_reg_currency->currentText().isEmpty())
        return;
    // A text that matches no currency has no id; the rate shown before then stays.
    const std::optional<qint64> currency = ChosenId(db_reg_currency);
    if (!currency)
        return;
    widgets::RunAction(QStringLiteral("Warning "), [&] {
        const std::optional<double> rate = CurrencyRate(m_db, *currency);
        // A currency without a rate empties the box, and the signal still goes out so that
        // listeners learn of it. A lookup that throws skips both.
        txt_reg_ex_rate->setText(rate ? common::RateText(*rate) : QString());
        emit exchangeRateChanged();
    });
}

bool TermsPanel::hasExchangeRate() const
{
    // Asks for text, not for a number: a rate that cannot be read as a number still counts here,
    // while exchangeRate() is the one to use for its value.
    return !txt_reg_ex_rate->text().trimmed().isEmpty();
}

QString TermsPanel::currencyCode() const
{
    return db_reg_currency->currentText();
}

QString TermsPanel::remarks() const
{
    return txt_reg_remarks->toPlainText();
}

void TermsPanel::showPhysicalCheckStaff(const QString& name)
{
    ShowComboText(db_reg_check, name);
}

void TermsPanel::readCurrency(widgets::FieldCheck& check, JobHeader& header)
{
    // An earlier refusal ends the step at once, so the user gets one message at a time.
    if (!check.passed())
        return;
    header.CurrencyId = ChosenId(db_reg_currency);
    if (!header.CurrencyId) {
        widgets::WarnPleaseSelect(QStringLiteral("currency"));
        check.fail(db_reg_currency);
        return;
    }
    if (!check.required(txt_reg_ex_rate, QStringLiteral("exchange rate")))
        return;
    // The header keeps the first letter of the word: "Regular" becomes "R", which showJob() turns
    // back into a word through UrgencyWord(). No choice gives an empty text and is refused.
    header.FlagUrgent = cbo_reg_urgent->currentText().left(1);
    if (header.FlagUrgent.isEmpty()) {
        widgets::WarnPleaseSelect(QStringLiteral("flag urgent"));
        check.fail(cbo_reg_urgent);
    }
}

void TermsPanel::readRate(widgets::FieldCheck& check, JobHeader& header)
{
    // A rate of 0 or less would divide every price by nothing.
    header.ExRate = check.numberOrEmpty(txt_reg_ex_rate, QStringLiteral("Exchange rate"));
    // A rate of 0.5 passes, while 0 and -1 are refused. The refused number is already in the
    // header, so the caller must ask the check before using it.
    if (header.ExRate && *header.ExRate <= 0) {
        widgets::WarnInvalidNumber(QStringLiteral("Exchange rate"));
        check.fail(txt_reg_ex_rate);
    }
}

void TermsPanel::readTerms(widgets::FieldCheck& check, JobHeader& header)
{
    if (!check.passed())
        return;
    header.PhysicalCheckBy = ChosenId(db_reg_check);
    // A blank box is allowed and stores no staff member. A text without an id is refused, as it
    // would otherwise be lost without notice.
    if (!header.PhysicalCheckBy && !db_reg_check->currentText().trimmed().isEmpty()) {
        widgets::WarnPleaseSelect(QStringLiteral("physical check by "));
        check.fail(db_reg_check);
        return;
    }
    header.TermOfPayment = lbl_reg_ToP->currentText().trimmed();
    header.Remarks = txt_reg_remarks->toPlainText().trimmed();
    // Packaging and report type are taken exactly as shown, while the free texts around them are
    // trimmed.
    header.PackagingDetail = db_jbl_con->currentText();
    header.MaSbs = cbo_reg_ma_sbs->currentText();
    header.ReceptionNote = txt_reg_note->toPlainText().trimmed();
}

} // namespace pelmora::registration::ui
