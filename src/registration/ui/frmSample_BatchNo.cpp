/*
 * Searches the registered jobs of one kind and leaves the batch number of the picked one in the
 * shared AppState. Two radio buttons choose the search: Option2 takes the recent jobs, Option1
 * those with the sample ID typed in the masked box. Both go through cmd_job_search_Click(), which
 * checks the input, and FillJobList(), which queries and fills the list. The customer text is
 * passed in both cases.
 */
#include "registration/ui/frmSample_BatchNo.h"

#include "common/AppState.h"
#include "db/Database.h"
#include "registration/JobPickList.h"
#include "shell/WindowRegistry.h"
#include "widgets/EnterKey.h"
#include "widgets/MaskedEdit.h"
#include "widgets/NamedControl.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::registration::ui {

namespace {

// The receive date needs its own sort type, because as plain text its order would follow the
// characters and not the calendar.
QList<widgets::QueryColumn> jobColumns()
{
    return {
        {.field = QStringLiteral("batch_no"), .header = QStringLiteral("Batch No"), .width = 76},
        {.field = QStringLiteral("receive_date"),
         .header = QStringLiteral("Receive Date"),
         .width = 83,
         .sort = widgets::ListSortType::Date},
        {.field = QStringLiteral("customer"), .header = QStringLiteral("Customer "), .width = 209},
    };
}

} // namespace

frmSample_BatchNo::frmSample_BatchNo(shell::WindowContext& context)
    : PickerDialog(jobColumns(), {.sorting = Sorting::PerColumn}), m_state(context.state),
      m_kind(context.handOff.CurrentRegisFlag)
{
    setWindowTitle(QStringLiteral("JB") + m_kind);
    widgets::named(list(), "lvwjob");
    list()->setMinimumSize(400, 240);

    auto* frame = widgets::named(new QGroupBox(this), "Frame1");
    Option1 = widgets::named(new QRadioButton(QStringLiteral("Sample ID"), frame), "Option1");
    Option2 = widgets::named(new QRadioButton(QStringLiteral("  2 Last Month"), frame), "Option2");
    msk_reg_batch_no = widgets::named(new QLineEdit(frame), "msk_reg_batch_no");
    // The mask set here must be the one Option2_Click() passes when it clears the box.
    widgets::SetUpMaskedBox(msk_reg_batch_no, widgets::kSampleIdMask);
    txt_job_cus = widgets::named(new QLineEdit(frame), "txt_job_cus");
    QPushButton* cmd_job_search = makeButton("cmd_job_search", QStringLiteral("Search"));
    cmd_job_search->setToolTip(QStringLiteral("View Job"));

    auto* fields = new QGridLayout(frame);
    fields->addWidget(Option1, 0, 0);
    fields->addWidget(msk_reg_batch_no, 0, 1);
    fields->addWidget(Option2, 1, 0);
    auto* label2 = widgets::named(new QLabel(QStringLiteral("Customer"), frame), "Label2");
    fields->addWidget(label2, 2, 0);
    fields->addWidget(txt_job_cus, 2, 1);
    fields->addWidget(cmd_job_search, 0, 2, 3, 1, Qt::AlignVCenter);
    fields->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(list(), 1);
    layout->addWidget(makeCancelButton("Command1"), 0, Qt::AlignRight);

    connect(cmd_job_search, &QPushButton::clicked, this, &frmSample_BatchNo::cmd_job_search_Click);
    connect(txt_job_cus, &QLineEdit::returnPressed, this, &frmSample_BatchNo::cmd_job_search_Click);
    connect(Option1, &QRadioButton::clicked, this, &frmSample_BatchNo::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmSample_BatchNo::Option2_Click);
    // The masked box gets its Enter key through eventFilter(), while the customer box uses
    // returnPressed.
    msk_reg_batch_no->installEventFilter(this);

    // setChecked() doesn't emit clicked, so Option2_Click() is called by hand to disable the
    // sample ID box. The button must be checked before the first search, which looks at it to
    // choose between the two searches.
    Option2->setChecked(true);
    Option2_Click();
    cmd_job_search_Click();
}

void frmSample_BatchNo::Option1_Click()
{
    msk_reg_batch_no->setEnabled(true);
}

void frmSample_BatchNo::Option2_Click()
{
    // The text is cleared as well as locked, so a return to Option1 starts with an empty mask and
    // not with an old sample ID.
    msk_reg_batch_no->setEnabled(false);
    widgets::ClearMaskedBox(msk_reg_batch_no, widgets::kSampleIdMask);
}

void frmSample_BatchNo::cmd_job_search_Click()
{
    if (Option2->isChecked()) {
        // An empty optional asks for the search without a sample ID; an empty string would be a
        // different request.
        FillJobList(std::nullopt);
        return;
    }
    // Reached with Option1 only. The box is tested through the mask helper because the text of an
    // empty masked box can still hold the mask's fixed characters. The old list stays when the
    // search is refused.
    if (widgets::IsMaskedEmpty(msk_reg_batch_no)) {
        widgets::tell(
            {QStringLiteral("warnning"), QStringLiteral("Please enter Batch No. "), widgets::MessageKind::Critical});
        return;
    }
    FillJobList(msk_reg_batch_no->text());
}

void frmSample_BatchNo::FillJobList(const std::optional<QString>& sampleNo)
{
    widgets::RunAction(windowTitle(), [&] {
        // The server's time goes along as the reference for the recent jobs, so that the period
        // doesn't depend on the workstation clock.
        db::Query rows = searchJobs(m_state.db(), {m_kind, txt_job_cus->text(), sampleNo}, m_state.db().serverNow());
        fill(rows);
        // Asked after fill(), so the count is that of the new search and the list is already empty
        // behind the message.
        if (model()->totalRows() == 0)
            widgets::tell(
                {QStringLiteral("Result"), QStringLiteral(" Search not found "), widgets::MessageKind::Information});
    });
}

void frmSample_BatchNo::clearResult()
{
    m_state.PickedJobBatchNo.reset();
}

bool frmSample_BatchNo::takeRow(int row)
{
    m_state.PickedJobBatchNo = model()->valueAt(row, QStringLiteral("batch_no")).toString();
    return true;
}

bool frmSample_BatchNo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == msk_reg_batch_no && widgets::isEnterPress(event)) {
        cmd_job_search_Click();
        // The search may have opened a message box or changed the focus, so the cursor is put back
        // for the next ID.
        msk_reg_batch_no->setFocus();
        // The key press is consumed here; otherwise the dialog could also take Enter as a press of
        // its default button.
        return true;
    }
    return PickerDialog::eventFilter(watched, event);
}

} // namespace pelmora::registration::ui
