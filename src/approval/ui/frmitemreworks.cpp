/*
 * Runs the approval detail window: it turns the filter boxes into a DetailSearch, lists the lines
 * found and sets the action buttons for the status that was searched. Data flows from readFilters
 * through ReadDetailLines into the model, which the list shows through the sorter. The status and
 * button states of the last completed search are kept in members, so later edits to the filters do
 * not change what the buttons allow. Other windows get their input through the shared hand-off
 * fields, which must be filled before the window is shown. Ticks and the highlighted line are
 * separate: the limits, the PDF and the remark go by the highlight.
 */
#include "approval/ui/frmitemreworks.h"

#include "approval/DetailLookups.h"
#include "approval/ui/CautionReportPrint.h"
#include "approval/ui/DetailActions.h"
#include "approval/ui/DetailLinesModel.h"
#include "approval/ui/ResultListColumns.h"
#include "approval/ui/TabParts.h"
#include "common/AppState.h"
#include "common/ServerDates.h"
#include "db/Database.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistry.h"
#include "widgets/BusyCursor.h"
#include "widgets/EnterAction.h"
#include "widgets/FieldCheck.h"
#include "widgets/FormParts.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/ProgramFont.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "widgets/ScreenRefresh.h"
#include "widgets/ShipmentTypes.h"
#include "widgets/WindowClosing.h"
#include "workflow/StatusVocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::approval::ui {

namespace {

using widgets::named;

// One constant serves the status list, the load preset and the Clear button, so the three texts
// cannot drift apart.
const QString kApprovedResult = QStringLiteral("Approved Result");

bool isAsstGm(const common::AppState& state)
{
    return state.CurrentRoleCode == common::Role::AssistantGeneralManager;
}

QComboBox* filterCombo(QWidget* parent, const char* name, bool editable)
{
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(editable);
    // With the default policy, pressing Enter in an editable combo adds the typed text to its
    // list. Here typed text stays a filter value and the list keeps only what was loaded.
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(12);
    return box;
}

// A list whose first entry is empty, that entry chosen.
void fillWithEmptyFirst(QComboBox* box, const QStringList& texts)
{
    // Clearing and refilling changes the current entry several times; the blocker keeps those
    // steps from reaching connected slots.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(QString());
    box->addItems(texts);
    box->setCurrentIndex(0);
}

void tellWarnnig(const QString& text)
{
    widgets::tell({QStringLiteral("warnnig"), text, widgets::MessageKind::Warning});
}

} // namespace

// The order matters: the model needs lst_task from buildLayout, and Form_Load comes last because
// it ends in a search that uses the list, the buttons and the links between the boxes.
frmitemreworks::frmitemreworks(shell::WindowContext& context)
    : m_state(context.state), m_windows(context.windows), m_model(new DetailLinesModel(this))
{
    setWindowTitle(QStringLiteral("Approval"));
    setWindowFlags(Qt::Window | widgets::kTitleWithCloseBox);
    buildLayout();
    m_model->showIn(lst_task, m_sorter);
    connectEvents();
    Form_Load();
}

void frmitemreworks::buildLayout()
{
    auto* title = new QLabel(QStringLiteral("APPROVAL"), this);
    title->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold"));
    Label8 = named(new QLabel(this), "Label8");
    Label8->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto* header = new QHBoxLayout;
    header->addWidget(title);
    header->addStretch();
    header->addWidget(Label8);

    dbBatchNo = filterCombo(this, "dbBatchNo", true);
    db_sampleID = filterCombo(this, "db_sampleID", true);
    Command1 = named(new QPushButton(QStringLiteral("..."), this), "Command1");
    Command1->setMaximumWidth(28);
    DbAnalyst = filterCombo(this, "DbAnalyst", false);
    cbo_task_status = filterCombo(this, "cbo_task_status", true);
    cmd_print_report2 = named(new QPushButton(QStringLiteral("Search"), this), "cmd_print_report2");
    cmd_print_report2->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("Clear"), this), "Command2");
    Command2->setToolTip(QStringLiteral("Put the filters back"));
    msk_pr_FRec = named(new QLineEdit(this), "msk_pr_FRec");
    msk_pr_TRec = named(new QLineEdit(this), "msk_pr_TRec");
    cbojobtype = filterCombo(this, "cbojobtype", true);
    Option4 = named(new QRadioButton(QStringLiteral("JBL"), this), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("JBI"), this), "Option5");
    Option4->setChecked(true);
    // Adding the two options to this group's layout also makes the group their parent. Radio
    // buttons exclude each other among siblings, so without the group they would compete with the
    // Item, Sample and Job options created later.
    auto* kindGroup = new QGroupBox(this);
    auto* kindLayout = new QHBoxLayout(kindGroup);
    kindLayout->setContentsMargins(4, 0, 4, 0);
    kindLayout->addWidget(Option4);
    kindLayout->addWidget(Option5);

    auto* sectionGroup = new QGroupBox(this);
    optOwnSection = named(new QRadioButton(QStringLiteral("Own Section"), sectionGroup), "optOwnSection");
    OptBkSection = named(new QRadioButton(QStringLiteral("Backup Section"), sectionGroup), "OptBkSection");
    optOwnSection->setChecked(true);
    auto* sectionLayout = new QHBoxLayout(sectionGroup);
    sectionLayout->setContentsMargins(4, 0, 4, 0);
    sectionLayout->addWidget(optOwnSection);
    sectionLayout->addWidget(OptBkSection);
    dbSection = filterCombo(this, "dbSection", true);

    chk_either = named(new QCheckBox(QStringLiteral("Either"), this), "chk_either");
    chk_caution = named(new QCheckBox(QStringLiteral("Caut."), this), "chk_caution");
    chk_first_detection = named(new QCheckBox(QStringLiteral("1st Detect"), this), "chk_first_detection");
    chk_unit_notice = named(new QCheckBox(QStringLiteral("Unit err."), this), "chk_unit_notice");

    auto* grid = new QGridLayout;
    const auto label = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };
    grid->addWidget(label("Batch No."), 0, 0);
    grid->addWidget(dbBatchNo, 0, 1);
    grid->addWidget(label("Sample ID"), 0, 2);
    auto* sample = new QHBoxLayout;
    sample->addWidget(db_sampleID, 1);
    sample->addWidget(Command1);
    grid->addLayout(sample, 0, 3);
    grid->addWidget(label("Analyst"), 0, 4);
    grid->addWidget(DbAnalyst, 0, 5);
    grid->addWidget(label("Status"), 0, 6);
    grid->addWidget(cbo_task_status, 0, 7);
    grid->addWidget(cmd_print_report2, 0, 8);
    grid->addWidget(Command2, 0, 9);
    grid->addWidget(label("Period"), 1, 0);
    grid->addWidget(msk_pr_FRec, 1, 1);
    grid->addWidget(label("To"), 1, 2);
    grid->addWidget(msk_pr_TRec, 1, 3);
    grid->addWidget(label("Job Type "), 1, 4);
    grid->addWidget(cbojobtype, 1, 5);
    grid->addWidget(kindGroup, 1, 6, 1, 2);
    grid->addWidget(sectionGroup, 2, 0, 1, 2);
    grid->addWidget(label("Section Manager"), 2, 2);
    grid->addWidget(dbSection, 2, 3);
    auto* marks = new QHBoxLayout;
    for (QCheckBox* box : {chk_either, chk_caution, chk_first_detection, chk_unit_notice})
        marks->addWidget(box);
    grid->addLayout(marks, 2, 4, 1, 4);
    // Column 10 holds nothing; it takes the spare width so the filters stay together on the left
    // when the window grows.
    grid->setColumnStretch(10, 1);

    lst_task = named(new QTreeView(this), "lst_task");
    lst_task->setFont(widgets::formFont());
    // Only one line can be highlighted, while many can be ticked. showSelectedLimits and
    // selectedLine depend on the highlight alone.
    lst_task->setSelectionMode(QAbstractItemView::SingleSelection);

    txtmdl = named(new QLineEdit(this), "txtmdl");
    txtloq = named(new QLineEdit(this), "txtloq");
    txtuvalue = named(new QLineEdit(this), "txtuvalue");
    Check1 = named(new QCheckBox(QStringLiteral("Check All"), this), "Check1");
    Label3 = named(new QLabel(this), "Label3");
    Label3->setMinimumWidth(50);
    Option1 = named(new QRadioButton(QStringLiteral("Item"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Sample "), this), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Job"), this), "Option3");
    Option1->setChecked(true);
    // A parent of their own again, so that choosing Item, Sample or Job leaves JBL and JBI as they
    // are.
    auto* spreadGroup = new QGroupBox(this);
    auto* spreadLayout = new QHBoxLayout(spreadGroup);
    spreadLayout->setContentsMargins(4, 0, 4, 0);
    for (QRadioButton* option : {Option1, Option2, Option3})
        spreadLayout->addWidget(option);
    Command3 = named(new QPushButton(QStringLiteral("Ramark"), this), "Command3");
    cmd_lab_cancel = ActionButton(this, "cmd_lab_cancel", "Cancel", "Cancel the checked lines");
    cmd_lab_rework = ActionButton(this, "cmd_lab_rework", "Rework", "Rework the checked lines");
    cmd_view_pdf = ActionButton(this, "cmd_view_pdf", "View PDF", "View PDF File");
    cmd_lab_mrl = ActionButton(this, "cmd_lab_mrl", "MRL", "Print the MRL caution report");
    cmd_lab_approve = ActionButton(this, "cmd_lab_approve", "Approve", "Approve the checked lines");
    lbl_SE_Remark = widgets::redLabel(this, "lbl_SE_Remark",
                                      QStringLiteral("* 'Sample Entered' status cannot approve from this page"));

    auto* limits = new QHBoxLayout;
    // Captures by reference, which is fine because the helper is used only inside this method
    // while the limits layout pointer is in scope.
    const auto addLimit = [&](const char* caption, QLineEdit* box) {
        box->setReadOnly(true);
        box->setMaximumWidth(80);
        limits->addWidget(new QLabel(QString::fromLatin1(caption), this));
        limits->addWidget(box);
    };
    addLimit("LOD:", txtmdl);
    addLimit("LOQ:", txtloq);
    addLimit("U Value:", txtuvalue);
    limits->addStretch();
    limits->addWidget(lbl_SE_Remark);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Check1);
    bottom->addWidget(new QLabel(QStringLiteral("Total Items"), this));
    bottom->addWidget(Label3);
    bottom->addWidget(spreadGroup);
    bottom->addWidget(Command3);
    bottom->addStretch();
    for (QPushButton* action : {cmd_lab_cancel, cmd_lab_rework, cmd_view_pdf, cmd_lab_mrl, cmd_lab_approve})
        bottom->addWidget(action);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(grid);
    layout->addWidget(lst_task, 1);
    layout->addLayout(limits);
    layout->addLayout(bottom);
    resize(1040, 600);
}

void frmitemreworks::connectEvents()
{
    auto* enterSearches = new widgets::EnterAction([this] { cmd_print_report2_Click(); }, this);
    for (QWidget* field : std::initializer_list<QWidget*>{cbo_task_status, db_sampleID, DbAnalyst, dbBatchNo, dbSection,
                                                          msk_pr_FRec, msk_pr_TRec})
        enterSearches->watch(field);
    connect(cmd_print_report2, &QPushButton::clicked, this, &frmitemreworks::cmd_print_report2_Click);
    // The clicked signal is used, not toggled, so the job types are refilled when an option is
    // clicked and not a second time for the option that loses its mark.
    connect(Option4, &QRadioButton::clicked, this, [this] { widgets::FillShipmentTypes(cbojobtype, 0); });
    connect(Option5, &QRadioButton::clicked, this, [this] { widgets::FillShipmentTypes(cbojobtype, 1); });
    // Linked before Form_Load ticks Either, so that tick already clears and disables the other
    // three mark boxes.
    LinkEitherBox(chk_either, chk_caution, chk_first_detection, chk_unit_notice);
    connect(Check1, &QCheckBox::toggled, m_model, &DetailLinesModel::setAllChecked);
    connect(lst_task, &QTreeView::clicked, this, &frmitemreworks::showSelectedLimits);
    connect(m_model, &DetailLinesModel::lineChecked, this, &frmitemreworks::spreadTick);
    // The list is watched for arrow keys and the sample box for focus; both cases are handled in
    // eventFilter.
    lst_task->installEventFilter(this);
    db_sampleID->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &frmitemreworks::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmitemreworks::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmitemreworks::Command3_Click);
    connect(cmd_view_pdf, &QPushButton::clicked, this, &frmitemreworks::cmd_view_pdf_Click);
    connect(cmd_lab_mrl, &QPushButton::clicked, this, &frmitemreworks::cmd_lab_mrl_Click);
    new DetailActions(*this, m_state);
}

// Fills the lists, presets the filters by role, then searches. The presets must come before the
// search because readFilters reads the boxes themselves. One server time serves both the received
// period and the fiscal year prefix, so the two cannot disagree around midnight.
void frmitemreworks::Form_Load()
{
    db::Database& db = m_state.db();
    const QDateTime now = db.serverNow();
    const common::Role role = m_state.CurrentRoleCode;

    cbo_task_status->addItems({QString(), QStringLiteral("Sample Entered"), QStringLiteral("Processing"),
                               QStringLiteral("Result Entered"), kApprovedResult, QStringLiteral("Approved"),
                               QStringLiteral("Final Approved"), QStringLiteral("Finished"),
                               QStringLiteral("Reworked Result"), QStringLiteral("Reworked By Manager"),
                               QStringLiteral("Canceled Assignment"), QStringLiteral("Canceled")});
    PresetReceivedPeriod(msk_pr_FRec, msk_pr_TRec, now);
    chk_either->setChecked(true);
    fillWithEmptyFirst(db_sampleID,
                       DetailSampleIds(db, role == common::Role::LabManager || role == common::Role::SystemSupport));
    fillWithEmptyFirst(DbAnalyst, DetailAnalystNames(db));
    {
        const QSignalBlocker quiet(dbSection);
        // The empty entry sits at index 0 with id -1. Real managers therefore start at index 1,
        // which readFilters relies on when it refuses an entry of 0 or below.
        dbSection->addItem(QString(), qint64(-1));
        for (const StaffChoice& manager : ActiveSectionManagers(db))
            dbSection->addItem(manager.name, manager.id);
        dbSection->setCurrentIndex(0);
    }
    widgets::FillShipmentTypes(cbojobtype, 0);

    // setEditText changes the text but not the current index. The filters are read with
    // currentText, which returns the edit text of an editable combo, so the preset takes effect
    // all the same.
    if (role == common::Role::LabManager) {
        Label8->setText(QStringLiteral("Lab Manager"));
        cbo_task_status->setEditText(kApprovedResult);
    } else if (isAsstGm(m_state)) {
        Label8->setText(QStringLiteral("Assistant General Manager"));
        cbo_task_status->setEditText(QStringLiteral("Approved"));
        cbojobtype->setEditText(QStringLiteral("MA/SBS"));
    } else {
        Label8->setText(QStringLiteral("Support Support Division"));
        cbo_task_status->setEditText(kApprovedResult);
    }
    // Added after fillWithEmptyFirst, which clears the list. It becomes the last entry, and the
    // empty first entry stays chosen, so the first search is not narrowed by sample.
    db_sampleID->addItem(common::FiscalYearCode(now) + QLatin1Char('-'));

    cmd_print_report2_Click();
    // Filled after the first search, so that search runs with an empty batch filter; the empty
    // first entry keeps later ones unfiltered until a batch is chosen.
    fillWithEmptyFirst(dbBatchNo, OpenBatchNumbers(db));
    m_sorter.Sort(DetailLinesModel::BatchNoColumn);
}

// Reads the boxes as they stand at the moment of the call. Both dates are checked before the
// result is asked for, and a refused date stops the reading before the section manager is looked
// at.
std::optional<DetailSearch> frmitemreworks::readFilters()
{
    widgets::FieldCheck check;
    DetailSearch search;
    search.receivedFrom = check.dateOrEmpty(msk_pr_FRec, QStringLiteral("Date"));
    search.receivedTo = check.dateOrEmpty(msk_pr_TRec, QStringLiteral("Date"));
    if (!check.passed())
        return std::nullopt;
    const QString sectionText = dbSection->currentText();
    if (!sectionText.isEmpty()) {
        // The box is editable, so its text may match no entry. findText then gives -1 and the
        // search is refused, where ignoring the text would list lines of every manager. For a
        // match at index 2 the id stored with entry 2 is used. If two managers share a name, the
        // first match is taken.
        const int entry = dbSection->findText(sectionText, Qt::MatchExactly);
        if (entry <= 0) {
            widgets::WarnPleaseSelect(QStringLiteral("Section Manager"));
            dbSection->setFocus();
            return std::nullopt;
        }
        search.sectionManagerId = dbSection->itemData(entry).toLongLong();
    }
    // An empty status leaves statusCode unset, which the search method later stores as an empty
    // searched status.
    if (const QString status = cbo_task_status->currentText(); !status.isEmpty())
        search.statusCode = workflow::StatusTextToCode(status);
    search.sampleNo = db_sampleID->currentText();
    search.batchNo = dbBatchNo->currentText();
    search.analyst = DbAnalyst->currentText();
    search.section = OptBkSection->isChecked() ? SectionChoice::Backup : SectionChoice::Own;
    // "ALL" is a choice of the list, not a job type, so it leaves the field as it was constructed.
    // Other text is passed on as typed.
    if (const QString jobType = cbojobtype->currentText(); jobType != QLatin1String("ALL"))
        search.jobType = jobType;
    search.regisFlag = Option4->isChecked() ? QStringLiteral("L") : QStringLiteral("I");
    search.unitErrorsOnly = chk_unit_notice->isChecked();
    search.marks = {.either = chk_either->isChecked(),
                    .caution = chk_caution->isChecked(),
                    .firstDetection = chk_first_detection->isChecked()};
    return search;
}

// Runs the search and shows its result. The steps that change the window come after the read has
// succeeded, so refused filters or a failed read leave the old lines, count and button states
// standing together.
void frmitemreworks::cmd_print_report2_Click()
{
    cmd_print_report2->setEnabled(false);
    // The guard enables the button again on each way out, including the early returns for refused
    // filters and a failed read.
    const auto enableAgain = qScopeGuard([this] { cmd_print_report2->setEnabled(true); });
    const std::optional<DetailSearch> search = readFilters();
    if (!search)
        return;
    DetailLines found;
    const bool read = widgets::RunAction(QStringLiteral("Error"), [&] {
        const widgets::BusyCursor busy;
        found = ReadDetailLines(m_state.db(), *search);
    });
    if (!read)
        return;
    // Only the lines are moved out; the row count in found is still valid for the lines below.
    m_model->setLines(std::move(found.lines));
    Label3->setText(QString::number(found.returnedRows) + QLatin1Char(' '));
    // An empty result is reported unless the approval screen has just opened this window, where
    // the message would appear without the user having searched.
    if (found.returnedRows == 0 && !m_state.handOff.OpenedFromApproval)
        widgets::TellNotFound({QStringLiteral("information"), QStringLiteral("Search  not found     "),
                               widgets::MessageKind::Information});
    // The flag covers one completed search. With no rows found, the first search after Detail is
    // quiet and the next one shows the message.
    m_state.handOff.OpenedFromApproval = false;
    // Kept from the search and not read from the box later. If the user searches "Approved Result"
    // and then types "Approved" without searching, the buttons still follow the status of the
    // lines listed.
    m_searchedStatus = search->statusCode.value_or(QString());
    m_buttons = ApplyDetailButtonStates(m_searchedStatus, ApprovalActorOf(m_state));
    showButtonStates();
}

// Copies the stored states to the widgets and decides nothing itself; m_buttons has to be set
// first, as the search does.
void frmitemreworks::showButtonStates()
{
    cmd_lab_approve->setEnabled(m_buttons.approve);
    cmd_lab_cancel->setEnabled(m_buttons.cancel);
    cmd_lab_rework->setEnabled(m_buttons.rework);
    cmd_lab_mrl->setEnabled(m_buttons.mrlPrint);
    lbl_SE_Remark->setVisible(m_buttons.sampleEnteredNote);
}

// Reached by a mouse click on the list and by the arrow keys. With no current line it returns
// early, and the boxes keep what they last showed.
void frmitemreworks::showSelectedLimits()
{
    const DetailLine* row = m_model->lineAt(lst_task->currentIndex());
    if (!row)
        return;
    const ApprovalLine& line = row->line;
    const QString tip = QStringLiteral("Original :");
    ShowLimitValue(txtmdl, LimitText(line.mdl), LimitText(line.mdlDefault), tip);
    ShowLimitValue(txtloq, LimitText(line.loq), LimitText(line.loqDefault), tip);
    ShowLimitValue(txtuvalue, LimitText(line.uValue), LimitText(line.uValueDefault), tip);
}

// Carries one tick or untick to related lines. With Item chosen nothing more happens; with Sample,
// unticking one line unticks the lines with the same sample number; with Job, the same goes by job
// number. The job number is trimmed before it is compared with the batch column.
void frmitemreworks::spreadTick(int row, bool checked)
{
    if (Option2->isChecked())
        m_model->setCheckedWhere(DetailLinesModel::SampleIdColumn, m_model->line(row).line.sampleNo, checked);
    else if (Option3->isChecked())
        m_model->setCheckedWhere(DetailLinesModel::BatchNoColumn, m_model->line(row).line.jobNo.trimmed(), checked);
}

// The count is tested first because an empty list has no first row to fall back on. The pointer
// refers to a line held by the model, so use it before a new search replaces the lines.
const DetailLine* frmitemreworks::selectedLine() const
{
    if (m_model->lineCount() == 0)
        return nullptr;
    const DetailLine* line = m_model->lineAt(lst_task->currentIndex());
    // Row 0 is taken from the view's own model, so the fallback is the first line in the order the
    // list shows.
    return line ? line : m_model->lineAt(lst_task->model()->index(0, 0));
}

// Replaces whatever the box holds with the fiscal year prefix and puts the cursor behind it, ready
// for the rest of the number. If the code cannot be read, the prefix stays empty and so does the
// box.
void frmitemreworks::db_sampleID_GotFocus()
{
    QString prefix;
    widgets::RunAction(QStringLiteral("Error"),
                       [&] { prefix = common::FiscalYearCode(m_state.db()) + QLatin1Char('-'); });
    db_sampleID->setEditText(prefix);
    db_sampleID->lineEdit()->setCursorPosition(int(prefix.size()));
}

// The permission comes from the last search, but the report's filters are read from the boxes now,
// so edits made since that search do reach the report.
void frmitemreworks::cmd_lab_mrl_Click()
{
    if (!m_buttons.mrlPrint)
        return;
    ShowCautionReport(m_state, {.statusWord = cbo_task_status->currentText(),
                                .receivedFrom = widgets::MaskedText(msk_pr_FRec),
                                .receivedTo = widgets::MaskedText(msk_pr_TRec),
                                .batch = dbBatchNo->currentText(),
                                .sample = db_sampleID->currentText(),
                                .either = false,
                                .caution = chk_caution->isChecked(),
                                .firstDetection = chk_first_detection->isChecked(),
                                .unitError = chk_unit_notice->isChecked()});
}

void frmitemreworks::cmd_view_pdf_Click()
{
    common::WindowHandOff& handOff = m_state.handOff;
    // Cleared before a line is looked for, so that leaving with the warning does not keep the
    // batch, sample or method of an earlier call.
    handOff.PdfSearchBatchNo.clear();
    handOff.SelectedSampleNo.clear();
    handOff.PdfSearchMethod.clear();
    const DetailLine* row = selectedLine();
    if (!row) {
        widgets::ShowWarning(QStringLiteral("Please select items  "));
        return;
    }
    // Skips three characters and takes at most twelve: "JBL250123" gives "250123". Trimming comes
    // first, since a leading blank would shift the cut by one.
    handOff.PdfSearchBatchNo = row->line.jobNo.trimmed().mid(3, 12); // the batch number without "JB" and the kind
    handOff.SelectedSampleNo = row->line.sampleNo;
    handOff.PdfSearchMethod = IdText(row->line.methodId);
    handOff.PdfSearchAnalyst = row->line.analyst;
    m_windows.showModal(shell::forms::frmViewPDF);
}

// Opens the sample detail for the sample in the box. The hand-off fields are written only once the
// job is found, so an empty box, a failed read or an unknown sample leaves them untouched.
void frmitemreworks::Command1_Click()
{
    const QString sampleNo = db_sampleID->currentText();
    if (sampleNo.isEmpty()) {
        tellWarnnig(QStringLiteral(" Please select Sample ID "));
        return;
    }
    // Two outcomes are kept apart: RunAction returning false means the lookup failed, while an
    // empty job after a successful lookup means the sample is unknown and gets its own message.
    std::optional<SampleJob> job;
    if (!widgets::RunAction(QStringLiteral("Error"), [&] { job = JobOfSample(m_state.db(), sampleNo); }))
        return;
    if (!job) {
        tellWarnnig(QStringLiteral(" Sampel ID not found  "));
        return;
    }
    m_state.handOff.SelectedSampleNo = sampleNo;
    m_state.handOff.SelectedSampleRegisId = job->jobId;
    m_state.handOff.SelectedJobNo = job->jobNo;
    m_windows.show(shell::forms::frmShowSampleDetail);
}

// Resets the status by role and empties the batch, sample, analyst and section manager filters.
// The period, job type and mark boxes stay as they are, and the list does not change until the
// next search.
void frmitemreworks::Command2_Click()
{
    cbo_task_status->setEditText(isAsstGm(m_state) ? QStringLiteral("Approved") : kApprovedResult);
    for (QComboBox* box : {dbBatchNo, db_sampleID, DbAnalyst})
        box->setCurrentIndex(0);
    // Clearing the text is enough although the current index may stay on a manager, because
    // readFilters starts from the text and skips the lookup when it is empty.
    dbSection->setEditText(QString());
}

void frmitemreworks::Command3_Click()
{
    const DetailLine* row = selectedLine();
    if (!row)
        return;
    // The hand-off fields tell the remark window which line it works on, so they are set before it
    // opens. An id alone is not passed: the group flag goes with it.
    m_state.handOff.DialogAccepted = false;
    m_state.handOff.SelectedLineIsGroup = row->line.isGroupLine;
    m_state.handOff.SelectedLineId = row->line.lineId;
    m_state.handOff.RemarksIsoText = QStringLiteral("no show label");
    // The list is read again only when the window reports acceptance; after a cancel the lines and
    // their ticks stay. The row pointer must not be used past the search, which replaces the
    // model's lines.
    if (m_windows.showModal(shell::forms::frmremarks)) {
        const widgets::ScreenRefresh refresh;
        cmd_print_report2_Click();
    }
}

bool frmitemreworks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == db_sampleID && event->type() == QEvent::FocusIn) {
        // Calling event directly does not pass through the event filters, so this does not call
        // itself again. Returning true below then stops Qt from delivering the same focus event a
        // second time.
        db_sampleID->event(event); // the combo hands the focus to its box first
        db_sampleID_GotFocus();
        return true;
    }
    // The release is used because the view moves its current line on the key press; by now
    // currentIndex is the new line. Without this, moving by keyboard would leave the limits of the
    // previous line in the boxes.
    if (watched == lst_task && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            showSelectedLimits();
    }
    return QDialog::eventFilter(watched, event);
}

// click() does nothing on a disabled button, so Esc has no effect when the last search did not
// allow the report. Other keys go to QDialog, which keeps Enter working for the default button.
void frmitemreworks::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) { // Esc prints the caution report; it does not close the window
        cmd_lab_mrl->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace pelmora::approval::ui
