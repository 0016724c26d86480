/*
 * Builds the search boxes of a task window and turns what they hold into filter objects. load()
 * must run before a filter is read, since it fills the lists against which typed texts are
 * matched. The caller reads the two dates through a FieldCheck, then hands them with the same
 * check to filter() or printFilter(), which give nothing once that check has failed. Both end in
 * readFilter(), which adds the matched analyst to the fields from jobFilter(); patternFilter()
 * goes straight to jobFilter() and refuses nothing.
 */
#include "tasks/ui/TaskFilterPanel.h"

#include "common/ServerDates.h"
#include "widgets/FieldCheck.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ShipmentTypes.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace pelmora::tasks::ui {

namespace {

template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A box with an input mask that selects its whole text when it gets the focus.
QLineEdit* maskedBox(const char* name, const QString& mask, int width)
{
    auto* box = named(new QLineEdit, name);
    widgets::SetUpMaskedBox(box, mask);
    box->setFixedWidth(width);
    return box;
}

// An editable box over a list whose entries stand for ids: what the old data combos were.
QComboBox* dataCombo(const char* name, int minimumWidth)
{
    // setEditable(true) has to come first: it gives the combo its default completer, and
    // completer() is null on a box that is not editable. NoInsert keeps a typed text from becoming
    // an entry, which would have no id and, in the analyst box, no partner in m_analysts.
    auto* box = named(new QComboBox, name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    box->setMinimumWidth(minimumWidth);
    // The entry's whole text as tooltip, for the long item and method texts.
    QObject::connect(box, &QComboBox::currentTextChanged, box, [box](const QString& text) { box->setToolTip(text); });
    return box;
}

// The text of a masked box as far as it was typed ("58/12___" gives "58/12"; an untouched box "").
QString typedText(const QLineEdit* box)
{
    // The emptiness test comes first because removing the underscores alone would leave any fixed
    // characters of an untouched mask, and they would then count as a typed value.
    return widgets::IsMaskedEmpty(box) ? QString() : box->text().remove(QLatin1Char('_')).trimmed();
}

QLabel* label(const QString& text)
{
    return new QLabel(text);
}

} // namespace

TaskFilterPanel::TaskFilterPanel(QWidget* parent) : QWidget(parent)
{
    build();
}

// The controls start without a parent; putting them into the grid, which is installed on the
// panel, makes them its children and ties their lifetime to it.
void TaskFilterPanel::build()
{
    db_ST_staff = dataCombo("db_ST_staff", 200);
    msk_ST_FRec = maskedBox("msk_ST_FRec", widgets::kDateMask, 90);
    msk_ST_TRec = maskedBox("msk_ST_TRec", widgets::kDateMask, 90);
    cbo_task_status = named(new QComboBox, "cbo_task_status");
    cbo_task_status->setEditable(true);
    cbo_task_status->setInsertPolicy(QComboBox::NoInsert);
    cbo_task_status->setMinimumWidth(170);
    cmd_st_search = named(new QToolButton, "cmd_st_search");
    cmd_st_search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmd_st_search->setIconSize(QSize(32, 32));
    cmd_st_search->setToolTip(QStringLiteral("View Job"));
    cmd_st_search->setFocusPolicy(Qt::StrongFocus);
    msk_batch_no = maskedBox("msk_batch_no", widgets::kBatchNoMask, 80);
    Option1 = named(new QRadioButton(QStringLiteral("JBL")), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("JBI")), "Option2");
    Option1->setChecked(true);
    db_item_maintance = dataCombo("db_item_maintance", 380);
    msk_sample_no = maskedBox("msk_sample_no", widgets::kSampleIdMask, 80);
    cbojobtype = named(new QComboBox, "cbojobtype");
    cbojobtype->setMinimumWidth(170);
    db_Method = dataCombo("db_Method", 380);

    auto* kinds = new QHBoxLayout;
    kinds->addWidget(Option1);
    kinds->addWidget(Option2);
    kinds->addStretch();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label(QStringLiteral("Analyst")), 0, 0);
    grid->addWidget(db_ST_staff, 0, 1);
    grid->addWidget(label(QStringLiteral("From Receive Date ")), 0, 2);
    grid->addWidget(msk_ST_FRec, 0, 3);
    grid->addWidget(label(QStringLiteral("To ")), 0, 4);
    grid->addWidget(msk_ST_TRec, 0, 5);
    grid->addWidget(label(QStringLiteral("Status")), 0, 6);
    grid->addWidget(cbo_task_status, 0, 7);
    grid->addWidget(cmd_st_search, 0, 8, 3, 1, Qt::AlignTop);
    grid->addWidget(label(QStringLiteral("Batch No.")), 1, 0);
    grid->addWidget(msk_batch_no, 1, 1, Qt::AlignLeft);
    grid->addLayout(kinds, 1, 2, 1, 2);
    grid->addWidget(label(QStringLiteral("Item --> Code")), 1, 4);
    grid->addWidget(db_item_maintance, 1, 5, 1, 3);
    grid->addWidget(label(QStringLiteral("Sample ID")), 2, 0);
    grid->addWidget(msk_sample_no, 2, 1, Qt::AlignLeft);
    grid->addWidget(label(QStringLiteral("Job Type")), 2, 2);
    grid->addWidget(cbojobtype, 2, 3);
    grid->addWidget(label(QStringLiteral("Method Code --> Name")), 2, 4);
    grid->addWidget(db_Method, 2, 5, 1, 3);
    grid->setColumnStretch(9, 1);

    // The filter rows read in regular type under the window's bold one.
    for (QWidget* child : findChildren<QWidget*>()) {
        // The loop finds only widgets that already belong to the panel, so it has to stay after
        // the layout is filled. Changing a copy of each widget's font alters the weight and keeps
        // family and size.
        QFont regular = child->font();
        regular.setBold(false);
        child->setFont(regular);
    }

    connect(cbo_task_status, &QComboBox::activated, this,
            [this] { cbo_task_status->setToolTip(cbo_task_status->currentText()); });
    // setChecked() does not emit clicked, so load() has to fill the job types itself.
    connect(Option1, &QRadioButton::clicked, this, [this] { widgets::FillShipmentTypes(cbojobtype, 0); });
    connect(Option2, &QRadioButton::clicked, this, [this] { widgets::FillShipmentTypes(cbojobtype, 1); });
}

void TaskFilterPanel::load(TaskLookups& lookups, const QString& staffName, common::Role role,
                           const QStringList& statusChoices, const QDateTime& serverNow)
{
    // The analysts are kept in the order in which they are added to the box below the "ALL" entry,
    // so the list and the box must be filled together.
    m_analysts = lookups.analysts();
    db_ST_staff->clear();
    db_ST_staff->addItem(kAllAnalysts);
    for (const TaskAnalyst& analyst : std::as_const(m_analysts))
        db_ST_staff->addItem(analyst.name);

    for (auto [box, entries] :
         {std::pair{db_item_maintance, lookups.items()}, std::pair{db_Method, lookups.methods()}}) {
        box->clear();
        // The blank entry 0 carries no id. A blank box matches it, and filter() takes that as no
        // restriction.
        box->addItem(QString());
        for (const LookupEntry& entry : entries)
            box->addItem(entry.text, entry.id);
    }

    // On an editable box setCurrentText() only sets the text, so the matching entry is looked up
    // and chosen afterwards, which also brings in the list's spelling. A name that is not in the
    // list stays as text, and readFilter() refuses it later.
    db_ST_staff->setCurrentText(staffName);
    if (const int own = namedEntry(db_ST_staff); own >= 0)
        db_ST_staff->setCurrentIndex(own);
    msk_ST_FRec->setText(common::ServerDateAddMonths(serverNow, -1));
    msk_ST_TRec->setText(common::ServerDate(serverNow));
    Option1->setChecked(true);
    // The job types must be in the box before the role's preset looks for its entry below.
    widgets::FillShipmentTypes(cbojobtype, 0);
    cbo_task_status->clear();
    cbo_task_status->addItems(statusChoices);
    cbo_task_status->setCurrentIndex(statusChoices.indexOf(kProcessingAndReworked));
    if (role == common::Role::AssistantGeneralManager)
        cbojobtype->setCurrentIndex(cbojobtype->findText(kShipmentJobTypes));
}

int TaskFilterPanel::namedEntry(const QComboBox* box)
{
    // Goes by the shown text and not by currentIndex(), which need not follow what was typed. The
    // whole text is compared, and of two entries with the same text the first is found.
    return box->findText(box->currentText(), Qt::MatchFixedString);
}

// An empty return has two meanings, so callers must look at matched: true stands for the first
// entry, all analysts, and false for a text that names nobody. Entry 3 gives the analyst at
// position 2 of m_analysts.
std::optional<TaskAnalyst> TaskFilterPanel::namedAnalyst(bool* matched) const
{
    const int entry = namedEntry(db_ST_staff);
    *matched = entry >= 0;
    if (entry <= 0)
        return std::nullopt;
    return m_analysts.value(entry - 1);
}

std::optional<QDate> TaskFilterPanel::fromDate(widgets::FieldCheck& check) const
{
    return check.dateOrEmpty(msk_ST_FRec, QStringLiteral("Date"));
}

std::optional<QDate> TaskFilterPanel::toDate(widgets::FieldCheck& check) const
{
    return check.dateOrEmpty(msk_ST_TRec, QStringLiteral("Date"));
}

// A date refused earlier ends the method at its first test without a second warning. The boxes are
// then tested in the order item, method, analyst, and the first that fails ends the reading, so at
// most one warning appears.
std::optional<TaskFilter> TaskFilterPanel::filter(const ReceiveDates& dates, widgets::FieldCheck& check) const
{
    if (!check.passed())
        return std::nullopt;
    std::optional<qint64> itemId;
    std::optional<qint64> methodId;
    // Each tuple points at the local that receives its id. Entry 0 leaves it empty; a later entry
    // gives the id that load() stored with it.
    for (auto [box, word, id] :
         {std::tuple{db_item_maintance, "item", &itemId}, std::tuple{db_Method, "method", &methodId}}) {
        const int entry = namedEntry(box);
        if (entry < 0) {
            widgets::WarnPleaseSelect(QString::fromLatin1(word));
            check.fail(box);
            return std::nullopt;
        }
        if (entry > 0)
            *id = box->itemData(entry).toLongLong();
    }
    std::optional<TaskFilter> filter = readFilter(dates, check);
    if (filter) {
        filter->itemId = itemId;
        filter->methodId = methodId;
    }
    return filter;
}

std::optional<TaskFilter> TaskFilterPanel::printFilter(const ReceiveDates& dates, widgets::FieldCheck& check) const
{
    // An item or method text that names no entry does not stop the print, since those boxes are
    // not looked at here.
    if (!check.passed())
        return std::nullopt;
    return readFilter(dates, check);
}

std::optional<TaskFilter> TaskFilterPanel::readFilter(const ReceiveDates& dates, widgets::FieldCheck& check) const
{
    bool matched = false;
    const std::optional<TaskAnalyst> analyst = namedAnalyst(&matched);
    if (!matched) {
        widgets::WarnPleaseSelect(QStringLiteral("analyst"));
        check.fail(db_ST_staff);
        return std::nullopt;
    }
    TaskFilter filter = jobFilter(dates);
    filter.analyst = analyst;
    return filter;
}

// No box is matched against its list here, so a text that names no entry passes without a warning.
TaskFilter TaskFilterPanel::patternFilter(const ReceiveDates& dates) const
{
    TaskFilter filter = jobFilter(dates);
    filter.analystPattern = db_ST_staff->currentText();
    filter.itemPattern = db_item_maintance->currentText();
    filter.methodPattern = db_Method->currentText();
    return filter;
}

TaskFilter TaskFilterPanel::jobFilter(const ReceiveDates& dates) const
{
    TaskFilter filter;
    filter.receivedFrom = dates.from;
    filter.receivedTo = dates.to;
    filter.regisFlag = Option1->isChecked() ? QStringLiteral("L") : QStringLiteral("I");
    filter.batchNo = typedText(msk_batch_no);
    filter.sampleNo = typedText(msk_sample_no);
    if (jobTypeText() != kAllJobTypes)
        filter.jobType = jobTypeText();
    filter.statuses = TaskFilter::statusCodes(statusText());
    return filter;
}

// Reads the boxes without a warning or a change of focus. An unmatched name gets a scope of its
// own, because an empty analyst in the filter would read as all analysts.
TaskSearchScope TaskFilterPanel::searchScope() const
{
    const QStringList statuses = TaskFilter::statusCodes(statusText());
    bool matched = false;
    const std::optional<TaskAnalyst> analyst = namedAnalyst(&matched);
    if (!matched)
        return TaskSearchScope::unmatchedAnalyst(statuses);
    TaskFilter scope;
    scope.analyst = analyst;
    scope.statuses = statuses;
    return TaskSearchScope::of(scope);
}

QString TaskFilterPanel::analystText() const
{
    return db_ST_staff->currentText();
}

QString TaskFilterPanel::jobTypeText() const
{
    return cbojobtype->currentText();
}

QString TaskFilterPanel::statusText() const
{
    return cbo_task_status->currentText();
}

} // namespace pelmora::tasks::ui
