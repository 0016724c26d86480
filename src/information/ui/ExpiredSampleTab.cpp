/*
 * Searches for samples whose last print lies a given number of days back, lists them page by page
 * with tick boxes, and expires the ticked ones or prints a list of those due. A search becomes an
 * ExpiredSampleSearch that the pager reads from; once it is shown, the tab keeps it in m_search.
 * The expiry works on m_search and the model's marks, not on the rows read so far, so it needs a
 * search shown before it. After an expiry run the search is repeated. Print goes its own way and
 * takes just the number of days from the tab.
 */
#include "information/ui/ExpiredSampleTab.h"

#include "common/AppState.h"
#include "db/CancellableStatements.h"
#include "db/Database.h"
#include "db/Query.h"
#include "information/ExpiredSamples.h"
#include "information/InformationRights.h"
#include "reporting/ReportBatch.h"
#include "shell/ReportOpening.h"
#include "widgets/DatabaseErrorReport.h"
#include "widgets/KeyFilter.h"
#include "widgets/ListPager.h"
#include "widgets/ListViewSorter.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/Prompter.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"
#include "widgets/RunProgress.h"
#include "widgets/SelectAllOnFocus.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::information::ui {

namespace {

const QString kTitle = QStringLiteral("Information");

QString reportDay(const QVariant& value)
{
    // A value that gives no valid time stamp leaves the cell empty.
    const QDateTime stamp = db::Query::toDateTime(value);
    return stamp.isValid() ? stamp.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

void warnPleaseEnterDate()
{
    widgets::tell({QStringLiteral("Pelmora"), QStringLiteral("Please Enter Date"), widgets::MessageKind::Plain});
}

} // namespace

ExpiredSampleTab::ExpiredSampleTab(common::AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    buildControls();
}

void ExpiredSampleTab::buildControls()
{
    txt_exp_batch = widgets::named(new QLineEdit(this), "txt_exp_batch");
    msk_exp_sampleID = widgets::named(new QLineEdit(this), "msk_exp_sampleID");
    widgets::SetUpMaskedBox(msk_exp_sampleID, widgets::kSampleIdMask);
    txt_exp_des = widgets::named(new QLineEdit(this), "txt_exp_des");
    txt_expiredate = widgets::named(new QLineEdit(QStringLiteral("40"), this), "txt_expiredate");
    text_id = widgets::named(new QLineEdit(this), "text_id");
    text_id->hide();
    Command2 = widgets::named(new QPushButton(QStringLiteral("Search"), this), "Command2");
    Command6 = widgets::named(new QPushButton(QStringLiteral("New"), this), "Command6");
    cmd_expire = widgets::named(new QPushButton(QStringLiteral("Expire"), this), "cmd_expire");
    Command4 = widgets::named(new QPushButton(QStringLiteral("Print"), this), "Command4");
    // Both buttons stay off until a search has found something; FillExpiredList switches them by
    // the number found.
    cmd_expire->setEnabled(false);
    Command4->setEnabled(false);
    chk_exp_all = widgets::named(new QCheckBox(QStringLiteral("Check All"), this), "chk_exp_all");
    Label26 = widgets::named(new QLabel(this), "Label26");
    LV_ExpireSample = widgets::named(new QTreeView(this), "LV_ExpireSample");
    LV_ExpireSample->setRootIsDecorated(false);
    LV_ExpireSample->setAllColumnsShowFocus(true);
    // Lets eventFilter turn Enter in the list into Expire, as it turns Enter in the days box into
    // Search.
    LV_ExpireSample->installEventFilter(this);

    using widgets::ListSortType;
    m_model = new widgets::QueryTableModel(
        {
            {.field = {},
             .header = QStringLiteral("No"),
             .width = 50,
             .rowNumber = true,
             .sort = ListSortType::LongNumber},
            {.field = QStringLiteral("receive_date"),
             .header = QStringLiteral("Received Date"),
             .width = 90,
             .sort = ListSortType::Date},
            {.field = QStringLiteral("batch_no"), .header = QStringLiteral("Batch No"), .width = 80},
            {.field = QStringLiteral("sample_no"), .header = QStringLiteral("Sample ID"), .width = 80},
            {.field = QStringLiteral("sample_description"),
             .header = QStringLiteral("Sample Description"),
             .width = 180},
            {.field = QStringLiteral("customer_reference"),
             .header = QStringLiteral("Customer's Reference"),
             .width = 180},
            {.field = QStringLiteral("customer"), .header = QStringLiteral("Customer"), .width = 160},
            {.field = QStringLiteral("id"),
             .header = QStringLiteral("id"),
             .width = 0,
             .sort = ListSortType::LongNumber},
            {.field = QStringLiteral("lst_chemist"), .header = QStringLiteral("1st Chemist"), .width = 120},
            {.field = QStringLiteral("report_date"),
             .header = QStringLiteral("Report Date"),
             .width = 90,
             .sort = ListSortType::Date,
             .format = reportDay},
        },
        this);
    m_model->setIdField(QStringLiteral("id"));
    m_model->setCheckable(true);
    m_pager = new widgets::ListPager(*m_model, QStringLiteral("expired samples"), kTitle);
    m_sorter = new widgets::ListViewSorter(this);
    m_model->showIn(LV_ExpireSample, *m_sorter);
    connect(m_pager, &widgets::ListPager::counted, this,
            [this](qint64 samples) { Label26->setText(QString::number(samples)); });
    // Ticks on single rows reach "Check All" this way, while chk_exp_all_Click passes the box's
    // state to the rows. The signal blocker in showWhetherAllTicked keeps the two from setting
    // each other off.
    connect(m_model, &widgets::QueryTableModel::checkedChanged, this, &ExpiredSampleTab::showWhetherAllTicked);

    // The key filter limits which characters can be typed; whether they make a number of days is
    // decided by ParseExpiryDays at Search and Print.
    new widgets::KeyFilter(txt_expiredate, QStringLiteral(".0123456789"), widgets::KeyFilter::KeepTab);
    txt_expiredate->installEventFilter(this);
    auto* selectAll = new widgets::SelectAllOnFocus(this);
    selectAll->watch(txt_exp_batch);

    auto* criteria = new QGridLayout;
    criteria->addWidget(new QLabel(QStringLiteral("Batch No."), this), 0, 0);
    criteria->addWidget(txt_exp_batch, 0, 1);
    criteria->addWidget(new QLabel(QStringLiteral("Sample ID"), this), 0, 2);
    criteria->addWidget(msk_exp_sampleID, 0, 3);
    criteria->addWidget(new QLabel(QStringLiteral("Sample Descripiton"), this), 1, 0);
    criteria->addWidget(txt_exp_des, 1, 1);
    criteria->addWidget(new QLabel(QStringLiteral("Expired Date"), this), 1, 2);
    criteria->addWidget(txt_expiredate, 1, 3);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : QList<QWidget*>{Command2, Command6, cmd_expire, Command4})
        buttons->addWidget(w);
    buttons->addStretch(1);
    auto* footer = new QHBoxLayout;
    footer->addWidget(chk_exp_all);
    footer->addStretch(1);
    footer->addWidget(Label26);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addLayout(buttons);
    layout->addWidget(LV_ExpireSample, 1);
    layout->addLayout(footer);

    connect(Command2, &QPushButton::clicked, this, &ExpiredSampleTab::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &ExpiredSampleTab::Command6_Click);
    connect(cmd_expire, &QPushButton::clicked, this, &ExpiredSampleTab::cmd_expire_Click);
    connect(Command4, &QPushButton::clicked, this, &ExpiredSampleTab::Command4_Click);
    connect(chk_exp_all, &QCheckBox::toggled, this, &ExpiredSampleTab::chk_exp_all_Click);
}

void ExpiredSampleTab::chk_exp_all_Click(bool checked)
{
    m_model->setAllChecked(checked);
}

void ExpiredSampleTab::showWhetherAllTicked()
{
    // Without the blocker, unticking one row would clear the box, its toggled signal would run
    // chk_exp_all_Click, and that would clear all the other ticks as well.
    const QSignalBlocker quiet(chk_exp_all);
    chk_exp_all->setChecked(m_pager->everyRowMarked());
}

// Takes Enter from the main keyboard and the keypad alike. Returning true ends the event here, so
// the widget does not act on the same key press again; other keys go on to the base class.
bool ExpiredSampleTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txt_expiredate) {
                Command2_Click();
                return true;
            }
            if (watched == LV_ExpireSample) {
                cmd_expire_Click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ExpiredSampleTab::Command2_Click()
{
    // FillExpiredList dereferences the same parse without a test, so this check has to come before
    // it.
    if (txt_expiredate->text().isEmpty() || !ParseExpiryDays(txt_expiredate->text())) {
        warnPleaseEnterDate();
        txt_expiredate->setFocus();
        return;
    }
    FillExpiredList();
}

void ExpiredSampleTab::FillExpiredList()
{
    ExpiredSampleFilter filter;
    filter.days = *ParseExpiryDays(txt_expiredate->text());
    filter.batchNo = txt_exp_batch->text();
    // A mask with nothing typed in leaves sampleNo at its default, so the mask's own text is not
    // taken for a sample ID.
    if (!widgets::IsMaskedEmpty(msk_exp_sampleID))
        filter.sampleNo = widgets::MaskedText(msk_exp_sampleID);
    std::shared_ptr<ExpiredSampleSearch> search;
    // The search is built in a local pointer, so when this fails the list, m_search and the
    // buttons stay as the last search left them.
    if (!widgets::RunAction(kTitle, [&] { search = std::make_shared<ExpiredSampleSearch>(m_state.db(), filter); }))
        return;
    m_pager->search(search);
    // The first page in the list's current order (its own order before any header click); the
    // count follows the first screen. A search that failed or was cancelled has said so, and the
    // list shows the search before.
    const bool sorted = m_sorter->currentColumn() >= 0;
    // Until a header is clicked the sorter has no column, and column 0, the row number, is asked
    // for ascending. A list sorted by column 2 descending keeps that order in the next search.
    m_sorter->SortBy(sorted ? m_sorter->currentColumn() : 0, sorted ? m_sorter->currentOrder() : Qt::AscendingOrder);
    // m_search is replaced just when the pager really shows the new search, so that Expire works
    // on the search whose rows the user sees and has ticked.
    if (!m_pager->shows(search.get()))
        return;
    m_search = search;
    // Without a count the label is cleared, or it would go on showing the number of the search
    // before.
    if (!m_pager->count())
        Label26->clear();
    const qint64 found = m_model->totalRows();
    cmd_expire->setEnabled(found > 0);
    Command4->setEnabled(found > 0);
    // By now the empty result has replaced the old list and both buttons are off, so the message
    // reports a finished search.
    if (found == 0)
        widgets::tell(
            {QStringLiteral("Result"), QStringLiteral(" Search not found "), widgets::MessageKind::Information});
}

void ExpiredSampleTab::cmd_expire_Click()
{
    // Enter in the list calls this method directly, whatever the state of cmd_expire, so the
    // rights and the selection are both checked here and not left to the button.
    if (InformationRights().denies(m_state.CurrentRoleCode, InformationAction::Expire))
        return;
    // The ticked samples, or with "Check All" every sample of the search but those unticked since:
    // the expiry runs on the search itself, whatever has been read of it.
    const db::MarkedRows ticked = m_model->marks();
    const std::optional<qint64> found = m_pager->count();
    // With allBut set, the rows in the marks are the exceptions: if 120 samples were found and all
    // 120 are unticked again, nothing is left to expire. When the count is not known this case
    // cannot be told here, and the run goes ahead.
    if (!m_search || ticked.none() || (ticked.allBut && found && ticked.rows.size() >= *found)) {
        widgets::WarnSelectSample();
        return;
    }
    if (!widgets::ask({QStringLiteral("Confirm Expire"), QStringLiteral("Are you sure you want to Expire sample?"),
                       widgets::MessageKind::WarningOkCancel}))
        return;
    // Some samples a commit, with the hourglass and, past two seconds, a progress with Cancel;
    // whatever ends the run, the samples expired by then stay so, and the list is searched again
    // to show what is left.
    ExpiryOutcome outcome;
    // The outcome is declared outside both lambdas so that it can be read after the run. If the
    // action fails before ExpireSamples returns, it still has its default value and neither
    // message below is due to it.
    m_pager->runAsRead([&] {
        widgets::RunAction(kTitle, [&] {
            widgets::RunProgress progress(QStringLiteral("Expiring the samples..."));
            const db::CancellableStatements cancellable(progress);
            // The answer of carryOn goes back to ExpireSamples with each report of progress, which
            // lets Cancel end the run between two steps.
            outcome = ExpireSamples(m_state.db(), *m_search, ticked,
                                    [&](qint64 done, qint64 total) { return progress.carryOn(done, total); });
        });
    });
    // The two tests are independent: a run can stop on a database failure and also have met
    // samples that were no longer due, and then both messages appear.
    if (outcome.failure)
        widgets::ReportDatabaseError(*outcome.failure, kTitle);
    if (!outcome.noLongerDue.isEmpty())
        widgets::WarnChangedByOthers(outcome.noLongerDue);
    // The search reads the boxes as they are now, not the filter of the search just expired, so
    // criteria edited since then take effect here.
    Command2_Click();
    // This comes after the new search. If the box is still ticked, its toggled signal clears the
    // marks through chk_exp_all_Click; if it is already clear, no signal is sent.
    chk_exp_all->setChecked(false);
    LV_ExpireSample->setFocus();
}

void ExpiredSampleTab::Command4_Click()
{
    const std::optional<qint64> days = ParseExpiryDays(txt_expiredate->text());
    if (!days) {
        warnPleaseEnterDate();
        txt_expiredate->setFocus();
        return;
    }
    // The printed list reads the client's date and none of the list's filters.
    const QDate lastPrintDay = QDate::currentDate().addDays(-*days);
    reporting::BatchDocument document;
    document.reportName = QStringLiteral("List_of_expire_sample.rpt");
    // With 40 days on 10-06-2015 the last print day is 01-05-2015, and the selection takes
    // MAX_PRINT before 02-05-2015. Adding the day keeps samples printed at any hour of 1 May.
    document.selection =
        reporting::Selection::field(QStringLiteral("view_sample_expire.MAX_PRINT")).lt(lastPrintDay.addDays(1));
    // The report gets the days as typed, without the blanks around them; the parsed number serves
    // the selection.
    document.formulas = {{QStringLiteral("expire_date"), txt_expiredate->text().trimmed()}};
    document.requireRecords = false;
    shell::ShowReport(m_state, document, shell::ReportDestination::Viewer, QStringLiteral(" List of Expired sample"));
}

void ExpiredSampleTab::Command6_Click()
{
    // Just the criteria are cleared. The number of days, the list, its ticks and m_search stay, so
    // Expire after New still works on the last search shown.
    txt_exp_batch->clear();
    widgets::ClearMaskedBox(msk_exp_sampleID, widgets::kSampleIdMask);
    txt_exp_des->clear();
    text_id->clear();
}

} // namespace pelmora::information::ui
