/*
 * Offers five sales reports and opens the chosen one in the viewer. Choosing a report resets the
 * criteria and enables those that apply to it; printing then takes one of two paths. The four
 * sales reports pass a function to ShowReport that produces their document, while the yearly one
 * prepares its print first, opens the report and sets formulas and parameters on it. The row
 * number in the list links it all together: it selects the text, the live criteria and the report
 * type.
 */
#include "information/ui/SalesSummaryTab.h"

#include "common/AppState.h"
#include "common/ServerDates.h"
#include "db/Database.h"
#include "information/SalesSummaries.h"
#include "information/ui/ReportCriteriaCombos.h"
#include "reporting/ReportDocument.h"
#include "shell/ReportOpening.h"
#include "widgets/NamedControl.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace pelmora::information::ui {

using widgets::named;

namespace {

// The values follow the order of kReports, and printSales() uses the first four as an index into
// its own table, so all three must be changed together.
enum Row { MonthlyRow, InstrumentRow, EverySectionRow, EachSectionRow, YearlyRow };

QLabel* label(const QString& text, QWidget* parent, const char* name)
{
    return named(new QLabel(text, parent), name);
}

} // namespace

const QStringList SalesSummaryTab::kReports = {
    QStringLiteral("Monthly sales summary"),
    QStringLiteral("Summary report of  sales per instrument"),
    QStringLiteral("Summary report of  sales (every section)"),
    QStringLiteral("Summary report of  sales (each section)"),
    QStringLiteral("Yearly sales summary"),
};

SalesSummaryTab::SalesSummaryTab(common::AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    buildControls();
    // The lists are filled before the signals are connected, so nothing done in load() can start
    // lst_showreport_Click().
    widgets::RunAction(QStringLiteral("Information"), [&] { load(); });
    connect(lst_showreport, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lst_showreport_Click(lst_showreport->row(item)); });
    // The arrow keys change the row without a click, and a click on the current row changes no
    // row, so both signals are needed. A click on a new row runs the handler twice with the same
    // row. Row -1 means that no row is current and is ignored.
    connect(lst_showreport, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lst_showreport_Click(row);
    });
    connect(cmd_print_report, &QPushButton::clicked, this, &SalesSummaryTab::cmd_print_report_Click);
}

void SalesSummaryTab::buildControls()
{
    lst_showreport = named(new QListWidget(this), "lst_showreport");
    lst_showreport->setViewMode(QListView::ListMode);
    frameSumRep = named(new QGroupBox(QStringLiteral("Report "), this), "frameSumRep");
    cbo_inf_jobtype = named(new QComboBox(frameSumRep), "cbo_inf_jobtype");
    cbo_inf_month = named(new QComboBox(frameSumRep), "cbo_inf_month");
    cbo_inf_year = named(new QComboBox(frameSumRep), "cbo_inf_year");
    cbo_list_sec = named(new QComboBox(frameSumRep), "cbo_list_sec");
    cbo_fyear = named(new QComboBox(frameSumRep), "cbo_fyear");
    lbl_list_sec = label(QStringLiteral("Section :"), frameSumRep, "lbl_list_sec");
    lbl_inf_month = label(QStringLiteral("Month :"), frameSumRep, "lbl_inf_month");
    lbl_inf_year = label(QStringLiteral("Year :"), frameSumRep, "lbl_inf_year");
    lbl_fyear = label(QStringLiteral("Fiscal Year :"), frameSumRep, "lbl_fyear");
    // The caption's doubled ampersand shows as one.
    Label23 = label(QStringLiteral("* To print yearly sales summary : should export  & print in PDF file fomat"), this,
                    "Label23");
    cmd_print_report = named(new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QString(), this),
                             "cmd_print_report");
    cmd_print_report->setToolTip(QStringLiteral("Print"));

    auto* criteria = new QGridLayout(frameSumRep);
    criteria->addWidget(new QLabel(QStringLiteral("All /JBI /JBL :"), frameSumRep), 0, 0);
    criteria->addWidget(cbo_inf_jobtype, 0, 1);
    criteria->addWidget(lbl_list_sec, 1, 0);
    criteria->addWidget(cbo_list_sec, 1, 1);
    criteria->addWidget(lbl_inf_month, 2, 0);
    criteria->addWidget(cbo_inf_month, 2, 1);
    criteria->addWidget(lbl_inf_year, 3, 0);
    criteria->addWidget(cbo_inf_year, 3, 1);
    criteria->addWidget(lbl_fyear, 4, 0);
    criteria->addWidget(cbo_fyear, 4, 1);
    criteria->setRowStretch(5, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(lst_showreport, 1);
    left->addWidget(cmd_print_report, 0, Qt::AlignLeft);
    auto* right = new QVBoxLayout;
    right->addWidget(frameSumRep, 1);
    right->addWidget(Label23);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
}

void SalesSummaryTab::load()
{
    db::Database& db = m_state.db();
    // One reading of the server's clock serves both year lists, so they agree even if the date
    // changes while the lists are being filled.
    const QDateTime now = db.serverNow();
    FillJobKindCombo(cbo_inf_jobtype);
    FillMonthCombo(cbo_inf_month);
    FillYearCombo(cbo_inf_year, now.date().year());
    FillSectionCombo(cbo_list_sec, db);
    FillFiscalYearCombo(cbo_fyear, common::FiscalYearCode(now).toInt());
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    // Each item adds itself to the list, which then owns it; its row equals its index in kReports.
    for (const QString& report : kReports)
        new QListWidgetItem(icon, report, lst_showreport);
}

void SalesSummaryTab::setLive(QComboBox* box, QLabel* caption, bool live)
{
    SetCriterionLive(box, live);
    caption->setEnabled(live);
}

// Starts every report from the same defaults: no section, no month, all job kinds, and the last
// item of the year list, which is the newest year. The row must be a real one, because its item is
// used for the title; that title later names the report window and its messages.
void SalesSummaryTab::lst_showreport_Click(int row)
{
    cbo_list_sec->setCurrentIndex(0);
    cbo_inf_month->setCurrentIndex(0);
    cbo_inf_year->setCurrentIndex(cbo_inf_year->count() - 1);
    cbo_inf_jobtype->setCurrentIndex(0);
    frameSumRep->setTitle(lst_showreport->item(row)->text());
    const bool yearly = row == YearlyRow;
    setLive(cbo_list_sec, lbl_list_sec, row == EachSectionRow);
    setLive(cbo_inf_month, lbl_inf_month, !yearly);
    setLive(cbo_inf_year, lbl_inf_year, !yearly);
    // The fiscal year goes back to the newest only for the other reports. Clicking the yearly
    // report again therefore keeps a fiscal year already picked, while visiting another report in
    // between resets it.
    if (!yearly)
        cbo_fyear->setCurrentIndex(cbo_fyear->count() - 1);
    setLive(cbo_fyear, lbl_fyear, yearly);
    cmd_print_report->setEnabled(true);
}

// With nothing chosen, currentRow() is -1, which matches neither branch, so the button does
// nothing.
void SalesSummaryTab::cmd_print_report_Click()
{
    const int row = lst_showreport->currentRow();
    if (row == YearlyRow)
        printYearly();
    else if (row >= MonthlyRow && row <= EachSectionRow)
        printSales(row);
}

void SalesSummaryTab::printSales(int row)
{
    // Only the each-section report requires a section. For the others, lst_showreport_Click() has
    // put the list back to its blank entry, so an empty section text is passed on.
    if (row == EachSectionRow && cbo_list_sec->currentIndex() <= 0) {
        widgets::tell(
            {QStringLiteral("Pelmora"), QStringLiteral("Please select section "), widgets::MessageKind::Plain});
        cbo_list_sec->setFocus();
        return;
    }
    // Indexed by row: InstrumentRow is 1 and gives PerInstrument. YearlyRow has no entry here and
    // must not reach this method.
    static const SalesReport reports[] = {SalesReport::Monthly, SalesReport::PerInstrument, SalesReport::EverySection,
                                          SalesReport::EachSection};
    // Read in full before the report starts and copied into the lambda, so the work does not look
    // at the lists again while it runs.
    SalesCriteria criteria;
    criteria.kind = ChosenJobKind(cbo_inf_jobtype);
    criteria.period = {ChosenMonth(cbo_inf_month), ChosenYear(cbo_inf_year)};
    criteria.section = cbo_list_sec->currentText();
    // The counts of a summary run under the report's progress, where Cancel stops them.
    shell::ShowReport(
        m_state, [this, report = reports[row], criteria] { return SalesSummaryPrint(m_state.db(), report, criteria); },
        shell::ReportDestination::Viewer, frameSumRep->title());
}

// Works in stages, each of which ends the method if it fails: a fiscal year must be chosen, the
// print prepared, the report opened by the name the print carries, and its values set.
void SalesSummaryTab::printYearly()
{
    if (cbo_fyear->currentIndex() <= 0) {
        widgets::tell({QStringLiteral("Warnning"), QStringLiteral("Please select Fiscal Year "),
                       widgets::MessageKind::Information});
        cbo_fyear->setFocus();
        return;
    }
    std::optional<ParameterisedPrint> print;
    const JobKind kind = ChosenJobKind(cbo_inf_jobtype);
    // The item " 51" is trimmed and becomes the code 51.
    const int code = cbo_fyear->currentText().trimmed().toInt();
    widgets::RunAction(frameSumRep->title(), [&] { print = YearlySalesPrint(m_state.db(), kind, code); });
    if (!print)
        return;
    std::unique_ptr<reporting::ReportDocument> report = shell::OpenReport(m_state, print->document.reportName);
    if (!report)
        return;
    // Formulas and parameters have to be on the report before it is shown; if setting one of them
    // fails, the report is not shown.
    const bool ready = widgets::RunAction(frameSumRep->title(), [&] {
        for (const auto& [name, value] : print->document.formulas)
            report->setFormula(name, value);
        for (const auto& [name, value] : print->parameters)
            report->setParameter(name, value);
    });
    if (ready)
        shell::ShowReport(m_state, *report, shell::ReportDestination::Viewer, frameSumRep->title());
}

} // namespace pelmora::information::ui
