/*
 * Lays out the job controls in one row and passes what the user does with them to the window as
 * signals. The constructor builds and wires the widgets; setUp then has to fill the status list
 * before a status can be shown. The stored job's state lives in the widgets themselves:
 * showStoredJob writes the id as text into a hidden box, storedJobId reads it back, and
 * clearStoredJob makes the job on the window count as a new one. The batch number goes the same
 * way through its masked box.
 */
#include "registration/ui/JobHeaderBar.h"

#include "common/StoredFlags.h"
#include "registration/RegistrationLists.h"
#include "widgets/EnterKey.h"
#include "widgets/FieldCheck.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace pelmora::registration::ui {

using widgets::hiddenBox;
using widgets::named;

JobHeaderBar::JobHeaderBar(QWidget* parent) : QWidget(parent)
{
    Option1 = named(new QRadioButton(QStringLiteral("JBL"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("JBI"), this), "Option2");
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(Option1);
    kinds->addButton(Option2);
    Option1->setChecked(true);

    msk_reg_batch_no = named(new QLineEdit(this), "msk_reg_batch_no");
    widgets::SetUpMaskedBox(msk_reg_batch_no, widgets::kBatchNoMask);
    msk_reg_batch_no->setFixedWidth(90);
    cmdBatchno = named(new QPushButton(QStringLiteral("..."), this), "cmdBatchno");
    cmdBatchno->setFixedWidth(28);
    Command4 = named(new QToolButton(this), "Command4");
    Command4->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command4->setToolTip(QStringLiteral("Job list"));

    cbo_reg_status = named(new QComboBox(this), "cbo_reg_status");
    cbo_reg_status->setEnabled(false);
    cbo_reg_status->setMinimumWidth(150);
    v_status = named(new QLabel(this), "v_status");
    v_status->hide();
    txt_sam_reg_id = hiddenBox(this, "txt_sam_reg_id");
    txt_systemstaff = hiddenBox(this, "txt_systemstaff");
    txt_systemdate = hiddenBox(this, "txt_systemdate");
    lbl_iso_scope = named(new QLabel(this), "lbl_iso_scope");

    cmd_jbi_new =
        named(new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("NEW"), this), "cmd_jbi_new");
    Cmd_jbi_save =
        named(new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("SAVE"), this),
              "Cmd_jbi_save");
    cmd_jbi_del = named(new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("DELETE"), this),
                        "cmd_jbi_del");
    cmd_copy_job =
        named(new QPushButton(style()->standardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("COPY"), this),
              "cmd_copy_job");
    cmd_exp_lv = named(new QToolButton(this), "cmd_exp_lv");
    cmd_exp_lv->setIcon(style()->standardIcon(QStyle::SP_TitleBarUnshadeButton));
    cmd_exp_lv->setToolTip(QStringLiteral("List height"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Option1);
    layout->addWidget(Option2);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Batch No."), this));
    layout->addWidget(msk_reg_batch_no);
    layout->addWidget(cmdBatchno);
    layout->addWidget(Command4);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Status"), this));
    layout->addWidget(cbo_reg_status);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("ISO Scope :"), this));
    layout->addWidget(lbl_iso_scope);
    layout->addStretch(1);
    // The casts give the list one element type, since push buttons and tool buttons are mixed and
    // a braced list cannot find their common base by itself.
    for (QWidget* button :
         {static_cast<QWidget*>(cmd_jbi_new), static_cast<QWidget*>(Cmd_jbi_save), static_cast<QWidget*>(cmd_jbi_del),
          static_cast<QWidget*>(cmd_copy_job), static_cast<QWidget*>(cmd_exp_lv)})
        layout->addWidget(button);

    // The filter is needed because a QLineEdit with an input mask emits returnPressed only when
    // its text satisfies the mask, while Enter has to be told here for a half-typed number too.
    msk_reg_batch_no->installEventFilter(this);
    // clicked comes from the user and not from setChecked, so showKind can select an option
    // without kindChosen going back to the window.
    connect(Option1, &QRadioButton::clicked, this, [this] { emit kindChosen(QStringLiteral("L")); });
    connect(Option2, &QRadioButton::clicked, this, [this] { emit kindChosen(QStringLiteral("I")); });
    connect(cmd_jbi_new, &QPushButton::clicked, this, &JobHeaderBar::newClicked);
    connect(Cmd_jbi_save, &QPushButton::clicked, this, &JobHeaderBar::saveClicked);
    connect(cmd_exp_lv, &QToolButton::clicked, this, &JobHeaderBar::listHeightClicked);
    connect(cmd_copy_job, &QPushButton::clicked, this, &JobHeaderBar::copyClicked);
    connect(cmd_jbi_del, &QPushButton::clicked, this, &JobHeaderBar::deleteClicked);
    connect(Command4, &QToolButton::clicked, this, &JobHeaderBar::jobListClicked);
    connect(cmdBatchno, &QPushButton::clicked, this, &JobHeaderBar::batchPickClicked);
    WatchEdits(this, {cbo_reg_status}, [this] { emit edited(); });
}

bool JobHeaderBar::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the key press here, so that it does not travel on, for instance to a
    // dialog's default button.
    if (watched == msk_reg_batch_no && widgets::isEnterPress(event)) {
        emit batchNoEntered();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void JobHeaderBar::setUp()
{
    cbo_reg_status->clear();
    cbo_reg_status->addItems(JobStatusWords());
    showStatus(QStringLiteral("Sample Entered"));
}

void JobHeaderBar::showKind(const QString& regisFlag)
{
    (regisFlag == common::regisFlag::Jbl ? Option1 : Option2)->setChecked(true);
}

QString JobHeaderBar::kind() const
{
    return Option1->isChecked() ? QStringLiteral("L") : QStringLiteral("I");
}

void JobHeaderBar::showStatus(const QString& word)
{
    // findText gives -1 for a word that is not in the list, which leaves the box without a
    // selection. shownStatus then returns an empty text, although v_status still holds the word.
    cbo_reg_status->setCurrentIndex(cbo_reg_status->findText(word));
    v_status->setText(word);
}

QString JobHeaderBar::shownStatus() const
{
    return cbo_reg_status->currentText();
}

void JobHeaderBar::showIsoScope(const QString& scope)
{
    lbl_iso_scope->setText(scope);
}

void JobHeaderBar::showStoredJob(const JobHeader& header)
{
    // A value the header lacks becomes an empty text, not 0, because storedJobId takes any text
    // that parses as a number for a stored id.
    txt_sam_reg_id->setText(header.Id ? QString::number(*header.Id) : QString());
    txt_systemstaff->setText(header.SystemStaff ? QString::number(*header.SystemStaff) : QString());
    txt_systemdate->setText(header.SystemDate ? header.SystemDate->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                              : QString());
}

// Has to run before a new job is saved: JobSaving::save puts an id left in the hidden box into the
// request, and the new job would then carry the old job's id.
void JobHeaderBar::clearStoredJob()
{
    for (QLineEdit* hidden : {txt_sam_reg_id, txt_systemstaff, txt_systemdate})
        hidden->clear();
}

std::optional<qint64> JobHeaderBar::storedJobId() const
{
    bool stored = false;
    // The flag, not the value, tells whether there is an id: "42" gives 42, while an empty box
    // fails to parse and gives nothing.
    const qint64 id = txt_sam_reg_id->text().trimmed().toLongLong(&stored);
    return stored ? std::optional<qint64>(id) : std::nullopt;
}

QString JobHeaderBar::batchText() const
{
    return widgets::MaskedText(msk_reg_batch_no);
}

std::optional<QString> JobHeaderBar::batchNo() const
{
    // An empty box still shows the mask's blanks, "__/_____", so testing the text itself for
    // emptiness would take those for a number.
    if (widgets::IsMaskedEmpty(msk_reg_batch_no))
        return std::nullopt;
    return widgets::MaskedText(msk_reg_batch_no).trimmed();
}

void JobHeaderBar::showBatchNo(const QString& batchNo)
{
    widgets::ClearMaskedBox(msk_reg_batch_no, widgets::kBatchNoMask);
    msk_reg_batch_no->setText(batchNo);
}

void JobHeaderBar::focusBatchNo()
{
    msk_reg_batch_no->setFocus();
}

void JobHeaderBar::selectBatchNo()
{
    msk_reg_batch_no->setFocus();
    widgets::SelectMaskedBox(msk_reg_batch_no, widgets::kBatchNoMask);
}

QString JobHeaderBar::readBatchNo(widgets::FieldCheck& check, const QString& regisFlag)
{
    const std::optional<QString> typed = batchNo();
    // Only a JBI job is refused without a number; a JBL job passes with an empty text. After a
    // failure the empty text is returned as well, so the caller has to go by the check and not by
    // the result.
    if (regisFlag == common::regisFlag::Jbi && !typed) {
        widgets::WarnPleaseEnter(QStringLiteral("Batch No."));
        check.fail(msk_reg_batch_no);
    }
    return typed.value_or(QString());
}

// Sets the buttons by the job alone and knows nothing of the user's rights, so disableDenied has
// to run after it or a denied action would be offered again.
void JobHeaderBar::enableStoredJobButtons(bool stored)
{
    cmd_copy_job->setEnabled(stored);
    cmd_jbi_del->setEnabled(stored);
}

void JobHeaderBar::enableSave()
{
    Cmd_jbi_save->setEnabled(true);
}

void JobHeaderBar::enableBatchPick(bool enabled)
{
    cmdBatchno->setEnabled(enabled);
}

void JobHeaderBar::disableDenied(const ActionDenied& denied)
{
    using A = RegistrationAction;
    DisableDenied({{cmd_copy_job, A::CopyJob},
                   {Cmd_jbi_save, A::SaveJob},
                   {cmd_jbi_del, A::DeleteJob},
                   {cmdBatchno, A::PickBatchNo}},
                  denied);
}

} // namespace pelmora::registration::ui
