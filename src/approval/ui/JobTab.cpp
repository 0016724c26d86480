/*
 * Runs one job tab of the approval screen, for the lab or for Japan, with the same controls under
 * different names. The constructor builds the controls, binds the job list and connects the
 * signals; load then presets the filters and the starting status tab without searching. A search
 * goes from the filter boxes through JobListQuery into the table model, and then works out the
 * buttons from the tab, the status and the user's role. m_statusTab is the status the search uses,
 * so it has to be set before search() runs.
 */
#include "approval/ui/JobTab.h"

#include "approval/ApprovalJobList.h"
#include "approval/ApprovalTabs.h"
#include "approval/ui/TabParts.h"
#include "common/AppState.h"
#include "db/Query.h"
#include "widgets/BusyCursor.h"
#include "widgets/EnterAction.h"
#include "widgets/EnterToTab.h"
#include "widgets/FieldCheck.h"
#include "widgets/MaskedEdit.h"
#include "widgets/NamedControl.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"
#include "workflow/StatusVocabulary.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeView>

namespace pelmora::approval::ui {

namespace {

using widgets::named;

// The control names of the two job tabs.
struct JobTabNames {
    // namesOf fills these members by position, so their order must match both of its lists; as
    // they all have the same type, the compiler does not notice a swap.
    const char* frame;
    const char* listFrame;
    const char* statusTabs;
    const char* list;
    const char* search;
    const char* receivedFrom;
    const char* receivedTo;
    const char* sampleId;
    const char* approve;
    const char* cancel;
    const char* cancelCaption;
    const char* detail;
    const char* view;
    const char* checkAll;
};

const JobTabNames& namesOf(ApprovalTab tab)
{
    static const JobTabNames lab = {"Frame2",          "Frame3",         "SSTab1",       "lst_lab_manager",
                                    "cmd_lab_search",  "msk_lab_FRec",   "msk_lab_TRec", "Msk_sample_lab",
                                    "cmd_lab_approve", "cmd_lab_cancel", "Cancel ",      "Command4",
                                    "cmd_view_job",    "Check2"};
    static const JobTabNames japan = {"Frame4",           "Frame6",        "SSTab2",      "lst_japan_manager",
                                      "cmd_japan_search", "msk_jp_FRec",   "msk_jp_TRec", "msk_sample_japan",
                                      "cmd_jp_app",       "cmd_jp_cancel", "Cancel",      "Command3",
                                      "Command1",         "Check3"};
    // Any tab other than Japan gets the lab names.
    return tab == ApprovalTab::Japan ? japan : lab;
}

QList<widgets::QueryColumn> jobColumns()
{
    using widgets::ListSortType;
    // The list shows the status as a word, while the query delivers the code.
    const auto statusWord = [](const QVariant& code) { return workflow::StatusCodeToText(code.toString()); };
    // The order counts, because the constructor hides columns by position. batch_no appears twice:
    // once visible in front and once hidden at the end.
    return {
        {.field = "batch_no", .header = "Batch No", .width = 100},
        {.field = "receive_date", .header = "Received Date", .width = 90, .sort = ListSortType::Date},
        {.field = "receive_by", .header = "Received  By", .width = 120},
        {.field = "due_date", .header = "Due  Date", .width = 90, .sort = ListSortType::Date},
        {.field = "customer", .header = "Customer", .width = 200},
        {.field = "term_of_payment", .header = "Term of Payment", .width = 0},
        {.field = "packaging_detail", .header = "Packaging", .width = 160},
        {.field = "physical_check_by", .header = "Physical Check", .width = 120},
        {.field = "flag_urgent", .header = "Priority", .width = 70},
        {.field = "status", .header = "Status", .width = 110, .format = statusWord},
        {.field = "id", .header = "id", .width = 0},
        {.field = "batch_no", .header = "", .width = 0},
    };
}

} // namespace

JobTab::JobTab(ApprovalTab tab, common::AppState& state, ApprovalButtonStates& buttons, QWidget* parent)
    : QWidget(parent), m_tab(tab), m_state(state), m_buttons(buttons),
      m_model(new widgets::QueryTableModel(jobColumns(), this))
{
    // Has to come first, as the lines below use the controls it creates.
    buildLayout();
    m_model->setIdField(QStringLiteral("id"));
    m_model->setCheckable(true);
    m_model->showIn(list, m_sorter);
    // Positions in jobColumns(), counted from 0: 5 is the term of payment, 10 the id and 11 the
    // second batch_no. A column inserted before them shifts these numbers.
    for (int hidden : {5, 10, 11})
        list->setColumnHidden(hidden, true);

    auto* enterMovesOn = new widgets::EnterToTab(this);
    enterMovesOn->watch(msk_FRec);
    enterMovesOn->watch(msk_TRec);
    auto* enterSearches = new widgets::EnterAction([this] { search(); }, this);
    enterSearches->watch(msk_sample);
    connect(cmd_search, &QPushButton::clicked, this, &JobTab::search);
    // Connected after the bar is built, so filling it with tabs does not start a search.
    connect(statusTabs, &QTabBar::currentChanged, this, &JobTab::statusTab_Click);
    // Each change of the box goes to all rows, so clearing it from code also clears the ticks, but
    // only if it was ticked before.
    connect(checkAll, &QCheckBox::toggled, m_model, &widgets::QueryTableModel::setAllChecked);
}

void JobTab::buildLayout()
{
    // The layout is the same for both tabs; the names, the cancel caption and the status tabs are
    // what differ.
    const JobTabNames& names = namesOf(m_tab);
    setObjectName(QString::fromLatin1(names.frame));
    msk_FRec = named(new QLineEdit(this), names.receivedFrom);
    msk_TRec = named(new QLineEdit(this), names.receivedTo);
    msk_sample = named(new QLineEdit(this), names.sampleId);
    for (QLineEdit* box : {msk_FRec, msk_TRec, msk_sample})
        box->setMaximumWidth(95);
    cmd_search = named(new QPushButton(QStringLiteral("Search"), this), names.search);

    statusTabs = StatusTabBar(this, names.statusTabs, m_tab);
    const FramedList framed = ListInFrame(this, names.listFrame, names.list);
    list = framed.list;

    checkAll = named(new QCheckBox(QStringLiteral("Check All"), this), names.checkAll);
    cmd_approve = ActionButton(this, names.approve, "Approve", "Approve");
    cmd_cancel = ActionButton(this, names.cancel, names.cancelCaption, "Cancel Job");
    cmd_detail = ActionButton(this, names.detail, "Detail", "Approve Detail");
    cmd_view = ActionButton(this, names.view, "View", "View Job");
    cmd_view->hide();

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Received Period "), this));
    filters->addWidget(msk_FRec);
    filters->addWidget(new QLabel(QStringLiteral("To"), this));
    filters->addWidget(msk_TRec);
    filters->addWidget(new QLabel(QStringLiteral("Sample ID"), this));
    filters->addWidget(msk_sample);
    filters->addWidget(cmd_search);
    filters->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(checkAll);
    bottom->addStretch();
    for (QPushButton* action : {cmd_approve, cmd_cancel, cmd_detail, cmd_view})
        bottom->addWidget(action);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(statusTabs);
    // The stretch of 1 gives the list the spare height.
    layout->addWidget(framed.frame, 1);
    layout->addLayout(bottom);
}

// Prepares the filters only; the list stays as it is until a search runs.
void JobTab::load(const QDateTime& serverNow)
{
    PresetReceivedPeriod(msk_FRec, msk_TRec, serverNow);
    widgets::SetUpMaskedBox(msk_sample, widgets::kSampleIdMask);
    // The lab tab starts on the processing jobs, the Japan tab on the approved ones.
    setStatusTab(m_tab == ApprovalTab::Lab ? kProcessingJobTab : kApprovedJobTab);
}

void JobTab::setStatusTab(int statusTab)
{
    // Changing the index would emit currentChanged and so start a search through statusTab_Click.
    // With the signal blocked, m_statusTab has to be set by hand below.
    const QSignalBlocker quiet(statusTabs);
    statusTabs->setCurrentIndex(statusTab);
    m_statusTab = statusTab;
}

void JobTab::search()
{
    widgets::FieldCheck check;
    JobSearch request;
    // Both dates go through the same check object before passed() is asked. If it fails, the list
    // and the buttons stay as the last search left them.
    request.receivedFrom = check.dateOrEmpty(msk_FRec, QStringLiteral("Date"));
    request.receivedTo = check.dateOrEmpty(msk_TRec, QStringLiteral("Date"));
    if (!check.passed())
        return;
    // A box with nothing but its mask counts as no sample filter, so the mask's own characters do
    // not end up in the prefix.
    request.samplePrefix = widgets::IsMaskedEmpty(msk_sample) ? QString() : widgets::MaskedText(msk_sample);
    request.statusCode = StatusTabCode(m_tab, m_statusTab);
    // The query runs and is read into the model inside the action, so a failure in either step
    // ends in the same error handling and gives false.
    const bool read = widgets::RunAction(QStringLiteral("Error"), [&] {
        const widgets::BusyCursor busy;
        db::Query jobs = JobListQuery(m_state.db(), m_tab, request);
        jobs.exec();
        m_model->refill(jobs);
    });
    // After a failed read the jobs of the previous search must not stay under the newly chosen
    // status.
    if (!read)
        m_model->clear();
    // The rule gets the present button states along with the tab, status and role and returns the
    // new ones. It also runs after a failed read, so the buttons follow the chosen status and not
    // the number of jobs found.
    m_buttons = ApplyApprovalButtonRule(
        m_buttons, {m_tab, StatusTabCode(m_tab, m_statusTab), m_statusTab, m_state.CurrentRoleCode});
    showButtonStates();
    // The refilled list should not stand under a box that is still ticked. On the Japan tab only a
    // change of the status tab clears it.
    if (m_tab == ApprovalTab::Lab)
        checkAll->setChecked(false);
}

void JobTab::showButtonStates()
{
    const bool lab = m_tab == ApprovalTab::Lab;
    // Both tabs share the button states but have their own entries in them, so each reads the pair
    // that belongs to it.
    cmd_approve->setEnabled(m_buttons.isEnabled(lab ? ApprovalButton::LabApprove : ApprovalButton::JpApprove));
    cmd_cancel->setEnabled(m_buttons.isEnabled(lab ? ApprovalButton::LabCancel : ApprovalButton::JpCancel));
    // Only the lab tab sets its Detail button by the rule; on the Japan tab it is left as it was.
    if (lab)
        cmd_detail->setEnabled(m_buttons.isEnabled(ApprovalButton::LabDetail));
}

void JobTab::statusTab_Click(int statusTab)
{
    // Stored before the search, which takes both the status code and the button rule from it.
    m_statusTab = statusTab;
    search();
    if (m_tab == ApprovalTab::Japan)
        list->setFocus();
    // Needed for the Japan tab, and for the lab tab when the search stopped at a date that did not
    // pass and never reached its own clearing.
    checkAll->setChecked(false);
}

} // namespace pelmora::approval::ui
