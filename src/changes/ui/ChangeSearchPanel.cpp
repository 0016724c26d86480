/*
 * Builds the row of search boxes, fills its lists and turns what the boxes hold into search
 * criteria. The constructor makes and wires the controls but leaves the lists empty, so load() has
 * to run before the panel is of use. It keeps the looked-up items in m_items, from which
 * chosenItem() later finds the id behind the item text. search() reads the boxes afresh at each
 * call and gives nothing if a date is refused; criteria() wraps its result. The panel does not
 * react to its own search button, which the window connects.
 */
#include "changes/ui/ChangeSearchPanel.h"

#include "common/DateTexts.h"
#include "widgets/EnterKey.h"
#include "widgets/EnterToTab.h"
#include "widgets/FieldCheck.h"
#include "widgets/MaskedEdit.h"
#include "widgets/ShipmentTypes.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace pelmora::changes::ui {

namespace {

// NoInsert keeps a typed text from becoming an entry when Enter is pressed, so the list stays as
// load() filled it. The typed text still counts as the current text, which is what the search
// reads.
QComboBox* dataCombo(const char* name)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The tool tip shows the whole entry, which the box may cut.
    QObject::connect(box, &QComboBox::currentTextChanged, box, [box](const QString& text) { box->setToolTip(text); });
    return box;
}

// A box set up here is read back through widgets::IsMaskedEmpty and widgets::MaskedText, or
// through FieldCheck for a date, and not through its plain text.
QLineEdit* maskedBox(const char* name, const QString& mask)
{
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    widgets::SetUpMaskedBox(box, mask);
    return box;
}

} // namespace

// Serves both as the first list entry and as the mark for no analyst condition. search() compares
// it exactly, so "all" in small letters would be taken as a name.
const QString ChangeSearchPanel::kAllAnalysts = QStringLiteral("ALL");

ChangeSearchPanel::ChangeSearchPanel(QWidget* parent) : QWidget(parent)
{
    build();
}

void ChangeSearchPanel::build()
{
    db_ST_staff = dataCombo("db_ST_staff");
    msk_ST_FRec = maskedBox("msk_ST_FRec", widgets::kDateMask);
    msk_ST_TRec = maskedBox("msk_ST_TRec", widgets::kDateMask);
    db_item_maintance = dataCombo("db_item_maintance");
    db_item_maintance->setMinimumWidth(320);
    msk_batch_no = maskedBox("msk_batch_no", widgets::kBatchNoMask);
    msk_sample_no = maskedBox("msk_sample_no", widgets::kSampleIdMask);
    Option1 = new QRadioButton(QStringLiteral("JBL"));
    Option1->setObjectName(QStringLiteral("Option1"));
    // The two kinds need no button group: radio buttons with the same parent exclude each other,
    // and the layout below makes the panel the parent of both.
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("JBI"));
    Option2->setObjectName(QStringLiteral("Option2"));
    cbojobtype = new QComboBox;
    cbojobtype->setObjectName(QStringLiteral("cbojobtype"));
    cmd_st_search = new QToolButton;
    cmd_st_search->setObjectName(QStringLiteral("cmd_st_search"));
    cmd_st_search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmd_st_search->setIconSize(QSize(24, 24));
    cmd_st_search->setToolTip(QStringLiteral("View Job"));

    // The controls were made without a parent; adding them to this layout hands them to the panel,
    // which then deletes them.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Analyst")), 0, 0);
    grid->addWidget(db_ST_staff, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("From Receive Date ")), 0, 2);
    grid->addWidget(msk_ST_FRec, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("To ")), 0, 4);
    grid->addWidget(msk_ST_TRec, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Batch No.")), 0, 6);
    grid->addWidget(msk_batch_no, 0, 7);
    grid->addWidget(Option1, 0, 8);
    grid->addWidget(Option2, 0, 9);
    grid->addWidget(new QLabel(QStringLiteral("Item --> Code")), 1, 0);
    grid->addWidget(db_item_maintance, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Sample ID")), 1, 4);
    grid->addWidget(msk_sample_no, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Job Type")), 1, 6);
    grid->addWidget(cbojobtype, 1, 7, 1, 3);
    grid->addWidget(cmd_st_search, 0, 10, 2, 1);
    grid->setColumnStretch(1, 1);

    // Enter in the analyst list moves on; in the receive dates it goes from the first to the
    // second and on to the batch number.
    auto* enterToTab = new widgets::EnterToTab(this);
    enterToTab->watch(db_ST_staff);
    // The line edit inside an editable combo box is an object of its own with its own events, so
    // both are watched. lineEdit() is not null here because dataCombo() made the box editable.
    enterToTab->watch(db_ST_staff->lineEdit());
    msk_ST_FRec->installEventFilter(this);
    msk_ST_TRec->installEventFilter(this);

    // The job types follow the job kind; choosing the kind does not search.
    connect(Option1, &QRadioButton::clicked, this, [this] { widgets::FillShipmentTypes(cbojobtype, 0); });
    connect(Option2, &QRadioButton::clicked, this, [this] { widgets::FillShipmentTypes(cbojobtype, 1); });
}

// Sees the events of the two receive date boxes, on which build() installed it. Returning true
// swallows the Enter, so neither the box nor a default button of the window acts on it as well.
// The Tab focus reason makes the next box behave as if Tab had been pressed.
bool ChangeSearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (widgets::isEnterPress(event)) {
        if (watched == msk_ST_FRec) {
            msk_ST_TRec->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (watched == msk_ST_TRec) {
            msk_batch_no->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChangeSearchPanel::load(tasks::TaskLookups& lookups, const QString& staffName, const QDate& serverToday)
{
    db_ST_staff->clear();
    db_ST_staff->addItem(kAllAnalysts);
    for (const tasks::TaskAnalyst& analyst : lookups.analysts())
        db_ST_staff->addItem(analyst.name);
    // In an editable box this sets the text even if no entry matches, so a staff name missing from
    // the analysts is still shown and searched for.
    db_ST_staff->setCurrentText(staffName);

    // Kept in the order of the box, whose empty first entry shifts it by one: m_items[2] is entry
    // 3.
    m_items = lookups.items();
    db_item_maintance->clear();
    db_item_maintance->addItem(QString());
    for (const tasks::LookupEntry& item : m_items)
        db_item_maintance->addItem(item.text);
    db_item_maintance->setCurrentIndex(0);

    widgets::ShowMaskedDate(msk_ST_FRec, serverToday);
    widgets::ShowMaskedDate(msk_ST_TRec, serverToday);
    // setChecked() does not emit clicked, so the handlers from build() stay silent and the job
    // types have to be filled here.
    Option1->setChecked(true);
    widgets::FillShipmentTypes(cbojobtype, 0);
}

void ChangeSearchPanel::load(tasks::TaskLookups& lookups)
{
    // The null date only fills the parameter; both date boxes are emptied right after.
    load(lookups, kAllAnalysts, QDate());
    widgets::ShowMaskedDate(msk_ST_FRec, std::nullopt);
    widgets::ShowMaskedDate(msk_ST_TRec, std::nullopt);
}

QString ChangeSearchPanel::analystText() const
{
    return db_ST_staff->currentText();
}

// Goes by the text and not by the current index, because typing can leave the index on an older
// entry. The text has to match exactly, and of two items with the same text the first one wins.
std::optional<qint64> ChangeSearchPanel::chosenItem() const
{
    const QString text = db_item_maintance->currentText();
    if (text.isEmpty())
        return std::nullopt;
    for (const tasks::LookupEntry& item : m_items) {
        if (item.text == text)
            return item.id;
    }
    return std::nullopt; // a text that names no item does not narrow the search
}

std::optional<ChangeCriteria> ChangeSearchPanel::criteria() const
{
    const std::optional<RequestSearch> found = search();
    if (!found)
        return std::nullopt;
    ChangeCriteria criteria;
    // Assigning through the base reference fills just the RequestSearch part.
    static_cast<RequestSearch&>(criteria) = *found;
    return criteria;
}

std::optional<RequestSearch> ChangeSearchPanel::search() const
{
    widgets::FieldCheck check;
    RequestSearch search;
    search.receivedFrom = check.dateOrEmpty(msk_ST_FRec, QStringLiteral("Date"));
    // Tested after each date, so that a refused From ends the search before To is looked at and
    // the user gets one message at a time.
    if (!check.passed())
        return std::nullopt;
    search.receivedTo = check.dateOrEmpty(msk_ST_TRec, QStringLiteral("Date"));
    if (!check.passed())
        return std::nullopt;
    search.itemId = chosenItem();
    if (!widgets::IsMaskedEmpty(msk_batch_no))
        search.batchNo = widgets::MaskedText(msk_batch_no);
    if (!widgets::IsMaskedEmpty(msk_sample_no))
        search.sampleNo = widgets::MaskedText(msk_sample_no);
    // Index 0 is the entry for all job types and -1 means an empty list; neither sets a condition.
    if (cbojobtype->currentIndex() > 0)
        search.jobType = cbojobtype->currentText();
    if (analystText() != kAllAnalysts)
        search.analystName = analystText();
    // Set on each successful search, so a search covers one job kind, "L" for JBL or "I" for JBI.
    search.regisFlag = Option1->isChecked() ? QStringLiteral("L") : QStringLiteral("I");
    return search;
}

} // namespace pelmora::changes::ui
