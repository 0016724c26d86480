/*
 * Builds the sample entry's widgets, shows samples and sample types in them, and hands the typed
 * values back through fields(). It changes no job data: buttons and key or focus events leave as
 * signals, and the owner answers by calling the show, clear and focus methods. The database is
 * read only to fill the commodity, country and matrix lists, while the first-chemist choices
 * arrive with each sample. Several methods enable buttons without regard to the role, so
 * disableDenied has to run after them.
 */
#include "registration/ui/SampleEntryPanel.h"

#include "common/StoredFlags.h"
#include "registration/RegistrationLookups.h"
#include "registration/ui/ChoiceCombo.h"
#include "widgets/EnterKey.h"
#include "widgets/EnterToTab.h"
#include "widgets/FormParts.h"
#include "widgets/MaskedEdit.h"
#include "widgets/NamedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace pelmora::registration::ui {

using widgets::hiddenBox;
using widgets::named;

namespace {

// Wraps plain texts as choices without an id, so the country and matrix boxes are read back by
// their text, as fields() does.
QList<ListChoice> names(const QStringList& texts)
{
    QList<ListChoice> choices;
    for (const QString& text : texts)
        choices.append({std::nullopt, text});
    return choices;
}

} // namespace

SampleEntryPanel::SampleEntryPanel(db::Database& db, QWidget* parent) : QWidget(parent), m_db(db)
{
    cmd_jbl_sam = widgets::pictureButton(this, "cmd_jbl_sam", QStyle::SP_FileDialogListView, {});
    txt_reg_sam_code = named(new QLineEdit(this), "txt_reg_sam_code");
    txt_reg_sam_name = named(new QLineEdit(this), "txt_reg_sam_name");
    txt_reg_sam_des = named(new QLineEdit(this), "txt_reg_sam_des");
    txt_reg_sam_des->setMaxLength(1400);
    // Keeps the sample type's id out of sight; confirmSample treats a blank value here as no type
    // chosen.
    txt_reg_sam_id = hiddenBox(this, "txt_reg_sam_id");
    mskSampleID = named(new QLineEdit(this), "mskSampleID");
    widgets::SetUpMaskedBox(mskSampleID, widgets::kSampleIdMask);
    cmdSampleID = named(new QPushButton(QStringLiteral("..."), this), "cmdSampleID");
    cmdSampleID->setFixedWidth(28);
    Label19 = named(new QLabel(QStringLiteral("Lab Iden :"), this), "Label19");
    txt_group_lab_iden = named(new QLineEdit(this), "txt_group_lab_iden");
    txt_group_lab_iden->setMaxLength(30);
    db_first_staff = named(new QComboBox(this), "db_first_staff");
    db_reg_commodity = named(new QComboBox(this), "db_reg_commodity");
    db_country = named(new QComboBox(this), "db_country");
    db_mrl_matrix = named(new QComboBox(this), "db_mrl_matrix");
    for (QComboBox* box : {db_first_staff, db_reg_commodity, db_country, db_mrl_matrix})
        SetUpChoiceCombo(box);
    cmd_add_matrix = named(new QPushButton(QStringLiteral("Add"), this), "cmd_add_matrix");
    cmd_reg_group =
        widgets::pictureButton(this, "cmd_reg_group", QStyle::SP_DialogApplyButton, QStringLiteral("Save  Sample"));
    // Never visible to the user, yet connected to confirmClicked below, so a click() made in code
    // still emits the signal.
    cmd_reg_add = named(new QPushButton(this), "cmd_reg_add");
    cmd_reg_add->hide();
    cmd_sam_new = widgets::pictureButton(this, "cmd_sam_new", QStyle::SP_FileIcon, QStringLiteral("New Sample"));
    cmd_sam_del = widgets::pictureButton(this, "cmd_sam_del", QStyle::SP_TrashIcon, QStringLiteral("Remove Sample"));
    cmd_jbi_gsn = named(new QPushButton(QStringLiteral("GSI"), this), "cmd_jbi_gsn");
    cmd_refresh_mrl = named(new QPushButton(QStringLiteral("REFRESH"), this), "cmd_refresh_mrl");
    cmd_splitcer =
        widgets::pictureButton(this, "cmd_splitcer", QStyle::SP_FileDialogDetailedView, QStringLiteral("Split sample"));
    cmd_jbi_rep = widgets::pictureButton(this, "cmd_jbi_rep", QStyle::SP_FileDialogInfoView,
                                         QStringLiteral("Print Receipt of Sample"));
    cmd_jbi_label =
        widgets::pictureButton(this, "cmd_jbi_label", QStyle::SP_FileLinkIcon, QStringLiteral("Print Label"));
    Command5 = widgets::pictureButton(this, "Command5", QStyle::SP_FileDialogContentsView,
                                      QStringLiteral("Print Physical Check"));
    chk_eSig = named(new QCheckBox(QStringLiteral("e-Signature"), this), "chk_eSig");
    chk_eSig->setChecked(true);
    txt_sam_row = hiddenBox(this, "txt_sam_row");
    txt_reg_row = hiddenBox(this, "txt_reg_row");

    // Four columns make two label and field pairs per row; fields that share a cell with a button
    // are nested in a row layout of their own.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(widgets::kCloseRowSpacing);
    auto label = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };
    grid->addWidget(label("Sample Code :"), 0, 0);
    auto* type = new QHBoxLayout;
    type->addWidget(txt_reg_sam_code);
    type->addWidget(cmd_jbl_sam);
    type->addWidget(label("Sample Des. :"));
    type->addWidget(txt_reg_sam_name, 1);
    grid->addLayout(type, 0, 1);
    grid->addWidget(label("Sample ID :"), 0, 2);
    auto* number = new QHBoxLayout;
    number->addWidget(mskSampleID);
    number->addWidget(cmdSampleID);
    grid->addLayout(number, 0, 3);
    grid->addWidget(label("Customer's Ref."), 1, 0);
    grid->addWidget(txt_reg_sam_des, 1, 1);
    grid->addWidget(Label19, 1, 2);
    grid->addWidget(txt_group_lab_iden, 1, 3);
    grid->addWidget(label("Commodity :"), 2, 0);
    grid->addWidget(db_reg_commodity, 2, 1);
    grid->addWidget(label("First Chemist :"), 2, 2);
    grid->addWidget(db_first_staff, 2, 3);
    grid->addWidget(label("Country :"), 3, 0);
    grid->addWidget(db_country, 3, 1);
    grid->addWidget(label("Matrix :"), 3, 2);
    auto* matrix = new QHBoxLayout;
    matrix->addWidget(db_mrl_matrix, 1);
    matrix->addWidget(cmd_add_matrix);
    grid->addLayout(matrix, 3, 3);

    auto* buttons = new QHBoxLayout;
    // The casts give the braced list one element type; tool buttons and push buttons together
    // would not deduce to one.
    for (QWidget* button : {static_cast<QWidget*>(cmd_sam_new), static_cast<QWidget*>(cmd_reg_group),
                            static_cast<QWidget*>(cmd_sam_del), static_cast<QWidget*>(cmd_jbi_gsn),
                            static_cast<QWidget*>(cmd_refresh_mrl), static_cast<QWidget*>(cmd_splitcer)})
        buttons->addWidget(button);
    // The stretch takes up the spare width, which keeps the sample actions at the left and the
    // print controls at the right.
    buttons->addStretch(1);
    for (QWidget* button : {static_cast<QWidget*>(cmd_jbi_rep), static_cast<QWidget*>(cmd_jbi_label),
                            static_cast<QWidget*>(Command5), static_cast<QWidget*>(chk_eSig)})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(widgets::kCloseRowSpacing);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    auto* enterToTab = new widgets::EnterToTab(this);
    for (QWidget* field : {static_cast<QWidget*>(db_reg_commodity), static_cast<QWidget*>(txt_group_lab_iden)})
        enterToTab->watch(field);
    // These three need more than a move to the next field: eventFilter turns their Enter presses
    // or loss of focus into signals.
    for (QObject* watched : {static_cast<QObject*>(db_first_staff), static_cast<QObject*>(txt_reg_sam_code),
                             static_cast<QObject*>(mskSampleID)})
        watched->installEventFilter(this);

    // Each click is passed on as a signal of the panel, so the rights and the work stay with
    // whoever receives it.
    connect(cmd_jbl_sam, &QToolButton::clicked, this, &SampleEntryPanel::typePickClicked);
    connect(cmd_sam_new, &QToolButton::clicked, this, &SampleEntryPanel::newSampleClicked);
    connect(cmd_sam_del, &QToolButton::clicked, this, &SampleEntryPanel::deleteSampleClicked);
    connect(cmd_refresh_mrl, &QPushButton::clicked, this, &SampleEntryPanel::refreshMrlClicked);
    connect(cmd_add_matrix, &QPushButton::clicked, this, &SampleEntryPanel::matrixAddClicked);
    connect(cmd_reg_group, &QToolButton::clicked, this, &SampleEntryPanel::itemsClicked);
    connect(cmd_reg_add, &QPushButton::clicked, this, &SampleEntryPanel::confirmClicked);
    connect(cmdSampleID, &QPushButton::clicked, this, &SampleEntryPanel::sampleIdPickClicked);
    connect(cmd_jbi_gsn, &QPushButton::clicked, this, &SampleEntryPanel::gsiClicked);
    connect(cmd_splitcer, &QToolButton::clicked, this, &SampleEntryPanel::splitClicked);
    connect(cmd_jbi_label, &QToolButton::clicked, this, &SampleEntryPanel::labelPrintClicked);
    connect(cmd_jbi_rep, &QToolButton::clicked, this, &SampleEntryPanel::receiptPrintClicked);
    connect(Command5, &QToolButton::clicked, this, &SampleEntryPanel::physicalCheckPrintClicked);
}

// Fills the lists that do not depend on a sample. The first-chemist box is left out because
// clearSample and showSample fill it.
void SampleEntryPanel::setUp()
{
    FillChoices(db_reg_commodity, Commodities(m_db));
    FillChoices(db_country, names(CurrencyCountries(m_db)));
    FillChoices(db_mrl_matrix, names(MrlMatrixNames(m_db)));
}

void SampleEntryPanel::showKind(const QString& regisFlag)
{
    // Hiding the box does not empty it, so fields() still returns its text for a job of the hidden
    // kind.
    const bool labIden = regisFlag != common::regisFlag::Jbl;
    Label19->setVisible(labIden);
    txt_group_lab_iden->setVisible(labIden);
}

// Goes further than clearSample: it also turns the GSI button off and empties the two hidden row
// boxes, the country and the matrix.
void SampleEntryPanel::clear()
{
    clearSample();
    cmd_jbi_gsn->setEnabled(false);
    for (QLineEdit* field : {txt_sam_row, txt_reg_row})
        field->clear();
    for (QComboBox* box : {db_country, db_mrl_matrix})
        ShowComboText(box, QString());
}

void SampleEntryPanel::clearSample()
{
    // These actions need a sample from the list, so they stay off until showSample turns them on
    // again. The New Sample and items buttons are left as they are.
    for (QWidget* button : {static_cast<QWidget*>(cmd_sam_del), static_cast<QWidget*>(cmd_refresh_mrl),
                            static_cast<QWidget*>(cmd_jbi_label), static_cast<QWidget*>(cmd_jbi_rep),
                            static_cast<QWidget*>(cmd_splitcer), static_cast<QWidget*>(Command5)})
        button->setEnabled(false);
    for (QLineEdit* field : {txt_reg_sam_id, txt_reg_sam_code, txt_reg_sam_name, txt_reg_sam_des, txt_group_lab_iden})
        field->clear();
    ShowComboText(db_reg_commodity, QString());
    widgets::ClearMaskedBox(mskSampleID, widgets::kSampleIdMask);
    // A single blank choice replaces the list, so the chemists offered for the previous sample
    // cannot be picked for the next one.
    FillChoices(db_first_staff, QList<ListChoice>{{std::nullopt, QString()}});
}

// Takes a snapshot of the boxes without checking them. An id is empty when the box has no choice
// with an id behind it, which is how confirmSample notices a missing commodity.
SampleEntryFields SampleEntryPanel::fields() const
{
    return {.typeId = txt_reg_sam_id->text(),
            .code = txt_reg_sam_code->text(),
            .description = txt_reg_sam_name->text(),
            .reference = txt_reg_sam_des->text(),
            .labIden = txt_group_lab_iden->text(),
            .commodityId = ChosenId(db_reg_commodity),
            .commodity = db_reg_commodity->currentText(),
            .firstChemistId = ChosenId(db_first_staff),
            .firstChemist = db_first_staff->currentText(),
            .country = db_country->currentText(),
            .matrixName = db_mrl_matrix->currentText(),
            .sampleNo = typedSampleNo()};
}

std::optional<QString> SampleEntryPanel::typedSampleNo() const
{
    // An untouched mask still contains its fixed characters, so emptiness is asked of the mask
    // helper and not of the text. The empty result lets confirmSample skip the booking check.
    if (widgets::IsMaskedEmpty(mskSampleID))
        return std::nullopt;
    return widgets::MaskedText(mskSampleID).trimmed();
}

bool SampleEntryPanel::withESignature() const
{
    return chk_eSig->isChecked();
}

void SampleEntryPanel::startNewSample()
{
    // showSample disables these four for a stored sample ID, so a new sample has to open them
    // again.
    for (QWidget* control : {static_cast<QWidget*>(mskSampleID), static_cast<QWidget*>(cmdSampleID),
                             static_cast<QWidget*>(db_country), static_cast<QWidget*>(db_mrl_matrix)})
        control->setEnabled(true);
    // clearSample leaves country and matrix alone, so they are emptied here.
    ShowComboText(db_country, QString());
    ShowComboText(db_mrl_matrix, QString());
    clearSample();
}

void SampleEntryPanel::reloadCommodities()
{
    FillChoices(db_reg_commodity, Commodities(m_db));
}

// Shared by the picker and the typed code. Customer reference, Lab Iden and first chemist keep
// their content, so text typed before the type was chosen survives.
void SampleEntryPanel::showSampleType(const SampleTypeByCode& type)
{
    txt_reg_sam_id->setText(QString::number(type.id));
    txt_reg_sam_code->setText(type.code);
    txt_reg_sam_name->setText(type.name);
    ShowComboText(db_reg_commodity, type.commodity);
    // The entry now stands for a new sample, and the ID of a sample shown earlier must not go
    // along with it.
    widgets::ClearMaskedBox(mskSampleID, widgets::kSampleIdMask);
}

void SampleEntryPanel::showPickedSampleType(const SampleTypeByCode& type)
{
    // Moving the focus first lets eventFilter handle leaving the sample ID or first-chemist box
    // while the old values are still in place.
    db_reg_commodity->setFocus();
    showSampleType(type);
    txt_sam_row->clear();
    // Enabled whatever the role, so the caller applies the rights afterwards, as pickSampleType
    // does.
    cmd_reg_group->setEnabled(true);
}

// The typed code stays, selected, so the next keystroke replaces it. Clearing the hidden id
// matters most: with it blank, confirmSample writes nothing to the job.
void SampleEntryPanel::refuseSampleCode()
{
    txt_reg_sam_id->clear();
    txt_reg_sam_name->clear();
    selectSampleCode();
    ShowComboText(db_reg_commodity, QString());
}

// Fills the entry from a listed sample and sets the buttons by what the database holds of it.
// sampleNo is passed apart from the sample because showSelectedSample has already trimmed it and
// turned the placeholder into an empty text.
void SampleEntryPanel::showSample(const SampleRecord& sample, const QString& sampleNo, const StoredSampleNoFacts& facts,
                                  const QList<ListChoice>& chemists, const QString& firstChemist)
{
    txt_reg_sam_id->setText(QString::number(sample.SampleId));
    showSampleId(sampleNo);
    // Once the sample ID is stored, the ID and the matrix choice are locked; otherwise all four
    // controls are open.
    for (QWidget* control : {static_cast<QWidget*>(mskSampleID), static_cast<QWidget*>(cmdSampleID),
                             static_cast<QWidget*>(db_country), static_cast<QWidget*>(db_mrl_matrix)})
        control->setEnabled(!facts.stored);
    txt_reg_sam_code->setText(sample.SampleCode);
    txt_reg_sam_name->setText(sample.SampleDescription);
    txt_reg_sam_des->setText(sample.CustomerReference);
    ShowComboText(db_reg_commodity, sample.CommodityName);
    txt_group_lab_iden->setText(sample.LabIden);
    // The choices must be in the box before the first chemist is shown at the end, because
    // refilling the list afterwards could lose the shown name.
    FillChoices(db_first_staff, chemists);
    ShowComboText(db_country, facts.country);
    ShowComboText(db_mrl_matrix, facts.matrixName);
    // A refresh takes its values from the sample's matrix, so it is offered only when one was
    // found.
    cmd_refresh_mrl->setEnabled(facts.matrixFound);
    // Depends on the ID alone: a sample listed as N/A arrives with an empty sampleNo and gets no
    // delete button.
    cmd_sam_del->setEnabled(!sampleNo.isEmpty());
    for (QWidget* button : {static_cast<QWidget*>(cmd_jbi_label), static_cast<QWidget*>(cmd_jbi_rep),
                            static_cast<QWidget*>(Command5), static_cast<QWidget*>(cmd_splitcer)})
        button->setEnabled(true);
    ShowComboText(db_first_staff, firstChemist);
}

void SampleEntryPanel::showSampleId(const QString& sampleNo)
{
    // The mask is reset first so that nothing of the previous ID remains; with an empty sampleNo
    // the box simply stays blank.
    widgets::ClearMaskedBox(mskSampleID, widgets::kSampleIdMask);
    mskSampleID->setText(sampleNo);
}

// Opens only the ID box and its picker. Unlike startNewSample it keeps the typed values and leaves
// country and matrix as they are.
void SampleEntryPanel::openSampleId()
{
    mskSampleID->setEnabled(true);
    cmdSampleID->setEnabled(true);
}

void SampleEntryPanel::clearFirstChemist()
{
    // Only the shown text goes; the choices stay in the list, so another chemist can be picked at
    // once.
    ShowComboText(db_first_staff, QString());
}

void SampleEntryPanel::focusSampleCode()
{
    txt_reg_sam_code->setFocus();
}

void SampleEntryPanel::selectSampleCode()
{
    txt_reg_sam_code->setFocus();
    txt_reg_sam_code->selectAll();
}

void SampleEntryPanel::focusCommodity()
{
    db_reg_commodity->setFocus();
}

void SampleEntryPanel::focusSampleId()
{
    mskSampleID->setFocus();
}

void SampleEntryPanel::enableGsi(bool enabled)
{
    cmd_jbi_gsn->setEnabled(enabled);
}

// Pairs buttons with the rights they need. Since clearSample, showSample and showPickedSampleType
// set the enabled state with no knowledge of rights, this has to be applied again after them.
void SampleEntryPanel::disableDenied(const ActionDenied& denied)
{
    using A = RegistrationAction;
    DisableDenied({{cmd_jbi_gsn, A::GenerateSampleIds},
                   {cmd_reg_group, A::ConfirmSample},
                   {cmd_sam_new, A::NewSample},
                   {cmd_sam_del, A::DeleteSample},
                   {cmd_refresh_mrl, A::RefreshMrl},
                   {cmd_splitcer, A::SplitCertificate},
                   {cmdSampleID, A::PickSampleId}},
                  denied);
}

// Handles the watched boxes before they see the event themselves. The branches exclude each other,
// so one event emits at most one signal.
bool SampleEntryPanel::eventFilter(QObject* watched, QEvent* event)
{
    const bool enter = widgets::isEnterPress(event);
    if (watched == db_first_staff && event->type() == QEvent::FocusOut && !db_first_staff->currentText().isEmpty()) {
        // Text without an id behind it names no chemist that could be stored, so nothing is
        // emitted for it.
        if (const std::optional<qint64> staff = ChosenId(db_first_staff))
            emit firstChemistChosen(*staff, db_first_staff->currentText());
    } else if (watched == txt_reg_sam_code && enter) {
        emit sampleCodeEntered();
        // Swallows the key, so the line edit does not process Enter as well after the lookup has
        // been asked for.
        return true;
    } else if (watched == mskSampleID && enter) {
        // The key is not swallowed here and still reaches the box. Pressing Enter and then leaving
        // the box emits the signal twice, so its receiver has to cope with the same ID again.
        emit sampleIdEntered();
    } else if (watched == mskSampleID && event->type() == QEvent::FocusOut) {
        // A message box or menu that takes the focus for a moment is not leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            emit sampleIdEntered();
    }
    // Focus events in particular have to go on to the widgets, which need them for their own
    // cursor and selection handling.
    return false;
}

} // namespace pelmora::registration::ui
