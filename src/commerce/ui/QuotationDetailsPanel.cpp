/*
 * Edits the staff, sample and print details of a quotation. reset fills in a new quotation and
 * showStored an existing one, showApprovers supplies the list behind the approver box, and
 * writeInto collects the result into the draft. The approver is kept as the id attached to the
 * chosen entry, so the list has to be filled before an approver can be selected by id.
 */
#include "commerce/ui/QuotationDetailsPanel.h"

#include "widgets/EnterToTab.h"
#include "widgets/NamedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pelmora::commerce::ui {

using widgets::named;

namespace {

// The caption, at the right, and its control on a row of the grid.
void addCaptioned(QGridLayout* grid, int row, const char* caption, QWidget* control)
{
    // The label takes the widget that the grid is laid on as its parent, so the grid must already
    // be installed on its group box, as both grids of the constructor are.
    grid->addWidget(new QLabel(QString::fromLatin1(caption), grid->parentWidget()), row, 0, Qt::AlignRight);
    grid->addWidget(control, row, 1);
}

} // namespace

QuotationDetailsPanel::QuotationDetailsPanel(QWidget* parent) : QWidget(parent)
{
    auto* staff = new QGroupBox(QStringLiteral("Staff"), this);
    // The staff name and the section are labels: they are shown to the user but not read back by
    // writeInto.
    txt_quo_staff = named(new QLabel(staff), "txt_quo_staff");
    db_quo_labstaff = named(new QComboBox(staff), "db_quo_labstaff");
    db_quo_labstaff->setMinimumWidth(200);
    txt_quo_sec = named(new QLabel(staff), "txt_quo_sec");
    auto* staffGrid = new QGridLayout(staff);
    addCaptioned(staffGrid, 0, "From ", txt_quo_staff);
    addCaptioned(staffGrid, 1, "Approved by", db_quo_labstaff);
    addCaptioned(staffGrid, 2, "Section ", txt_quo_sec);

    txt_quo_detail = named(new QLineEdit(this), "txt_quo_detail");
    auto* samples = new QGroupBox(this);
    txt_quo_qty = named(new QLineEdit(samples), "txt_quo_qty");
    txt_quo_period = named(new QLineEdit(samples), "txt_quo_period");
    txt_quo_vad = named(new QLineEdit(samples), "txt_quo_vad");
    txt_quo_mark = named(new QLineEdit(samples), "txt_quo_mark");
    auto* samplesGrid = new QGridLayout(samples);
    addCaptioned(samplesGrid, 0, "Sample Quantity :", txt_quo_qty);
    addCaptioned(samplesGrid, 1, "Period of Analysis :", txt_quo_period);
    addCaptioned(samplesGrid, 2, "Validity :", txt_quo_vad);
    addCaptioned(samplesGrid, 3, "Remark :", txt_quo_mark);
    Chk_show_mdl = named(new QCheckBox(QStringLiteral("Show MDL"), this), "Chk_show_mdl");

    auto* detailRow = new QHBoxLayout;
    detailRow->addWidget(new QLabel(QStringLiteral("Sample Detail :"), this));
    detailRow->addWidget(txt_quo_detail, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(staff);
    layout->addLayout(detailRow);
    layout->addWidget(samples);
    layout->addWidget(Chk_show_mdl);

    auto* enterToTab = new widgets::EnterToTab(this);
    // Each box gets both behaviours here: Enter moves on, and typing reports an edit. A box left
    // out of this list would change without edited being emitted.
    for (QLineEdit* box : {txt_quo_detail, txt_quo_qty, txt_quo_period, txt_quo_vad, txt_quo_mark}) {
        enterToTab->watch(box);
        connect(box, &QLineEdit::textEdited, this, &QuotationDetailsPanel::edited);
    }
    // clicked and activated, like textEdited above, come from the user's action and not from
    // setChecked or setCurrentIndex. That lets reset, showApprovers and showStored fill the panel
    // without reporting an edit.
    connect(Chk_show_mdl, &QCheckBox::clicked, this, &QuotationDetailsPanel::edited);
    connect(db_quo_labstaff, &QComboBox::activated, this, &QuotationDetailsPanel::edited);
}

void QuotationDetailsPanel::reset(const QString& staffName, const QString& sectionName,
                                  std::optional<qint64> approverId)
{
    // The quantity and period are not in this list because they get their default texts below.
    for (QLineEdit* box : {txt_quo_vad, txt_quo_detail, txt_quo_mark})
        box->clear();
    txt_quo_staff->setText(staffName);
    txt_quo_sec->setText(sectionName);
    // findData searches the entries already in the box, so showApprovers must have run before. An
    // id that is not among them gives -1, the same as no approver: nothing is selected.
    db_quo_labstaff->setCurrentIndex(approverId ? db_quo_labstaff->findData(*approverId) : -1);
    Chk_show_mdl->setChecked(false);
    txt_quo_qty->setText(QStringLiteral("300-500 g."));
    txt_quo_period->setText(QStringLiteral("7-10 days "));
}

void QuotationDetailsPanel::showApprovers(const QList<ApproverChoice>& approvers, std::optional<qint64> chosen)
{
    // The old entries go first, or a second call would append to them.
    db_quo_labstaff->clear();
    for (const ApproverChoice& approver : approvers)
        db_quo_labstaff->addItem(approver.Name, approver.Id);
    // Set even when nobody is chosen: a combo box selects its first entry by itself when an empty
    // list gets one, and -1 takes that selection away.
    db_quo_labstaff->setCurrentIndex(chosen ? db_quo_labstaff->findData(*chosen) : -1);
}

// Leaves the approver box as it is, so the caller sets the approver through showApprovers.
void QuotationDetailsPanel::showStored(const StoredQuotation& quotation)
{
    txt_quo_detail->setText(quotation.SampleDetail);
    txt_quo_qty->setText(quotation.SampleQty);
    txt_quo_period->setText(quotation.PeriodAnalysis);
    txt_quo_vad->setText(quotation.Validity);
    txt_quo_mark->setText(quotation.Remarks);
    txt_quo_staff->setText(quotation.StaffName);
    txt_quo_sec->setText(quotation.SectionName);
    Chk_show_mdl->setChecked(quotation.PrintMdl);
}

// Trimming affects the defaults too: the period "7-10 days " set by reset reaches the draft as
// "7-10 days".
void QuotationDetailsPanel::writeInto(QuotationDraft& draft) const
{
    draft.SampleDetail = txt_quo_detail->text().trimmed();
    draft.SampleQty = txt_quo_qty->text().trimmed();
    draft.PeriodAnalysis = txt_quo_period->text().trimmed();
    draft.Validity = txt_quo_vad->text().trimmed();
    draft.Remarks = txt_quo_mark->text().trimmed();
    draft.LabStaff = chosenApprover();
    draft.PrintMdl = Chk_show_mdl->isChecked();
}

std::optional<qint64> QuotationDetailsPanel::chosenApprover() const
{
    // The index is -1 while nothing is selected, which becomes an empty value and not the id 0
    // that converting missing item data would give.
    const int index = db_quo_labstaff->currentIndex();
    if (index < 0)
        return std::nullopt;
    return db_quo_labstaff->itemData(index).toLongLong();
}

// Fields that belong to neither of these two controls are ignored and the focus stays.
void QuotationDetailsPanel::focusOn(QuotationField field)
{
    if (field == QuotationField::SampleDetail)
        txt_quo_detail->setFocus();
    else if (field == QuotationField::Approver)
        db_quo_labstaff->setFocus();
}

} // namespace pelmora::commerce::ui
