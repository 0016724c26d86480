/*
 * Runs the dialog in which the result of one task line is entered. The subject handed over by the
 * caller names the line; Form_Load() reads its stored values and remembers its status,
 * checkedEntry() turns the fields into a ResultEntry or refuses them, and OK hands the entry to
 * m_store. The remembered status goes back with the entry, so that the store can recognise a line
 * changed in the meantime. The dialog is accepted only after a successful store; after a refusal
 * or an error it stays open with the input. m_readOnly blocks OK for lines that are finished,
 * approved or could not be loaded.
 */
#include "tasks/ui/frmResultSample.h"

#include "common/AppState.h"
#include "common/DateTexts.h"
#include "common/ServerDates.h"
#include "common/ValueChecks.h"
#include "db/Database.h"
#include "shell/ModalExchange.h"
#include "tasks/ResultRules.h"
#include "tasks/TaskRights.h"
#include "widgets/EnterToTab.h"
#include "widgets/FieldCheck.h"
#include "widgets/KeyFilter.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"
#include "widgets/SelectAllOnFocus.h"
#include "workflow/StatusCodes.h"

#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace pelmora::tasks::ui {

namespace {

const QString kTitle = QStringLiteral("Result");

// The box must be made editable first, since a combo box has a completer only then. Typing
// proposes matching entries whatever their case, but free text remains possible and is never added
// to the list.
QComboBox* listBox(const char* name)
{
    auto* box = widgets::named(new QComboBox, name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    return box;
}

QLineEdit* limitBox(const char* name)
{
    auto* box = widgets::named(new QLineEdit, name);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(110);
    return box;
}

} // namespace

// The dialog has no parent window, and m_store works on the same database as m_db.
frmResultSample::frmResultSample(shell::WindowContext& context)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_subject(shell::requestOf<ResultSubject>(context)), m_role(context.state.CurrentRoleCode),
      m_db(context.state.db()), m_store(context.state.db())
{
    setWindowTitle(kTitle);
    setModal(true);
    build();
    Form_Load();
}

void frmResultSample::build()
{
    lbl_result_sampleid = widgets::named(new QLabel, "lbl_result_sampleid");
    lbl_result_item = widgets::named(new QLabel, "lbl_result_item");
    lbl_iso_desc = widgets::named(new QLabel, "lbl_iso_desc");
    lbl_iso_desc->setWordWrap(true);
    // The "_new" boxes take the input; db_result and db_unit further down only show what is stored
    // already.
    db_result_new = listBox("db_result_new");
    db_unit_new = listBox("db_unit_new");
    lblLOD = limitBox("lblLOD");
    lblLOQ = limitBox("lblLOQ");
    lblUvalue = limitBox("lblUvalue");
    db_result = widgets::named(new QLineEdit, "db_result");
    db_result->setReadOnly(true);
    db_unit = widgets::named(new QLineEdit, "db_unit");
    db_unit->setReadOnly(true);
    msk_com_date = widgets::named(new QLineEdit, "msk_com_date");
    widgets::SetUpMaskedBox(msk_com_date, widgets::kDateMask);
    msk_com_date->setFixedWidth(90);
    lbl_result_date = widgets::named(new QLabel(QStringLiteral("Result Date :")), "lbl_result_date");
    msk_result_date = widgets::named(new QLineEdit, "msk_result_date");
    widgets::SetUpMaskedBox(msk_result_date, widgets::kDateMask);
    msk_result_date->setFixedWidth(90);
    txt_item_remark = widgets::named(new QPlainTextEdit, "txt_item_remark");
    // Tab would otherwise be typed into the remark instead of moving to the next field.
    txt_item_remark->setTabChangesFocus(true);
    txt_item_remark->setFixedHeight(70);
    // Carries the line's status without showing it; the checks use m_statusAtLoad instead.
    txt_status = widgets::named(new QLineEdit, "txt_status");
    txt_status->setVisible(false);
    cmd_result_ok = widgets::named(new QPushButton(QStringLiteral("OK")), "cmd_result_ok");
    Command1 = widgets::named(new QPushButton(QStringLiteral("Cancel")), "Command1");
    // Buttons in a dialog are auto-default, so Enter in a field could press one of them. Here
    // Enter is meant to move on to the next field.
    cmd_result_ok->setAutoDefault(false);
    Command1->setAutoDefault(false);

    auto* grid = new QGridLayout;
    int row = 0;
    // Captures the row counter by reference, so each call takes the next grid row and the order of
    // the calls is the order on screen. The field spans the three columns beside its caption.
    auto addRow = [&](const QString& caption, QWidget* field, QLabel* captionLabel = nullptr) {
        grid->addWidget(captionLabel ? captionLabel : new QLabel(caption), row, 0);
        grid->addWidget(field, row, 1, 1, 3);
        ++row;
    };
    addRow(QStringLiteral("Sample ID :"), lbl_result_sampleid);
    addRow(QStringLiteral("Item :"), lbl_result_item);
    addRow(QStringLiteral("ISO :"), lbl_iso_desc);
    grid->addWidget(new QLabel(QStringLiteral("Result :")), row, 0);
    grid->addWidget(db_result_new, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Unit :")), row, 2);
    grid->addWidget(db_unit_new, row, 3);
    ++row;
    auto* limits = new QHBoxLayout;
    for (auto [caption, box] :
         {std::pair{"LOD :", lblLOD}, std::pair{"LOQ :", lblLOQ}, std::pair{"U Value :", lblUvalue}}) {
        limits->addWidget(new QLabel(QString::fromLatin1(caption)));
        limits->addWidget(box);
    }
    limits->addStretch();
    // The row is used first and then advanced, so the next widgets land below the limits.
    grid->addLayout(limits, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Previous Result :")), row, 0);
    grid->addWidget(db_result, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Unit :")), row, 2);
    grid->addWidget(db_unit, row, 3);
    ++row;
    auto* dates = new QHBoxLayout;
    dates->addWidget(msk_com_date);
    dates->addSpacing(20);
    dates->addWidget(lbl_result_date);
    dates->addWidget(msk_result_date);
    dates->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Commence Date :")), row, 0);
    grid->addLayout(dates, row++, 1, 1, 3);
    addRow(QStringLiteral("Remark :"), txt_item_remark);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_result_ok);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(txt_status);

    // The limits take digits and points only; Enter moves on in them and in the date boxes.
    for (QLineEdit* box : {lblLOD, lblLOQ, lblUvalue})
        new widgets::KeyFilter(box, QStringLiteral("0123456789."), widgets::KeyFilter::KeepTab);
    auto* selectAll = new widgets::SelectAllOnFocus(this);
    auto* enterToTab = new widgets::EnterToTab(this);
    for (QLineEdit* box : {lblLOD, lblLOQ, lblUvalue}) {
        selectAll->watch(box);
        enterToTab->watch(box);
    }
    for (QWidget* box : {static_cast<QWidget*>(db_result), static_cast<QWidget*>(db_unit),
                         static_cast<QWidget*>(msk_com_date), static_cast<QWidget*>(msk_result_date)})
        enterToTab->watch(box);
    // Sends the events of the result box through eventFilter(), which waits for the focus to leave
    // it.
    db_result_new->installEventFilter(this);

    connect(cmd_result_ok, &QPushButton::clicked, this, &frmResultSample::cmd_result_ok_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
}

void frmResultSample::Form_Load()
{
    lbl_result_sampleid->setText(QLatin1Char(' ') + m_subject.sampleNo);
    lbl_iso_desc->setText(QLatin1Char(' ') + m_subject.isoText);
    lbl_result_item->setText(QLatin1Char(' ') + m_subject.itemName);
    // Only these three roles see the result date; checkedEntry() handles the hidden box
    // separately.
    const bool datesShown = m_role == common::Role::LabManager || m_role == common::Role::AssistantGeneralManager
                            || m_role == common::Role::SystemSupport;
    lbl_result_date->setVisible(datesShown);
    msk_result_date->setVisible(datesShown);

    db_result_new->addItems(m_store.resultWords());
    db_unit_new->addItems(m_store.unitNames());
    // Filling a combo box selects its first entry; without this reset a result and a unit nobody
    // chose would stand there.
    db_result_new->setCurrentIndex(-1);
    db_unit_new->setCurrentIndex(-1);
    // Today by the server's clock is the starting value, replaced below only when a stored result
    // has its own date.
    msk_result_date->setText(common::ServerDate(m_db));

    // Without a stored line there is nothing to edit, so OK is blocked in two ways and the dialog
    // closes itself.
    const std::optional<StoredResult> stored = m_store.load(m_subject.line);
    if (!stored) {
        widgets::WarnChangedByOthers({m_subject.sampleNo});
        m_readOnly = true;
        cmd_result_ok->setEnabled(false);
        // This runs inside the constructor, before the dialog is shown. The zero timer delays the
        // reject until the event loop runs, when there is a dialog to close.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // Kept exactly as read, blanks included, because it is sent back for comparison; only the
    // tests below use a trimmed copy.
    m_statusAtLoad = stored->status;
    txt_status->setText(stored->status);
    // A line without a result starts with "Not Detected" as the proposal. A line that has one
    // shows it as the previous result and leaves the new box empty, so that a new value has to be
    // entered deliberately.
    if (stored->result.trimmed().isEmpty()) {
        db_result_new->setCurrentText(QStringLiteral("Not Detected"));
    } else {
        db_result->setText(stored->result);
        // A line stored without its dates keeps today as the result date.
        if (stored->resultDate)
            msk_result_date->setText(common::ScreenDate(*stored->resultDate));
        if (stored->commenceDate)
            msk_com_date->setText(common::ScreenDate(*stored->commenceDate));
    }
    txt_item_remark->setPlainText(stored->remarks);
    db_unit->setText(stored->unit);
    // While the line is in process and has an item, the limits come from the item; in any other
    // status, or without an item, they are those stored with the line. An item LOD of 0.01 beside
    // a line LOD of 0.02 thus shows 0.01 during processing and 0.02 afterwards.
    const bool inProcess = stored->status.trimmed() == workflow::status::Processing && stored->hasItem;
    lblLOD->setText(inProcess ? stored->itemLod : stored->lod);
    lblLOQ->setText(inProcess ? stored->itemLoq : stored->loq);
    lblUvalue->setText(inProcess ? stored->itemUValue : stored->uValue);
    if (stored->hasItem)
        db_unit_new->setCurrentText(stored->itemUnit);

    const QString status = stored->status.trimmed();
    // Set after all fields are filled, so a finished or approved line still shows its values.
    m_readOnly = status == workflow::status::Finished || status == workflow::status::Approved;
    for (QWidget* field :
         {static_cast<QWidget*>(lblLOD), static_cast<QWidget*>(lblLOQ), static_cast<QWidget*>(lblUvalue),
          static_cast<QWidget*>(db_unit), static_cast<QWidget*>(msk_com_date), static_cast<QWidget*>(msk_result_date),
          static_cast<QWidget*>(txt_item_remark), static_cast<QWidget*>(cmd_result_ok)})
        field->setEnabled(!m_readOnly);
}

// Opening the box's own list also takes the focus away, with the popup reason; a suggestion at
// that moment would change the text while the user is choosing. The event is passed on in every
// case, so the box still handles its loss of focus.
bool frmResultSample::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == db_result_new && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        SuggestResultFromLimits();
    return QDialog::eventFilter(watched, event);
}

// Replaces the result only when the rule returns one; otherwise the text stays as typed. It looks
// at the limits as they stand when the focus leaves the result box, so a limit changed later does
// not trigger it by itself.
void frmResultSample::SuggestResultFromLimits()
{
    if (const std::optional<QString> result =
            ResultFromLimits(db_result_new->currentText(), lblLOD->text(), lblLOQ->text()))
        db_result_new->setCurrentText(*result);
}

// Checks the fields in a fixed order and stops at the first refusal, so the user sees one warning
// at a time. An empty return means either a refusal or a blank result, and the caller stores
// nothing in both cases.
std::optional<ResultEntry> frmResultSample::checkedEntry()
{
    const QString result = db_result_new->currentText().trimmed();
    const bool given = !result.isEmpty();
    widgets::FieldCheck check;
    // Records the box at fault and returns the empty value, so each check can warn and leave in
    // one statement.
    auto refuse = [&check](QWidget* box) {
        check.fail(box);
        return std::nullopt;
    };
    // The result date box is hidden from most roles; a refusal of it leaves the focus beside it.
    QWidget* resultDateFocus = msk_result_date->isVisible() ? static_cast<QWidget*>(msk_result_date) : msk_com_date;

    if (given && widgets::IsMaskedEmpty(msk_com_date)) {
        widgets::WarnPleaseEnter(QStringLiteral("Commence Date"));
        return refuse(msk_com_date);
    }
    // Not tied to a given result: the commence date has to be valid even when the result is blank.
    const QDate commence = common::DateLiteral(widgets::MaskedText(msk_com_date));
    if (!common::IsValidDate(commence)) {
        widgets::WarnInvalidDate(QStringLiteral("Commence Date"));
        return refuse(msk_com_date);
    }
    if (given && widgets::IsMaskedEmpty(msk_result_date)) {
        widgets::WarnPleaseEnter(QStringLiteral("Result Date"));
        return refuse(resultDateFocus);
    }
    // The typed result date is only checked; the line stores the server's date and time. Where the
    // box is hidden, the date compared is the one that will be stored.
    const QDate resultDate = msk_result_date->isHidden() ? common::ServerDateTimeLiteral(m_db).date()
                                                         : common::DateLiteral(widgets::MaskedText(msk_result_date));
    // With a blank result an invalid result date is let through here, which is why the comparison
    // further down tests its validity once more.
    if (given && !common::IsValidDate(resultDate)) {
        widgets::WarnInvalidDate(QStringLiteral("Result Date"));
        return refuse(resultDateFocus);
    }
    // The unit has to be one of the list, compared without regard to case: "MG/KG" finds an entry
    // "mg/kg". The index is kept so that the entry gets the list's spelling.
    const int unit = db_unit_new->findText(db_unit_new->currentText().trimmed(), Qt::MatchFixedString);
    if (unit < 0) {
        widgets::ShowWarning(QStringLiteral("Please select unit from list "));
        return refuse(db_unit_new);
    }
    // The same day passes; only a result date before the commence date is refused.
    if (common::IsValidDate(resultDate) && resultDate < commence) {
        widgets::ShowWarning(QStringLiteral("Result Date less than Commence Date"));
        return refuse(msk_com_date);
    }
    // Skipped for a subject without a receive date. Commencing on the day of receipt is allowed.
    if (m_subject.receiveDate && commence < *m_subject.receiveDate) {
        widgets::ShowWarning(QStringLiteral("Commence Date  less than  Received Date"));
        return refuse(msk_com_date);
    }
    // The three values share their index with limitBoxes: 0 is LOD, 1 LOQ and 2 the U value. An
    // empty box leaves its value unset, which is different from a typed 0.
    std::optional<double> limits[3];
    const std::pair<QLineEdit*, const char*> limitBoxes[3] = {{lblLOD, "Please enter LOD in fomat number "},
                                                              {lblLOQ, "Please enter LOQ in fomat number "},
                                                              {lblUvalue, "Please enter U value in fomat number "}};
    for (int i = 0; i < 3; ++i) {
        const QString text = limitBoxes[i].first->text().trimmed();
        if (text.isEmpty())
            continue;
        // The key filter admits any sequence of digits and points, such as "1.2.3", so the text
        // still has to be parsed.
        limits[i] = common::ParseNumber(text);
        if (!limits[i]) {
            widgets::ShowWarning(QString::fromLatin1(limitBoxes[i].second));
            return refuse(limitBoxes[i].first);
        }
    }
    // A blank result has passed the checks above but gives nothing to store, so the dialog stays
    // open.
    if (!given)
        return std::nullopt;

    ResultEntry entry;
    entry.line = m_subject.line;
    entry.sampleNo = m_subject.sampleNo;
    // The status from loading, not a fresh one; reading it again here would hide a change made by
    // someone else.
    entry.statusSeen = m_statusAtLoad;
    entry.role = m_role;
    entry.result = result;
    entry.unit = db_unit_new->itemText(unit);
    entry.commenceDate = commence;
    entry.lod = limits[0];
    entry.loq = limits[1];
    entry.uValue = limits[2];
    entry.remarks = txt_item_remark->toPlainText();
    return entry;
}

// Asks the read-only state and the role's right again before anything is checked, and returns
// without a message if either forbids the entry.
void frmResultSample::cmd_result_ok_Click()
{
    if (m_readOnly || TaskRights::table().denies(m_role, TaskAction::EnterResult))
        return;
    const std::optional<ResultEntry> entry = checkedEntry();
    if (!entry)
        return;
    // Starts with the unsuccessful value, so only an outcome actually returned by the store can
    // lead to accept().
    StoreOutcome outcome = StoreOutcome::ChangedByOthers;
    // After an error the dialog stays open, and the typed values remain for another try.
    if (!widgets::RunAction(kTitle, [&] { outcome = m_store.store(*entry); }))
        return;
    if (outcome == StoreOutcome::ChangedByOthers) {
        widgets::WarnChangedByOthers({m_subject.sampleNo});
        return;
    }
    accept();
}

} // namespace pelmora::tasks::ui
