#include "commerce/ui/frmQuotation.h"

#include "commerce/QuotationLines.h"
#include "commerce/QuotationMoney.h"
#include "commerce/ui/QuotationCustomerFrame.h"
#include "commerce/ui/QuotationMoneyPanel.h"
#include "common/AppState.h"
#include "common/MoneyText.h"
#include "common/ServerDates.h"
#include "common/ValueText.h"
#include "shell/WindowRegistry.h"
#include "widgets/EnterKey.h"
#include "widgets/EnterToTab.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"
#include "workflow/GroupLinePricing.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pelmora::commerce::ui {

using widgets::named;

namespace {

QPushButton* commandButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& caption, const char* name)
{
    return named(new QPushButton(parent->style()->standardIcon(icon), caption, parent), name);
}

QString rateText(const std::optional<double>& rate)
{
    return rate ? common::FormatTrimZeros(QString::number(*rate, 'f', 6)) : QString();
}

} // namespace

frmQuotation::frmQuotation(shell::WindowContext& context)
    : m_state(context.state), m_windows(context.windows), m_store(context.state.db())
{
    setWindowTitle(QStringLiteral("Quotation"));
    buildLayout();
    EnablePriceOfGroup(false);
    showApprovers(m_store.sectionApprovers(m_state.CurrentSectionId), std::nullopt);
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

    auto* staff = new QGroupBox(QStringLiteral("Staff"), this);
    txt_quo_staff = named(new QLabel(staff), "txt_quo_staff");
    db_quo_labstaff = named(new QComboBox(staff), "db_quo_labstaff");
    db_quo_labstaff->setMinimumWidth(200);
    txt_quo_sec = named(new QLabel(staff), "txt_quo_sec");
    auto* staffGrid = new QGridLayout(staff);
    staffGrid->addWidget(new QLabel(QStringLiteral("From "), staff), 0, 0, Qt::AlignRight);
    staffGrid->addWidget(txt_quo_staff, 0, 1);
    staffGrid->addWidget(new QLabel(QStringLiteral("Approved by"), staff), 1, 0, Qt::AlignRight);
    staffGrid->addWidget(db_quo_labstaff, 1, 1);
    staffGrid->addWidget(new QLabel(QStringLiteral("Section "), staff), 2, 0, Qt::AlignRight);
    staffGrid->addWidget(txt_quo_sec, 2, 1);

    txt_quo_detail = named(new QLineEdit(this), "txt_quo_detail");
    auto* samples = new QGroupBox(this);
    txt_quo_qty = named(new QLineEdit(samples), "txt_quo_qty");
    txt_quo_period = named(new QLineEdit(samples), "txt_quo_period");
    txt_quo_vad = named(new QLineEdit(samples), "txt_quo_vad");
    txt_quo_mark = named(new QLineEdit(samples), "txt_quo_mark");
    auto* samplesGrid = new QGridLayout(samples);
    samplesGrid->addWidget(new QLabel(QStringLiteral("Sample Quantity :"), samples), 0, 0, Qt::AlignRight);
    samplesGrid->addWidget(txt_quo_qty, 0, 1);
    samplesGrid->addWidget(new QLabel(QStringLiteral("Period of Analysis :"), samples), 1, 0, Qt::AlignRight);
    samplesGrid->addWidget(txt_quo_period, 1, 1);
    samplesGrid->addWidget(new QLabel(QStringLiteral("Validity :"), samples), 2, 0, Qt::AlignRight);
    samplesGrid->addWidget(txt_quo_vad, 2, 1);
    samplesGrid->addWidget(new QLabel(QStringLiteral("Remark :"), samples), 3, 0, Qt::AlignRight);
    samplesGrid->addWidget(txt_quo_mark, 3, 1);
    Chk_show_mdl = named(new QCheckBox(QStringLiteral("Show MDL"), this), "Chk_show_mdl");

    auto* detailRow = new QHBoxLayout;
    detailRow->addWidget(new QLabel(QStringLiteral("Sample Detail :"), this));
    detailRow->addWidget(txt_quo_detail, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(staff);
    right->addLayout(detailRow);
    right->addWidget(samples);
    right->addWidget(Chk_show_mdl);
    auto* header = new QHBoxLayout;
    header->addWidget(m_customer, 1);
    header->addLayout(right, 1);

    MfgQuotation = named(new QTableWidget(0, 3, this), "MfgQuotation");
    MfgQuotation->setSelectionBehavior(QAbstractItemView::SelectRows);
    MfgQuotation->setSelectionMode(QAbstractItemView::SingleSelection);
    MfgQuotation->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MfgQuotation->verticalHeader()->hide();
    cmd_quo_group = named(new QPushButton(QStringLiteral("Items"), this), "cmd_quo_group");
    Command2 = commandButton(this, QStyle::SP_DialogDiscardButton, QStringLiteral("Delete"), "Command2");
    auto* gridButtons = new QVBoxLayout;
    gridButtons->addWidget(cmd_quo_group);
    gridButtons->addWidget(Command2);
    gridButtons->addStretch(1);
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(MfgQuotation, 1);
    gridRow->addLayout(gridButtons);

    lbl_total_item = named(new QLabel(this), "lbl_total_item");
    Frame3 = named(new QGroupBox(this), "Frame3");
    lblpricegroup = named(new QLabel(QStringLiteral("Price of Group"), Frame3), "lblpricegroup");
    Optgroup = named(new QRadioButton(QStringLiteral("Group"), Frame3), "Optgroup");
    Optitem = named(new QRadioButton(QStringLiteral("Item"), Frame3), "Optitem");
    Optgroup->setChecked(true);
    txt_price = named(new QLineEdit(Frame3), "txt_price");
    txt_price->setAlignment(Qt::AlignRight);
    cmd_update_price = named(new QPushButton(QStringLiteral("Update"), Frame3), "cmd_update_price");
    auto* priceGrid = new QGridLayout(Frame3);
    priceGrid->addWidget(lblpricegroup, 0, 0, 1, 2);
    priceGrid->addWidget(Optgroup, 1, 0);
    priceGrid->addWidget(Optitem, 1, 1);
    priceGrid->addWidget(txt_price, 2, 0);
    priceGrid->addWidget(cmd_update_price, 2, 1);
    m_money = new QuotationMoneyPanel(this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lbl_total_item, 0, Qt::AlignTop);
    bottom->addStretch(1);
    bottom->addWidget(Frame3, 0, Qt::AlignTop);
    bottom->addWidget(m_money);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(header);
    layout->addLayout(gridRow, 1);
    layout->addLayout(bottom);

    auto* enterToTab = new widgets::EnterToTab(this);
    for (QLineEdit* box : {msk_quo_date, m_customer->txt_quo_to, m_customer->txt_quo_attn, m_customer->txt_quo_add,
                           m_customer->txt_quo_tel, m_customer->txt_quo_fax, m_customer->txt_quo_mobile, txt_quo_detail,
                           txt_quo_qty, txt_quo_period, txt_quo_vad, txt_quo_mark})
        enterToTab->watch(box);
    for (QObject* watched : {static_cast<QObject*>(msk_quo_ref), static_cast<QObject*>(m_customer->txt_quo_code),
                             static_cast<QObject*>(MfgQuotation)})
        watched->installEventFilter(this);

    // Whatever the user types or chooses is unsaved work until the next NEW, load or save.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (box != msk_quo_ref)
            connect(box, &QLineEdit::textEdited, this, &frmQuotation::markChanged);
    connect(Chk_show_mdl, &QCheckBox::clicked, this, &frmQuotation::markChanged);
    connect(db_quo_labstaff, &QComboBox::activated, this, &frmQuotation::markChanged);

    connect(cmd_quo_new, &QPushButton::clicked, this, &frmQuotation::cmd_quo_new_Click);
    connect(Cmd_quo_save, &QPushButton::clicked, this, &frmQuotation::Cmd_quo_save_Click);
    connect(m_customer->Command3, &QPushButton::clicked, this, &frmQuotation::Command3_Click);
    connect(cmd_copy_job, &QPushButton::clicked, this, &frmQuotation::cmd_copy_job_Click);
    connect(cmd_quo_del, &QPushButton::clicked, this, &frmQuotation::cmd_quo_del_Click);
    connect(Command2, &QPushButton::clicked, this, &frmQuotation::Command2_Click);
    connect(cmd_update_price, &QPushButton::clicked, this, &frmQuotation::cmd_update_price_Click);
    connect(Command1, &QPushButton::clicked, this, &frmQuotation::Command1_Click);
    connect(cmd_quo_group, &QPushButton::clicked, this, &frmQuotation::cmd_quo_group_Click);
    connect(Command7, &QPushButton::clicked, this, &frmQuotation::Command7_Click);
    connect(Optgroup, &QRadioButton::clicked, this, &frmQuotation::Optgroup_Click);
    connect(Optitem, &QRadioButton::clicked, this, &frmQuotation::Optitem_Click);
    connect(MfgQuotation, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0)
            MfgQuotation_SelChange(row + 1);
    });
}

bool frmQuotation::allows(QuotationAction action) const
{
    return QuotationRights::table().allows(m_state.CurrentRoleCode, action);
}

void frmQuotation::cmd_quo_new_Click()
{
    Cmd_quo_save->setEnabled(true);
    cmd_quo_del->setEnabled(true);
    widgets::ClearMaskedBox(msk_quo_ref, widgets::kBatchNoMask);
    widgets::RunAction(kQuotationErrorTitle, [this] { ResetQuotationScreen(); });
    m_changed = false;
    Cmd_quo_save->setEnabled(allows(QuotationAction::Save));
    cmd_quo_del->setEnabled(allows(QuotationAction::Delete));
    Command2->setEnabled(Command2->isEnabled() && allows(QuotationAction::DeleteLine));
    cmd_copy_job->setEnabled(cmd_copy_job->isEnabled() && allows(QuotationAction::Copy));
    cmd_quo_group->setEnabled(cmd_quo_group->isEnabled() && allows(QuotationAction::PickItems));
}

void frmQuotation::ResetQuotationScreen()
{
    Command1->setEnabled(false);
    m_lineIndex.reset();
    msk_quo_date->setText(common::ServerDate(m_state.db()));
    m_money->reset();
    m_customer->clear();
    for (QLineEdit* box : {txt_quo_period, txt_quo_vad, txt_quo_detail, txt_quo_mark})
        box->clear();
    txt_quo_staff->setText(m_state.CurrentStaffName);
    txt_quo_sec->setText(m_state.CurrentSectionName);
    const std::optional<ApproverChoice> approver = m_store.defaultApprover(m_state.CurrentSectionId);
    db_quo_labstaff->setCurrentIndex(approver ? db_quo_labstaff->findData(approver->Id) : -1);
    m_row.reset();
    m_quotationId.reset();
    Chk_show_mdl->setChecked(false);
    txt_quo_qty->setText(QStringLiteral("300-500 g."));
    txt_quo_period->setText(QStringLiteral("7-10 days "));
    SetQuotationGridHeader();
    m_lines.clear();
    FillQuotationGrid();
}

void frmQuotation::SetQuotationGridHeader()
{
    MfgQuotation->setHorizontalHeaderLabels({QStringLiteral(" TEST ITEMS "), QStringLiteral(" METHOD "), QStringLiteral(" UNIT PRICE ")});
    // 3400, 5600 and 1100 twips.
    MfgQuotation->setColumnWidth(0, 227);
    MfgQuotation->setColumnWidth(1, 373);
    MfgQuotation->setColumnWidth(2, 90);
}

void frmQuotation::FillQuotationGrid()
{
    const QList<QuotationGridRow> rows = QuotationGridRows(m_lines);
    const QSignalBlocker quiet(MfgQuotation);
    MfgQuotation->clearContents();
    MfgQuotation->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        MfgQuotation->setItem(row, 0, new QTableWidgetItem(rows[row].item));
        MfgQuotation->setItem(row, 1, new QTableWidgetItem(rows[row].method));
        auto* price = new QTableWidgetItem(rows[row].price);
        price->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        MfgQuotation->setItem(row, 2, price);
    }
    MfgQuotation->setCurrentCell(-1, -1);
    lbl_total_item->setText(ItemCountText(m_lines));
    m_money->showTotal(LinesTotal(m_lines));
}

void frmQuotation::showApprovers(const QList<ApproverChoice>& approvers, std::optional<qint64> chosen)
{
    db_quo_labstaff->clear();
    for (const ApproverChoice& approver : approvers)
        db_quo_labstaff->addItem(approver.Name, approver.Id);
    db_quo_labstaff->setCurrentIndex(chosen ? db_quo_labstaff->findData(*chosen) : -1);
}

std::optional<qint64> frmQuotation::chosenApprover() const
{
    const int index = db_quo_labstaff->currentIndex();
    if (index < 0)
        return std::nullopt;
    return db_quo_labstaff->itemData(index).toLongLong();
}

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

void frmQuotation::showStored(const StoredQuotation& quotation)
{
    LoadedQuotationRef = quotation.QtNo;
    msk_quo_ref->setText(quotation.QtNo);
    widgets::ShowMaskedDate(msk_quo_date, quotation.QuotationDate);
    m_customer->showStored(quotation);
    txt_quo_detail->setText(quotation.SampleDetail);
    txt_quo_qty->setText(quotation.SampleQty);
    txt_quo_period->setText(quotation.PeriodAnalysis);
    txt_quo_vad->setText(quotation.Validity);
    txt_quo_mark->setText(quotation.Remarks);
    txt_quo_staff->setText(quotation.StaffName);
    txt_quo_sec->setText(quotation.SectionName);
    showApprovers(m_store.approversWith(quotation.LabStaff), quotation.LabStaff);
    m_money->txt_quo_VAT->setText(rateText(quotation.Vat));
    m_money->txt_quo_DIS->setText(quotation.Discount ? rateText(quotation.Discount) : QStringLiteral("0.00"));
    m_money->txt_sample_qty->setText(quotation.SamplePax ? QString::number(*quotation.SamplePax) : QString());
    Chk_show_mdl->setChecked(quotation.PrintMdl);
    m_quotationId = quotation.Id;
    m_lines = quotation.Lines;
    FillQuotationGrid();
    Command1->setEnabled(true);
}

void frmQuotation::lookUpCustomerCode()
{
    const QString code = m_customer->txt_quo_code->text().trimmed();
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

void frmQuotation::MfgQuotation_SelChange(int row)
{
    if (m_lines.isEmpty())
        return;
    m_row = row;
    const std::optional<LinePosition> position = PositionOfRow(m_lines, row);
    m_lineIndex = position ? std::optional<int>(position->line) : std::nullopt;
    if (!position || position->member || m_lines[position->line].Details.isEmpty()) {
        txt_price->clear();
        EnablePriceOfGroup(false);
        return;
    }
    const workflow::TestLineRecord& line = m_lines[position->line];
    EnablePriceOfGroup(true);
    if (line.PirceGroupType == QLatin1String("Y")) {
        Optgroup->setChecked(true);
        Optgroup_Click();
    } else {
        Optitem->setChecked(true);
        Optitem_Click();
    }
    txt_price->setText(common::PriceText(line.Amount));
}

void frmQuotation::EnablePriceOfGroup(bool enabled)
{
    for (QWidget* control : {static_cast<QWidget*>(Frame3), static_cast<QWidget*>(lblpricegroup), static_cast<QWidget*>(txt_price),
                             static_cast<QWidget*>(Optgroup), static_cast<QWidget*>(Optitem), static_cast<QWidget*>(cmd_update_price)})
        control->setEnabled(enabled);
}

void frmQuotation::Optgroup_Click()
{
    if (m_lineIndex && *m_lineIndex < m_lines.size())
        txt_price->setText(common::PriceText(m_lines[*m_lineIndex].PriceGroup));
    txt_price->setEnabled(true);
}

void frmQuotation::Optitem_Click()
{
    if (m_lineIndex && *m_lineIndex < m_lines.size())
        txt_price->setText(common::PriceText(workflow::MemberAmountSum(m_lines[*m_lineIndex])));
    txt_price->setEnabled(false);
}

bool frmQuotation::eventFilter(QObject* watched, QEvent* event)
{
    if (widgets::isEnterPress(event)) {
        if (watched == msk_quo_ref) {
            LoadQuotation();
            return true;
        }
        if (watched == m_customer->txt_quo_code) {
            lookUpCustomerCode();
            return true;
        }
        if (watched == MfgQuotation) {
            openItemPicker();
            return true;
        }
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

} // namespace pelmora::commerce::ui
