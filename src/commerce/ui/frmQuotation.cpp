/*
 * Handles entering, loading, copying, saving, deleting and printing one quotation, whose lines
 * live in m_lines while the panels hold most other fields. Panel signals lead back to this window,
 * which calls the store and pushes the results into the panels; changed lines are shown through
 * FillQuotationGrid. m_quotationId tells a stored quotation from an unsaved one, and
 * LoadedQuotationRef keeps the number it was loaded under. m_row and m_lineIndex record the chosen
 * row and are dropped when lines are removed or replaced. m_changed guards closing.
 */
#include "commerce/ui/frmQuotation.h"

#include "commerce/QuotationCatalogue.h"
#include "commerce/QuotationItemPicker.h"
#include "commerce/QuotationLines.h"
#include "commerce/QuotationPrint.h"
#include "commerce/ui/QuotationCustomerFrame.h"
#include "commerce/ui/QuotationDetailsPanel.h"
#include "commerce/ui/QuotationGroupPrice.h"
#include "commerce/ui/QuotationLinesPanel.h"
#include "commerce/ui/QuotationMoneyPanel.h"
#include "common/AppState.h"
#include "common/MoneyText.h"
#include "common/ServerDates.h"
#include "shell/FormNames.h"
#include "shell/ModalExchange.h"
#include "shell/ReportOpening.h"
#include "shell/WindowRegistry.h"
#include "widgets/EnterKey.h"
#include "widgets/EnterToTab.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "workflow/GroupLinePricing.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace pelmora::commerce::ui {

using widgets::named;

namespace {

QPushButton* commandButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& caption, const char* name)
{
    return named(new QPushButton(parent->style()->standardIcon(icon), caption, parent), name);
}

bool confirmDelete(const QString& question)
{
    return widgets::ask({QStringLiteral("Confirm Delete"), question, widgets::MessageKind::InformationQuestion});
}

} // namespace

// The approver list is filled before cmd_quo_new_Click because that resets the details to the
// section's default approver, who has to be among the choices. Ending with NEW gives a fresh
// window the same state as the button does.
frmQuotation::frmQuotation(shell::WindowContext& context)
    : m_state(context.state), m_windows(context.windows), m_store(context.state.db())
{
    setWindowTitle(QStringLiteral("Quotation"));
    buildLayout();
    connectPanels();
    m_groupPrice->showNoLine();
    m_details->showApprovers(m_store.sectionApprovers(m_state.CurrentSectionId), std::nullopt);
    cmd_quo_new_Click();
}

void frmQuotation::buildLayout()
{
    msk_quo_ref = named(new QLineEdit(this), "msk_quo_ref");
    widgets::SetUpMaskedBox(msk_quo_ref, widgets::kBatchNoMask);
    msk_quo_ref->setFixedWidth(90);
    Command7 = named(new QPushButton(QStringLiteral("..."), this), "Command7");
    Command7->setFixedWidth(28);
    msk_quo_date = named(new QLineEdit(this), "msk_quo_date");
    widgets::SetUpMaskedBox(msk_quo_date, widgets::kDateMask);
    msk_quo_date->setFixedWidth(90);
    cmd_quo_new = commandButton(this, QStyle::SP_FileIcon, QStringLiteral("NEW"), "cmd_quo_new");
    Cmd_quo_save = commandButton(this, QStyle::SP_DialogSaveButton, QStringLiteral("SAVE"), "Cmd_quo_save");
    cmd_quo_del = commandButton(this, QStyle::SP_TrashIcon, QStringLiteral("DELET"), "cmd_quo_del");
    cmd_copy_job = commandButton(this, QStyle::SP_FileDialogNewFolder, QStringLiteral("COPY"), "cmd_copy_job");
    Command1 = commandButton(this, QStyle::SP_FileDialogDetailedView, QStringLiteral("PRINT"), "Command1");

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Reference No."), this));
    top->addWidget(msk_quo_ref);
    top->addWidget(Command7);
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("Date"), this));
    top->addWidget(msk_quo_date);
    top->addStretch(1);
    for (QPushButton* button : {cmd_quo_new, Cmd_quo_save, cmd_quo_del, cmd_copy_job, Command1})
        top->addWidget(button);

    m_customer = new QuotationCustomerFrame(this);
    m_details = new QuotationDetailsPanel(this);
    auto* header = new QHBoxLayout;
    header->addWidget(m_customer, 1);
    header->addWidget(m_details, 1);

    m_linesPanel = new QuotationLinesPanel(this);
    lbl_total_item = named(new QLabel(this), "lbl_total_item");
    m_groupPrice = new QuotationGroupPrice(this);
    m_money = new QuotationMoneyPanel(this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lbl_total_item, 0, Qt::AlignTop);
    bottom->addStretch(1);
    bottom->addWidget(m_groupPrice, 0, Qt::AlignTop);
    bottom->addWidget(m_money);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(header);
    layout->addWidget(m_linesPanel, 1);
    layout->addLayout(bottom);

    (new widgets::EnterToTab(this))->watch(msk_quo_date);
    msk_quo_ref->installEventFilter(this);
    // Whatever the user types or chooses is unsaved work until the next NEW, load or save.
    connect(msk_quo_date, &QLineEdit::textEdited, this, &frmQuotation::markChanged);

    connect(cmd_quo_new, &QPushButton::clicked, this, &frmQuotation::cmd_quo_new_Click);
    connect(Cmd_quo_save, &QPushButton::clicked, this, &frmQuotation::Cmd_quo_save_Click);
    connect(cmd_copy_job, &QPushButton::clicked, this, &frmQuotation::cmd_copy_job_Click);
    connect(cmd_quo_del, &QPushButton::clicked, this, &frmQuotation::cmd_quo_del_Click);
    connect(Command1, &QPushButton::clicked, this, &frmQuotation::Command1_Click);
    connect(Command7, &QPushButton::clicked, this, &frmQuotation::Command7_Click);
}

void frmQuotation::connectPanels()
{
    connect(m_customer, &QuotationCustomerFrame::edited, this, &frmQuotation::markChanged);
    connect(m_customer, &QuotationCustomerFrame::codeEntered, this, &frmQuotation::lookUpCustomerCode);
    connect(m_customer, &QuotationCustomerFrame::pickClicked, this, &frmQuotation::Command3_Click);
    connect(m_details, &QuotationDetailsPanel::edited, this, &frmQuotation::markChanged);
    connect(m_linesPanel, &QuotationLinesPanel::rowChosen, this, &frmQuotation::MfgQuotation_SelChange);
    connect(m_linesPanel, &QuotationLinesPanel::itemsClicked, this, &frmQuotation::cmd_quo_group_Click);
    connect(m_linesPanel, &QuotationLinesPanel::enterPressed, this, &frmQuotation::openItemPicker);
    connect(m_linesPanel, &QuotationLinesPanel::deleteClicked, this, &frmQuotation::Command2_Click);
    connect(m_groupPrice, &QuotationGroupPrice::edited, this, &frmQuotation::markChanged);
    connect(m_groupPrice, &QuotationGroupPrice::updateClicked, this, &frmQuotation::cmd_update_price_Click);
    connect(m_money, &QuotationMoneyPanel::edited, this, &frmQuotation::markChanged);
}

bool frmQuotation::allows(QuotationAction action) const
{
    return QuotationRights::table().allows(m_state.CurrentRoleCode, action);
}

// The number box is cleared here and not in ResetQuotationScreen, since LoadQuotation also resets
// and must keep the number the user searched for. m_changed is lowered after the reset, so nothing
// the reset sets off counts as an edit.
void frmQuotation::cmd_quo_new_Click()
{
    Cmd_quo_save->setEnabled(true);
    cmd_quo_del->setEnabled(true);
    widgets::ClearMaskedBox(msk_quo_ref, widgets::kBatchNoMask);
    widgets::RunAction(kQuotationErrorTitle, [this] { ResetQuotationScreen(); });
    m_changed = false;
    Cmd_quo_save->setEnabled(allows(QuotationAction::Save));
    cmd_quo_del->setEnabled(allows(QuotationAction::Delete));
    // Can only switch COPY off: once disabled, the button stays so here, whereas SAVE and DELET
    // are set afresh from the role's rights.
    cmd_copy_job->setEnabled(cmd_copy_job->isEnabled() && allows(QuotationAction::Copy));
    m_linesPanel->restrictActions(allows(QuotationAction::DeleteLine), allows(QuotationAction::PickItems));
}

// Leaves the number box and m_changed to the caller. m_lines is emptied before FillQuotationGrid,
// so the table, the item count and the total are all redrawn from no lines. Without a default
// approver the details get an empty choice.
void frmQuotation::ResetQuotationScreen()
{
    Command1->setEnabled(false);
    m_lineIndex.reset();
    msk_quo_date->setText(common::ServerDate(m_state.db()));
    m_money->reset();
    m_customer->clear();
    const std::optional<ApproverChoice> approver = m_store.defaultApprover(m_state.CurrentSectionId);
    m_details->reset(m_state.CurrentStaffName, m_state.CurrentSectionName,
                     approver ? std::optional<qint64>(approver->Id) : std::nullopt);
    m_row.reset();
    m_quotationId.reset();
    m_linesPanel->resetColumns();
    m_lines.clear();
    FillQuotationGrid();
}

void frmQuotation::FillQuotationGrid()
{
    m_linesPanel->showLines(m_lines);
    lbl_total_item->setText(ItemCountText(m_lines));
    m_money->showTotal(LinesTotal(m_lines));
}

// The number is read before the reset and stays in its box. If nothing is found, the screen is
// left empty as after a reset, with the number selected for retyping; otherwise showStored fills
// it.
void frmQuotation::LoadQuotation()
{
    const QString number = widgets::MaskedText(msk_quo_ref);
    widgets::RunAction(kQuotationErrorTitle, [&] {
        ResetQuotationScreen();
        const std::optional<StoredQuotation> stored = m_store.load(number);
        m_changed = false;
        if (!stored) {
            widgets::WarnSearchNotFound();
            msk_quo_ref->setFocus();
            widgets::SelectMaskedBox(msk_quo_ref, widgets::kBatchNoMask);
            return;
        }
        showStored(*stored);
    });
}

// Expects a screen that was just reset. The approver list is asked for with the quotation's own
// LabStaff and takes over from the section's list; it comes after the details so that the choice
// is made in the new list. PRINT becomes available only here.
void frmQuotation::showStored(const StoredQuotation& quotation)
{
    LoadedQuotationRef = quotation.QtNo;
    msk_quo_ref->setText(quotation.QtNo);
    widgets::ShowMaskedDate(msk_quo_date, quotation.QuotationDate);
    m_customer->showStored(quotation);
    m_details->showStored(quotation);
    m_details->showApprovers(m_store.approversWith(quotation.LabStaff), quotation.LabStaff);
    m_money->showStored(quotation);
    m_quotationId = quotation.Id;
    m_lines = quotation.Lines;
    FillQuotationGrid();
    Command1->setEnabled(true);
}

// An empty code changes nothing and only gives a warning. An unknown code clears what an earlier
// search found, and counts as an edit just like a hit. The discount is not touched, unlike in
// Command3_Click.
void frmQuotation::lookUpCustomerCode(const QString& code)
{
    if (code.isEmpty()) {
        widgets::ShowWarning(QStringLiteral("Please enter code"));
        return;
    }
    widgets::RunAction(kQuotationErrorTitle, [&] {
        if (const std::optional<QuotationCustomer> customer = m_store.customerByCode(code)) {
            m_customer->showCustomer(*customer);
        } else {
            widgets::ShowWarning(QStringLiteral("Customer not found"));
            m_customer->clearFound();
        }
        markChanged();
    });
}

// Grid rows and m_lines indexes can differ, because members of a group have rows of their own;
// PositionOfRow translates. On a member row m_lineIndex still names the group line it belongs to,
// but the price panel stays empty. It is filled only for the line itself, and only if that line
// has Details.
void frmQuotation::MfgQuotation_SelChange(int row)
{
    if (m_lines.isEmpty())
        return;
    m_row = row;
    const std::optional<LinePosition> position = PositionOfRow(m_lines, row);
    m_lineIndex = position ? std::optional<int>(position->line) : std::nullopt;
    if (!position || position->member || m_lines[position->line].Details.isEmpty())
        m_groupPrice->showNoLine();
    else
        m_groupPrice->showLine(m_lines[position->line]);
}

bool frmQuotation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == msk_quo_ref && widgets::isEnterPress(event)) {
        LoadQuotation();
        return true;
    }
    if (watched == msk_quo_ref && event->type() == QEvent::FocusIn) {
        // After DELET the box wears the button face, after COPY it shows "__/____" without a mask.
        msk_quo_ref->setPalette(QPalette());
        if (msk_quo_ref->inputMask().isEmpty())
            widgets::ClearMaskedBox(msk_quo_ref, widgets::kBatchNoMask);
    }
    return QWidget::eventFilter(watched, event);
}

void frmQuotation::closeEvent(QCloseEvent* event)
{
    if (m_changed && !widgets::ConfirmDiscardChanges()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Turns what is shown into a new unsaved quotation with lines refreshed from the catalogue and
// today's date; the customer and the other fields stay. Entries and date are all fetched before
// the first line is altered, so a failing query leaves the lines as they were. The ids of all
// lines go into one request for items and one for groups.
void frmQuotation::cmd_copy_job_Click()
{
    if (!allows(QuotationAction::Copy))
        return;
    widgets::RunAction(kQuotationErrorTitle, [&] {
        QuotationCatalogue catalogue(m_state.db());
        const QHash<qint64, CatalogueEntry> items = catalogue.items(ItemIdsOf(m_lines));
        const QHash<qint64, CatalogueEntry> groups = catalogue.groups(GroupIdsOf(m_lines));
        const QString today = common::ServerDate(m_state.db());
        for (TestLineRecord& line : m_lines)
            CopyFromCatalogue(line, items, groups);
        FillQuotationGrid();
        m_quotationId.reset();
        msk_quo_ref->setInputMask(QString());
        msk_quo_ref->setText(QStringLiteral("__/____"));
        msk_quo_date->setText(today);
        markChanged();
        widgets::tell(
            {QStringLiteral("information"), QStringLiteral("Copy  Completed    "), widgets::MessageKind::Information});
    });
}

// Needs a stored quotation, so after NEW or COPY the button does nothing. NotAllowed leaves the
// screen untouched; Gone warns and then empties it just as a successful delete does, because there
// is no record left to show either way.
void frmQuotation::cmd_quo_del_Click()
{
    if (!allows(QuotationAction::Delete) || !m_quotationId)
        return;
    if (!confirmDelete(QStringLiteral("Are you sure you want to delete Reference no. ") + LoadedQuotationRef))
        return;
    widgets::RunAction(kQuotationErrorTitle, [&] {
        const QuotationDeleteOutcome outcome = m_store.remove(*m_quotationId, m_state.CurrentRoleCode);
        if (outcome == QuotationDeleteOutcome::NotAllowed)
            return;
        if (outcome == QuotationDeleteOutcome::Gone)
            widgets::WarnChangedByOthers({LoadedQuotationRef});
        ResetQuotationScreen();
        m_changed = false;
        widgets::ClearMaskedBox(msk_quo_ref, widgets::kBatchNoMask);
        QPalette buttonFace = msk_quo_ref->palette();
        buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
        msk_quo_ref->setPalette(buttonFace);
    });
}

// Without a chosen row the target is still clear if there is exactly one line; with two or more
// nothing happens. A member row removes that member through DeleteGroupMember, a line row the
// whole line.
void frmQuotation::Command2_Click()
{
    if (!allows(QuotationAction::DeleteLine))
        return;
    std::optional<LinePosition> position;
    if (m_row)
        position = PositionOfRow(m_lines, *m_row);
    else if (m_lines.size() == 1)
        position = LinePosition{0, std::nullopt};
    if (!position || !confirmDelete(QStringLiteral("Are you sure you want to delete and refresh data ?    ")))
        return;
    if (position->member)
        DeleteGroupMember(m_lines, position->line, *position->member);
    else
        DeleteQuotationLine(m_lines, position->line);
    m_row.reset();
    m_lineIndex.reset();
    FillQuotationGrid();
    m_groupPrice->showNoLine();
    markChanged();
}

// Writes the panel's price into the chosen line. An invalid amount stops before either field is
// written, so flag and amount change together. The index is compared with the list size before
// use, and with no line chosen the grid is just redrawn and the panel emptied.
void frmQuotation::cmd_update_price_Click()
{
    if (m_lineIndex && *m_lineIndex < m_lines.size()) {
        const std::optional<double> amount = m_groupPrice->amount();
        if (!amount) {
            widgets::WarnInvalidNumber(QStringLiteral("Price of Group"));
            return;
        }
        TestLineRecord& line = m_lines[*m_lineIndex];
        line.PirceGroupType = m_groupPrice->chargesGroupPrice() ? QStringLiteral("Y") : QStringLiteral("N");
        line.Amount = *amount;
        markChanged();
    }
    FillQuotationGrid();
    m_groupPrice->showNoLine();
}

// PRINT can still be enabled after COPY, when no id is left, hence the check. The id and the
// denote text refer to the stored quotation, while totals, discount, VAT and samples are passed as
// the screen shows them, so unsaved edits to these go along.
void frmQuotation::Command1_Click()
{
    if (!m_quotationId)
        return;
    widgets::RunAction(kQuotationErrorTitle, [&] {
        const QString denote = m_store.QuotationDenoteText(*m_quotationId);
        const QuotationDraft shown = readDraft();
        const reporting::BatchDocument document =
            QuotationDocument(*m_quotationId, denote, shown.PrintMdl, m_money->shownTotals(), shown.DiscountText,
                              shown.VatText, shown.SamplesText);
        shell::ShowReport(m_state, document, shell::ReportDestination::Viewer, QStringLiteral("Quotation"));
    });
}

// Three things must hold before the screen is touched: the window was accepted, a number was
// handed over, and it is not empty. ClearMaskedBox runs first to restore the mask that COPY may
// have removed.
void frmQuotation::Command7_Click()
{
    if (!m_windows.showModal(shell::forms::frmRefQuotation) || !m_state.PickedQuotationRef
        || m_state.PickedQuotationRef->isEmpty())
        return;
    widgets::ClearMaskedBox(msk_quo_ref, widgets::kBatchNoMask);
    msk_quo_ref->setText(*m_state.PickedQuotationRef);
    if (widgets::MaskedText(msk_quo_ref) != QLatin1String("__/_____"))
        LoadQuotation();
}

// Takes the texts as typed; CheckQuotationDraft judges them. Lines come from m_lines, not from the
// table, so a group price counts only once cmd_update_price_Click has written it there.
QuotationDraft frmQuotation::readDraft() const
{
    QuotationDraft draft;
    draft.Id = m_quotationId;
    draft.DateText = widgets::MaskedText(msk_quo_date);
    m_customer->writeInto(draft);
    m_details->writeInto(draft);
    m_money->writeInto(draft);
    draft.Lines = m_lines;
    return draft;
}

// Says what is wrong, then leads to the place where it can be put right. For the customer or the
// lines that is a pick window, not a field; the one for lines opens only if the role may pick
// items.
void frmQuotation::showRefusal(const QuotationRefusal& refusal)
{
    switch (refusal.warning) {
    case QuotationWarning::PleaseEnter:
        widgets::WarnPleaseEnter(refusal.word);
        break;
    case QuotationWarning::PleaseSelect:
        widgets::WarnPleaseSelect(refusal.word);
        break;
    case QuotationWarning::InvalidDate:
        widgets::WarnInvalidDate(refusal.word);
        break;
    case QuotationWarning::InvalidNumber:
        widgets::WarnInvalidNumber(refusal.word);
        break;
    }
    switch (refusal.field) {
    case QuotationField::Date:
        msk_quo_date->setFocus();
        break;
    case QuotationField::Customer:
        Command3_Click();
        break;
    case QuotationField::Address:
        m_customer->focusOn(refusal.field);
        break;
    case QuotationField::SampleDetail:
    case QuotationField::Approver:
        m_details->focusOn(refusal.field);
        break;
    case QuotationField::Lines:
        cmd_quo_group_Click();
        break;
    case QuotationField::Discount:
    case QuotationField::Vat:
    case QuotationField::Samples:
        m_money->focusOn(refusal.field);
        break;
    }
}

// Runs its checks in order: rights, draft, number, then the store, which can still refuse on
// rights or content. Whatever stops the save leaves the entries other than the number as they are
// on the screen.
void frmQuotation::Cmd_quo_save_Click()
{
    if (!allows(QuotationAction::Save))
        return;
    const QuotationDraft draft = readDraft();
    if (const std::optional<QuotationRefusal> refusal = CheckQuotationDraft(draft)) {
        showRefusal(*refusal);
        return;
    }
    const QString shownRef = widgets::MaskedText(msk_quo_ref).trimmed();
    // A stored quotation keeps its number. With 12/0345 loaded and 12/0346 typed, the box goes
    // back to 12/0345 and nothing is saved. An unsaved one skips this, as its number comes back
    // from the store in qtNo.
    if (m_quotationId && shownRef != LoadedQuotationRef) {
        widgets::ShowWarning(QStringLiteral("You can not Change Ref no. from ") + LoadedQuotationRef
                             + QStringLiteral("  to ") + shownRef);
        msk_quo_ref->setText(LoadedQuotationRef);
        return;
    }
    widgets::RunAction(kQuotationErrorTitle, [&] {
        const QuotationSaveOutcome outcome = m_store.save(draft, m_state.CurrentStaffId, m_state.CurrentRoleCode);
        switch (outcome.result) {
        case QuotationSaveOutcome::Result::Refused:
            showRefusal(*outcome.refusal);
            return;
        case QuotationSaveOutcome::Result::NotAllowed:
            return;
        case QuotationSaveOutcome::Result::Gone:
            widgets::WarnChangedByOthers({LoadedQuotationRef});
            return;
        case QuotationSaveOutcome::Result::Saved:
            break;
        }
        LoadedQuotationRef = outcome.qtNo;
        widgets::ClearMaskedBox(msk_quo_ref, widgets::kBatchNoMask);
        // LoadQuotation takes the number from this box, so it has to be in place first. The reload
        // fetches the id for the next save, clears m_changed, and shows the values as stored.
        msk_quo_ref->setText(outcome.qtNo);
        widgets::ShowWarning(QStringLiteral("Quotation Ref. No. ") + outcome.qtNo
                             + QStringLiteral("  Saved Completely "));
        LoadQuotation();
        m_groupPrice->showNoLine();
    });
}

void frmQuotation::cmd_quo_group_Click()
{
    if (!allows(QuotationAction::PickItems))
        return;
    openItemPicker();
    m_linesPanel->clearChoice();
}

// The picker gets the current lines and hands back a complete list that replaces them, so the row
// and line index of the old list are dropped. Cancelling leaves lines, indexes and m_changed
// alone.
void frmQuotation::openItemPicker()
{
    const std::optional<ItemPickerResult> result =
        shell::askModal<ItemPickerResult>(m_windows, shell::forms::frmItemList, ItemPickerRequest{m_lines});
    if (!result)
        return;
    m_lines = result->QuotationLines;
    m_row.reset();
    m_lineIndex.reset();
    FillQuotationGrid();
    markChanged();
}

void frmQuotation::Command3_Click()
{
    // Emptied so that the customer list is not handed a search text left by an earlier use.
    m_state.handOff.CustomerSearchText.clear();
    if (!m_windows.showModal(shell::forms::frmCustomerList) || !m_state.PickedCustomerId)
        return;
    QuotationCustomer customer;
    customer.Id = m_state.PickedCustomerId;
    customer.Code = m_state.PickedCustomerCode;
    customer.Name = m_state.PickedCustomerName;
    customer.Name2 = m_state.PickedCustomerName2;
    customer.ContactName = m_state.PickedCustomerContactName;
    customer.ContactName2 = m_state.PickedCustomerContactName2;
    customer.Address = m_state.PickedCustomerAddress;
    customer.Address2 = m_state.PickedCustomerAddress2;
    customer.Tel = m_state.PickedCustomerTel;
    customer.Fax = m_state.PickedCustomerFax;
    customer.Mobile = m_state.PickedCustomerMobile;
    m_customer->showCustomer(customer);
    // The customer's special discount replaces the one shown, including one typed by hand.
    m_money->showDiscount(m_state.PickedCustomerSpecialDiscount);
    markChanged();
}

} // namespace pelmora::commerce::ui
