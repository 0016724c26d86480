/*
 * Lets the user choose an internal report, switches on the criteria that the report takes, and
 * opens its print in the viewer. The constructor builds the controls, fills the lists and connects
 * the signals last; after that, showing the page or choosing a report sets the criteria for the
 * current row. Print copies the boxes into a criteria struct and hands showPrint a function that
 * makes the request from that copy. The row number ties the report list, the Row values and the
 * switches together, so a new report has to be added to all of them.
 */
#include "information/ui/InternalReportTab.h"

#include "common/AppState.h"
#include "common/ServerDates.h"
#include "information/InternalReports.h"
#include "information/JobCompletion.h"
#include "information/ui/ItemPicker.h"
#include "information/ui/ReportCriteriaCombos.h"
#include "shell/ReportOpening.h"
#include "widgets/FieldCheck.h"
#include "widgets/MaskedEdit.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>

namespace pelmora::information::ui {

using widgets::named;

namespace {

// The values are row numbers of the report list, so their order has to match that of kReports.
enum Row { ItemSummaryRow, AnalystJobRow, JobCompletionRow, TurnaroundRow, TurnaroundDetailRow };

QComboBox* listBox(QWidget* parent, const char* name)
{
    auto* box = named(new QComboBox(parent), name);
    box->setMinimumWidth(160);
    return box;
}

} // namespace

// load adds the texts to the list in this order. The text of the chosen row also becomes the title
// of the criteria frame, and through showPrint the title of the print.
const QStringList InternalReportTab::kReports = {
    QStringLiteral("Summary report of analysis item"),
    QStringLiteral("Summary report of analyst's job"),
    QStringLiteral("Summary report of job completion "),
    QStringLiteral("Turnaround time monitoring report "),
    QStringLiteral("Turnaround time monitoring report (Detail) "),
};

InternalReportTab::InternalReportTab(common::AppState& state, QWidget* parent)
    : shell::HostedPage(parent), m_state(state)
{
    // load selects the first row before the signals are connected, so LVinternal_report_Click does
    // not run for it. pageShown sets the first criteria instead, and the frame keeps the title
    // "Report" until a report is chosen.
    buildControls();
    widgets::RunAction(QStringLiteral("Information"), [&] { load(); });
    // A click on the row that is already current changes no row, so this signal is needed to reset
    // its criteria.
    connect(LVinternal_report, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LVinternal_report_Click(LVinternal_report->row(item)); });
    // The arrow keys move the row without a click, so the row change is handled too. A click on
    // another row sends both signals, and LVinternal_report_Click therefore has to bear running
    // twice in a row. Row -1 means that no row is current.
    connect(LVinternal_report, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            LVinternal_report_Click(row);
    });
    connect(cmd_print_report2, &QPushButton::clicked, this, &InternalReportTab::cmd_print_report2_Click);
    // A chosen entry of the three item lists is shown whole in the tooltip.
    for (QComboBox* box : {db_inf_des, db_inf_cus, db_inf_com}) {
        connect(box, &QComboBox::currentIndexChanged, box, [box](int index) {
            if (index >= 0)
                box->setToolTip(box->currentText());
        });
    }
}

void InternalReportTab::buildControls()
{
    LVinternal_report = named(new QListWidget(this), "LVinternal_report");
    FrmIntReport = named(new QGroupBox(this), "FrmIntReport");
    cbo_inf_jobtype2 = listBox(FrmIntReport, "cbo_inf_jobtype2");
    cbo_inf_month2 = listBox(FrmIntReport, "cbo_inf_month2");
    cbo_inf_year2 = listBox(FrmIntReport, "cbo_inf_year2");
    db_analysts_report2 = listBox(FrmIntReport, "db_analysts_report2");
    const QStringList reportLabels = {QStringLiteral("All /JBI /JBL :"), QStringLiteral("Month :"),
                                      QStringLiteral("Analyst :"), QStringLiteral("Year :")};
    // The index fixes the meaning of each label: 0 job kind, 1 month, 2 analyst, 3 year. The grid
    // below places the labels beside their boxes by these indexes, so a change of order here has
    // to be made there as well.
    for (int i = 0; i < reportLabels.size(); ++i) {
        auto* label = new QLabel(reportLabels[i], FrmIntReport);
        label->setObjectName(QStringLiteral("Report_%1").arg(i));
        Report << label;
    }
    picker = new ItemPicker(m_state.db(), FrmIntReport);
    msk_inf_recf = named(new QLineEdit(FrmIntReport), "msk_inf_recf");
    msk_inf_rect = named(new QLineEdit(FrmIntReport), "msk_inf_rect");
    db_inf_des = listBox(FrmIntReport, "db_inf_des");
    db_inf_cus = listBox(FrmIntReport, "db_inf_cus");
    db_inf_com = listBox(FrmIntReport, "db_inf_com");
    // The sample descriptions are plain texts and the print takes the text itself, so a string
    // list model is enough. Customers and commodities are chosen by id and filled through
    // FillChoiceCombo.
    m_descriptions = new QStringListModel(this);
    db_inf_des->setModel(m_descriptions);
    cmd_print_report2 =
        named(new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QString(), this),
              "cmd_print_report2");
    cmd_print_report2->setToolTip(QStringLiteral("Print"));

    auto* reportCombos = new QGridLayout;
    reportCombos->addWidget(Report[0], 0, 0);
    reportCombos->addWidget(cbo_inf_jobtype2, 0, 1);
    reportCombos->addWidget(Report[1], 0, 2);
    reportCombos->addWidget(cbo_inf_month2, 0, 3);
    reportCombos->addWidget(Report[2], 1, 0);
    reportCombos->addWidget(db_analysts_report2, 1, 1);
    reportCombos->addWidget(Report[3], 1, 2);
    reportCombos->addWidget(cbo_inf_year2, 1, 3);
    auto* itemCriteria = new QGridLayout;
    itemCriteria->addWidget(new QLabel(QStringLiteral("Receive Date :"), FrmIntReport), 0, 0);
    itemCriteria->addWidget(msk_inf_recf, 0, 1);
    itemCriteria->addWidget(new QLabel(QStringLiteral("To :"), FrmIntReport), 0, 2);
    itemCriteria->addWidget(msk_inf_rect, 0, 3);
    itemCriteria->addWidget(new QLabel(QStringLiteral("Sample Description :"), FrmIntReport), 1, 0);
    itemCriteria->addWidget(db_inf_des, 1, 1, 1, 3);
    itemCriteria->addWidget(new QLabel(QStringLiteral("Customer :"), FrmIntReport), 2, 0);
    itemCriteria->addWidget(db_inf_cus, 2, 1, 1, 3);
    itemCriteria->addWidget(new QLabel(QStringLiteral("Commoidity :"), FrmIntReport), 3, 0);
    itemCriteria->addWidget(db_inf_com, 3, 1, 1, 3);
    auto* frame = new QVBoxLayout(FrmIntReport);
    frame->addLayout(reportCombos);
    frame->addWidget(picker, 1);
    frame->addLayout(itemCriteria);

    auto* left = new QVBoxLayout;
    left->addWidget(LVinternal_report, 1);
    left->addWidget(cmd_print_report2, 0, Qt::AlignLeft);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addWidget(FrmIntReport, 3);
}

void InternalReportTab::load()
{
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString& report : kReports)
        new QListWidgetItem(icon, report, LVinternal_report);
    LVinternal_report->setCurrentRow(0);
    db::Database& db = m_state.db();
    FillJobKindCombo(cbo_inf_jobtype2);
    FillMonthCombo(cbo_inf_month2);
    FillYearCombo(cbo_inf_year2, common::ServerYear(db).toInt());
    FillAnalystCombo(db_analysts_report2, db);
    picker->load();
    widgets::SetUpMaskedBox(msk_inf_recf, widgets::kDateMask);
    widgets::SetUpMaskedBox(msk_inf_rect, widgets::kDateMask);
    FrmIntReport->setTitle(QStringLiteral("Report"));
}

// Once the item lists have been read, coming back to the page does not read them again but empties
// the choices in them. The criteria are set last, for the report that is still current.
void InternalReportTab::pageShown()
{
    widgets::RunAction(QStringLiteral("Information"), [&] { LoadItemCriteriaSources(); });
    LVinternal_report->setFocus();
    ShowInternalReportCriteria(LVinternal_report->currentRow());
}

void InternalReportTab::LVinternal_report_Click(int row)
{
    ShowInternalReportCriteria(row);
    FrmIntReport->setTitle(LVinternal_report->item(row)->text());
    // The item summary uses none of the monthly boxes, which ShowInternalReportCriteria has just
    // switched off, so it leaves before they are reset.
    if (row == ItemSummaryRow) {
        widgets::RunAction(QStringLiteral("Information"), [&] { LoadItemCriteriaSources(); });
        return;
    }
    // Index -1 leaves the analyst box empty, which printAnalystJobs turns into no analyst id. The
    // month and the job kind go back to their first entry and the year to its last.
    db_analysts_report2->setCurrentIndex(-1);
    cbo_inf_month2->setCurrentIndex(0);
    cbo_inf_year2->setCurrentIndex(cbo_inf_year2->count() - 1);
    cbo_inf_jobtype2->setCurrentIndex(0);
    if (row == AnalystJobRow) {
        SetCriterionLive(db_analysts_report2, true);
        cbo_inf_month2->setEnabled(true);
    } else if (row == JobCompletionRow) {
        // This has to come after ShowInternalReportCriteria, which switches on all four boxes for
        // both monthly reports; the other way round, the analyst box would be live again for job
        // completion.
        SetCriterionLive(db_analysts_report2, false);
        db_analysts_report2->setCurrentIndex(-1);
        cbo_inf_month2->setEnabled(true);
    }
}

void InternalReportTab::ShowInternalReportCriteria(int row)
{
    switch (row) {
    case ItemSummaryRow:
        setReportCombosLive(false);
        EnableItemCriteria(true);
        break;
    case AnalystJobRow:
    case JobCompletionRow:
        setReportCombosLive(true);
        EnableItemCriteria(false);
        break;
    case TurnaroundRow:
    case TurnaroundDetailRow:
        // The order matters: EnableItemCriteria clears and switches off both date boxes along with
        // the other item criteria, and the two calls after it switch the dates alone back on. A
        // range typed for one turnaround report is therefore gone when the other is chosen.
        setReportCombosLive(false);
        EnableItemCriteria(false);
        SetCriterionLive(msk_inf_recf, true);
        SetCriterionLive(msk_inf_rect, true);
        break;
    // Row -1, when no report is current, leaves the controls as they are.
    default:
        break;
    }
}

void InternalReportTab::setReportCombosLive(bool live)
{
    for (QComboBox* box : {cbo_inf_jobtype2, cbo_inf_year2, db_analysts_report2, cbo_inf_month2})
        SetCriterionLive(box, live);
    // as_const keeps the loop from detaching the Qt container, which its non-const begin() could
    // do.
    for (QLabel* label : std::as_const(Report))
        label->setEnabled(live);
}

void InternalReportTab::EnableItemCriteria(bool enabled)
{
    // The values are cleared on switching off, so that no date or choice stays behind in a box
    // that the user can no longer change. Switching on leaves the values as they are.
    if (!enabled) {
        widgets::ClearMaskedBox(msk_inf_recf, widgets::kDateMask);
        widgets::ClearMaskedBox(msk_inf_rect, widgets::kDateMask);
        for (QComboBox* box : {db_inf_des, db_inf_cus, db_inf_com})
            box->setCurrentIndex(-1);
    }
    picker->setLive(enabled);
    // The type of the list has to be spelled out, since no common type can be deduced from line
    // edit and combo box pointers in one pair of braces.
    for (QWidget* control :
         std::initializer_list<QWidget*>{msk_inf_recf, msk_inf_rect, db_inf_des, db_inf_cus, db_inf_com})
        SetCriterionLive(control, enabled);
}

void InternalReportTab::LoadItemCriteriaSources()
{
    // The three lists are read once per window; later calls bind them again with an empty text.
    if (!m_sourcesRead) {
        db::Database& db = m_state.db();
        m_descriptions->setStringList(SampleDescriptionChoices(db));
        FillChoiceCombo(db_inf_cus, ReportCustomerChoices(db));
        FillChoiceCombo(db_inf_com, ReportCommodityChoices(db));
        // Set after the third list, so that a read that throws leaves the flag false and the next
        // call reads all three again.
        m_sourcesRead = true;
    }
    for (QComboBox* box : {db_inf_des, db_inf_cus, db_inf_com})
        box->setCurrentIndex(-1);
    widgets::SelectMaskedBox(msk_inf_recf, widgets::kDateMask);
    widgets::SelectMaskedBox(msk_inf_rect, widgets::kDateMask);
}

// An empty result means that a date did not pass the check and nothing is to be printed. A range
// with both ends open is a valid result, as either date may be left empty.
std::optional<ReceiveRange> InternalReportTab::ReceiveDateRange()
{
    widgets::FieldCheck check;
    ReceiveRange range;
    range.from = check.dateOrEmpty(msk_inf_recf, QStringLiteral("Date"));
    range.to = check.dateOrEmpty(msk_inf_rect, QStringLiteral("Date"));
    // Asked once both dates have been read, so one answer covers the two boxes.
    if (!check.passed())
        return std::nullopt;
    return range;
}

void InternalReportTab::cmd_print_report2_Click()
{
    switch (LVinternal_report->currentRow()) {
    case ItemSummaryRow:
        printItemSummary();
        break;
    case AnalystJobRow:
        printAnalystJobs();
        break;
    case JobCompletionRow:
        printJobCompletion();
        break;
    case TurnaroundRow:
        printTurnaround(false);
        break;
    case TurnaroundDetailRow:
        printTurnaround(true);
        break;
    default:
        break;
    }
}

void InternalReportTab::showPrint(const shell::MakeRequest& makeRequest)
{
    // The counts of a summary run under the report's progress, where Cancel stops them.
    shell::ShowReport(m_state, makeRequest, shell::ReportDestination::Viewer, FrmIntReport->title());
}

void InternalReportTab::printItemSummary()
{
    const std::optional<ReceiveRange> received = ReceiveDateRange();
    if (!received)
        return;
    ItemSummaryCriteria criteria;
    criteria.received = *received;
    criteria.itemIds = picker->chosenIds();
    criteria.sampleDescription = db_inf_des->currentText();
    criteria.customerId = ChosenId(db_inf_cus, -1);
    criteria.commodityId = ChosenId(db_inf_com, -1);
    criteria.items = picker->option();
    // The lambda holds its own copy, so the request is made from the criteria as they were at the
    // click, and it does not refer to a local variable of this method.
    showPrint([criteria] { return ItemSummaryPrint(criteria); });
}

void InternalReportTab::printAnalystJobs()
{
    AnalystJobCriteria criteria;
    criteria.kind = ChosenJobKind(cbo_inf_jobtype2);
    criteria.period = {ChosenMonth(cbo_inf_month2), ChosenYear(cbo_inf_year2)};
    // An empty box is taken as no analyst without asking ChosenId.
    criteria.analystId =
        db_analysts_report2->currentText().isEmpty() ? std::nullopt : ChosenId(db_analysts_report2, -99);
    showPrint([criteria] { return AnalystJobPrint(criteria); });
}

void InternalReportTab::printJobCompletion()
{
    JobCompletionCriteria criteria;
    criteria.kind = ChosenJobKind(cbo_inf_jobtype2);
    criteria.period = {ChosenMonth(cbo_inf_month2), ChosenYear(cbo_inf_year2)};
    // The analyst goes in as the text of the box here, where printAnalystJobs passes an id.
    criteria.analyst = db_analysts_report2->currentText();
    // The database is reached through this when the request is made, so the tab has to be alive
    // until then; the other prints of this class capture values alone.
    showPrint([this, criteria] { return JobCompletionPrint(m_state.db(), criteria); });
}

void InternalReportTab::printTurnaround(bool detail)
{
    const std::optional<ReceiveRange> received = ReceiveDateRange();
    // The test comes before the lambda is made, and the optional is captured by value, so the
    // dereference inside it has a range to read. With a date that did not pass, no print is
    // opened.
    if (received)
        showPrint([detail, received] {
            return TurnaroundPrint(detail ? TurnaroundForm::Detail : TurnaroundForm::Summary, *received);
        });
}

} // namespace pelmora::information::ui
