/*
 * Runs the search and bulk replace of certificate fields behind the controls that ReplaceTab lays
 * out. A search turns the typed criteria into a ReplaceSearch, which is kept in m_search and given
 * to the pager that fills the grid. Replace works from that kept search and not from the criteria
 * boxes, so edits typed after the last search do not change which lines are written. It then
 * searches again with what the boxes hold by that time. Database work goes through RunAction, and
 * the code after it checks whether a result arrived before going on.
 */
#include "sampledetail/ui/ReplacePanel.h"

#include "common/AppState.h"
#include "common/DateTexts.h"
#include "db/Query.h"
#include "sampledetail/ReplaceLists.h"
#include "sampledetail/SampleDetailRights.h"
#include "sampledetail/ui/ReplaceTab.h"
#include "sampledetail/ui/frmShowSampleDetail.h"
#include "widgets/BusyCursor.h"
#include "widgets/EnterAction.h"
#include "widgets/ListPager.h"
#include "widgets/ListViewSorter.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"
#include "widgets/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <algorithm>

namespace pelmora::sampledetail::ui {

namespace {

// Shows a null date as an empty cell and 5 March 2024 as 05-03-2024.
QString dayText(const QVariant& value)
{
    return value.isNull() ? QString() : db::Query::toDate(value).toString(QStringLiteral("dd-MM-yyyy"));
}

// The grid's columns: caption and width in twips; a hidden column keeps its name as caption.
QList<widgets::QueryColumn> foundColumns()
{
    // The date flag defaults to false, so only the date rows of the table below have to spell it
    // out.
    struct Column {
        const char* field;
        const char* caption;
        int twips;
        bool date = false;
    };
    static const Column columns[] = {
        {"batch_no", "Batch No.", 1000},
        {"receive_date", "Receive Date", 1300, true},
        {"due_date", "Due Date", 1000, true},
        {"sample_no", "Sample ID", 1000},
        {"samples", "samples", 0},
        {"sample_description", "Sample Description", 2800},
        {"lab_iden", "lab_iden", 0},
        {"customer_reference", "Customer's Reference", 2700},
        {"group_id", "group_id", 0},
        {"group_name", "group_name", 0},
        {"item_id", "item_id", 0},
        {"item_code", "Item Code", 1500},
        {"item_name", "Item Name", 3200},
        {"method_code", "Method Code", 1500},
        {"method_detail", "Method Name", 2500},
        {"analyst", "analyst", 0},
        {"amount", "amount", 0},
        {"result", "result", 0},
        {"unit", "unit", 0},
        {"commence_date", "commence_date", 0, true},
        {"result_date", "result_date", 0, true},
        {"cus_invioce_name", "cus_invioce_name", 0},
        {"cus_invoice_address", "cus_invoice_address", 0},
        {"cus_cer_name", "Customer Certificate", 2400},
        {"cus_cer_address", "cus_cer_address", 0},
        {"packaging_detail", "Packaging Detail", 3100},
        {"note", "Note", 2500},
        {"rid", "rid", 0},
        {"gid", "gid", 0},
        {"did", "did", 0},
    };
    QList<widgets::QueryColumn> out;
    for (const Column& c : columns) {
        widgets::QueryColumn column{.field = QString::fromLatin1(c.field),
                                    .header = QString::fromLatin1(c.caption),
                                    .width = widgets::widthOfTwips(c.twips)};
        // Only date columns get a formatter of their own; the others keep the default of
        // QueryColumn.
        if (c.date)
            column.format = dayText;
        out << column;
    }
    return out;
}

// Refills a box whose entries carry ids. An entry without an id gets an invalid QVariant, which
// chosenId reads as no choice. With keepText the typed text survives the refill even if its entry
// is gone; without it the box ends up empty.
void fillChoices(QComboBox* box, const QList<ReplaceChoice>& choices, bool keepText)
{
    // Without the blocker the refill would emit currentTextChanged, and on the customer box each
    // such signal can lead to an address query.
    const QSignalBlocker quiet(box);
    const QString text = box->currentText();
    box->clear();
    for (const ReplaceChoice& choice : choices)
        box->addItem(choice.text, choice.id ? QVariant(*choice.id) : QVariant());
    // Adding the first item to an empty box selects it, so the selection is taken back before the
    // text is set.
    box->setCurrentIndex(-1);
    box->setEditText(keepText ? text : QString());
}

// Refills a box of free texts. Its entries carry no ids because tickedValues takes the text
// itself, and the typed text is always put back.
void fillTexts(QComboBox* box, const QStringList& texts)
{
    const QSignalBlocker quiet(box);
    const QString text = box->currentText();
    box->clear();
    box->addItems(texts);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

// The id of the entry whose text is the box's text; nothing for the empty entry or a typed text
// that no entry has.
std::optional<qint64> chosenId(const QComboBox* box)
{
    // The text decides and not the current index, since a typed text need not move the index. Case
    // counts: with an entry "Water", typing "water" gives no id.
    const int index = box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    const QVariant id = index < 0 ? QVariant() : box->itemData(index);
    return id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
}

void tellInformation(const QString& text)
{
    widgets::tell({QStringLiteral("information"), text, widgets::MessageKind::Information});
}

} // namespace

// Connects the controls of a finished tab. The tab must have created them all before, as they are
// used here at once. The lists stay empty until enterTab reads them.
ReplacePanel::ReplacePanel(ReplaceTab* tab, common::AppState& state, QWidget* window)
    : QObject(window), m_tab(tab), m_state(state), m_found(new widgets::QueryTableModel(foundColumns(), this))
{
    // The grid is read a page at a time: in the search's own order, or a header's from the database.
    m_pager = new widgets::ListPager(*m_found, QStringLiteral("replace"), frmShowSampleDetail::errorTitle());
    auto* sorter = new widgets::ListViewSorter(this);
    m_found->showIn(m_tab->DataGrid1, *sorter);

    widgets::SetUpMaskedBox(m_tab->msk_ST_FRec, widgets::kDateMask);
    widgets::SetUpMaskedBox(m_tab->msk_ST_TRec, widgets::kDateMask);
    widgets::SetUpMaskedBox(m_tab->msksamplefrom, widgets::kSampleIdMask);
    widgets::SetUpMaskedBox(m_tab->msksampleto, widgets::kSampleIdMask);
    // Enter in one of the four range boxes does the same as the Search button.
    auto* enterSearches = new widgets::EnterAction([this] { cmdSearch_Click(); }, this);
    for (QLineEdit* box : {m_tab->msk_ST_FRec, m_tab->msk_ST_TRec, m_tab->msksamplefrom, m_tab->msksampleto})
        enterSearches->watch(box);

    connect(m_tab->cmdSearch, &QPushButton::clicked, this, &ReplacePanel::cmdSearch_Click);
    connect(m_tab->cmdreplace, &QPushButton::clicked, this, &ReplacePanel::cmdreplace_Click);
    connect(m_tab->Command6, &QPushButton::clicked, this, &ReplacePanel::Command6_Click);
    // Items and Group exclude each other: choosing one empties and disables the box of the other.
    // typedCriteria reads both boxes without looking at the radio buttons, so a text left behind
    // would still narrow the search.
    connect(m_tab->Option1, &QRadioButton::clicked, this, [this] {
        m_tab->dbogroupitem->setEditText(QString());
        m_tab->dboitem_maintance->setEnabled(true);
        m_tab->dbogroupitem->setEnabled(false);
    });
    connect(m_tab->Option2, &QRadioButton::clicked, this, [this] {
        m_tab->dbogroupitem->setEnabled(true);
        m_tab->dboitem_maintance->setEditText(QString());
        m_tab->dboitem_maintance->setEnabled(false);
    });
    const std::pair<QCheckBox*, QWidget*> switches[] = {{m_tab->chk1, m_tab->db_customer},
                                                        {m_tab->chk2, m_tab->dbomethod_name},
                                                        {m_tab->chk3, m_tab->dbosample_desc},
                                                        {m_tab->chk4, m_tab->db_jbl_con},
                                                        {m_tab->chk5, m_tab->txt_sample_note1}};
    // The connection listens to clicked, which setChecked from code does not emit; code that ticks
    // a box must enable the field itself. The pointers are captured by value because the array
    // ends with the constructor.
    for (const auto& [box, field] : switches)
        connect(box, &QCheckBox::clicked, field,
                [box, field] { field->setEnabled(box->checkState() != Qt::Unchecked); });

    connect(m_tab->db_customer, &QComboBox::currentTextChanged, this, &ReplacePanel::db_customer_Change);
    // Mouse tracking delivers move events with no button held, which the address tool tip depends
    // on.
    m_tab->db_customer->setMouseTracking(true);
    for (QComboBox* box : {m_tab->db_customer, m_tab->dbomethod_name, m_tab->dbosample_desc, m_tab->dboitem_maintance,
                           m_tab->dbogroupitem, m_tab->db_jbl_con}) {
        // Both the box and its line edit are watched, because typing in an editable box happens in
        // the line edit.
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        box->lineEdit()->setMouseTracking(true);
    }
}

// Keeps the tool tips in step with the texts and lets every event through. The filter runs before
// the control handles the event, so a key press still sees the old text and the following key
// release sees the new one.
bool ReplacePanel::eventFilter(QObject* watched, QEvent* event)
{
    QComboBox* box = qobject_cast<QComboBox*>(watched);
    // An event of the line edit is traced to its combo box through the parent.
    if (!box && watched->parent())
        box = qobject_cast<QComboBox*>(watched->parent());
    if (!box)
        return false;
    const QEvent::Type type = event->type();
    const bool keyOrRelease =
        type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease;
    if (box == m_tab->db_jbl_con) {
        // The packaging text is free: its tool tip is whatever it holds.
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && !box->currentText().isEmpty())
            box->setToolTip(box->currentText());
    } else if (box == m_tab->db_customer && type == QEvent::MouseMove) {
        // The address was looked up when the text changed, so moving the mouse costs no query.
        box->setToolTip(m_customerAddressTip);
    } else if (keyOrRelease && box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
        // For the remaining boxes, and for keys in the customer box, the tip changes only when the
        // text is exactly an entry. A half-typed name leaves the former tip.
        box->setToolTip(box->currentText());
    }
    return false;
}

// Runs on each change of the text, so while a name is being typed the database is asked only when
// the text equals an entry that has an id.
void ReplacePanel::db_customer_Change()
{
    if (m_tab->db_customer->currentText().trimmed().isEmpty())
        return;
    // A text of no customer, a customer deleted meanwhile or one without an address leave no address.
    const std::optional<qint64> customer = chosenId(m_tab->db_customer);
    // Cleared before the lookup, so that a failed query cannot leave the address of the previous
    // customer.
    m_customerAddressTip.clear();
    if (!customer)
        return;
    widgets::RunAction(frmShowSampleDetail::errorTitle(),
                       [&] { m_customerAddressTip = CustomerAddress(m_state.db(), *customer).value_or(QString()); });
}

void ReplacePanel::enterTab()
{
    widgets::RunAction(frmShowSampleDetail::errorTitle(), [&] {
        // All lists are loaded before the first box is touched, so a failed read leaves the boxes
        // as they were.
        const ReplaceLists lists = LoadReplaceLists(m_state.db());
        fillChoices(m_tab->db_customer, lists.customers, true);
        fillTexts(m_tab->dbosample_desc, lists.descriptions);
        fillChoices(m_tab->dbomethod_name, lists.methods, true);
        fillTexts(m_tab->db_jbl_con, lists.packagings);
        // Item and group are emptied on each entry, while the replacement fields above keep what
        // was typed.
        fillChoices(m_tab->dboitem_maintance, lists.items, false);
        fillChoices(m_tab->dbogroupitem, lists.groups, false);
    });
}

// Collects only the boxes that are filled; each bound of the two ranges may be missing on its own.
// The first bad entry stops the reading, shows its message and gets the focus.
std::optional<ReplaceCriteria> ReplacePanel::typedCriteria()
{
    ReplaceCriteria criteria;
    for (QLineEdit* box : {m_tab->msk_ST_FRec, m_tab->msk_ST_TRec}) {
        if (widgets::IsMaskedEmpty(box))
            continue;
        const QDate day = common::DateLiteral(widgets::MaskedText(box));
        if (!common::IsValidDate(day)) {
            widgets::WarnInvalidDate(QStringLiteral("Date"));
            box->setFocus();
            return std::nullopt;
        }
        (box == m_tab->msk_ST_FRec ? criteria.receivedFrom : criteria.receivedTo) = day;
    }
    // Sample IDs are compared as typed, a half-typed one with its blanks.
    if (!widgets::IsMaskedEmpty(m_tab->msksamplefrom))
        criteria.sampleFrom = widgets::MaskedText(m_tab->msksamplefrom);
    if (!widgets::IsMaskedEmpty(m_tab->msksampleto))
        criteria.sampleTo = widgets::MaskedText(m_tab->msksampleto);
    for (QComboBox* box : {m_tab->dboitem_maintance, m_tab->dbogroupitem}) {
        if (box->currentText().isEmpty())
            continue;
        const std::optional<qint64> id = chosenId(box);
        // A text that matches no entry is refused and not ignored, since ignoring it would widen
        // the search.
        if (!id) {
            tellInformation(box == m_tab->dboitem_maintance ? QStringLiteral("Please select item")
                                                            : QStringLiteral("Please select group"));
            box->setFocus();
            return std::nullopt;
        }
        (box == m_tab->dboitem_maintance ? criteria.itemId : criteria.groupId) = id;
    }
    // With all boxes empty the criteria are empty too. Search accepts that; Replace refuses it.
    return criteria;
}

void ReplacePanel::cmdSearch_Click()
{
    const widgets::BusyCursor busy;
    const std::optional<ReplaceCriteria> criteria = typedCriteria();
    // Refused criteria leave the former search and its lines in place.
    if (!criteria)
        return;
    // Panel and pager are given the same search object, so Replace reads its lines from the search
    // behind the grid.
    m_search = std::make_shared<ReplaceSearch>(m_state.db(), *criteria);
    m_pager->search(m_search);
    // The first page in the search's own order.
    m_tab->DataGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_found->sort(-1, Qt::AscendingOrder);
}

// Reads the fields whose boxes are ticked. Customer and method need an id and stop the replace
// without one; description, note and packaging are taken as they stand, even when empty.
std::optional<ReplaceValues> ReplacePanel::tickedValues()
{
    ReplaceValues values;
    if (m_tab->chk1->isChecked()) {
        values.customerId = chosenId(m_tab->db_customer);
        if (!values.customerId) {
            tellInformation(QStringLiteral("Please select customer"));
            return std::nullopt;
        }
    }
    if (m_tab->chk2->isChecked()) {
        values.methodId = chosenId(m_tab->dbomethod_name);
        if (!values.methodId) {
            tellInformation(QStringLiteral("Please select method"));
            return std::nullopt;
        }
    }
    if (m_tab->chk3->isChecked())
        values.description = m_tab->dbosample_desc->currentText();
    if (m_tab->chk5->isChecked())
        values.note = m_tab->txt_sample_note1->toPlainText();
    if (m_tab->chk4->isChecked())
        values.packaging = m_tab->db_jbl_con->currentText();
    return values;
}

// Checks everything before the first write: a search made, the right to replace, at least one
// criterion, usable values and the lines read. With no field ticked it only searches again.
void ReplacePanel::cmdreplace_Click()
{
    const bool anyTicked = m_tab->chk1->isChecked() || m_tab->chk2->isChecked() || m_tab->chk3->isChecked()
                           || m_tab->chk4->isChecked() || m_tab->chk5->isChecked();
    if (anyTicked) {
        // Replace writes the lines that the search shown finds, and never the whole database.
        if (!m_search || SampleDetailRights().denies(m_state.CurrentRoleCode, SampleDetailAction::SplitAndReplaceTabs))
            return;
        if (m_search->criteria().isEmpty()) {
            tellInformation(QStringLiteral("Please search with at least one criterion before replacing"));
            return;
        }
        std::optional<ReplaceValues> values = tickedValues();
        if (!values)
            return;
        // The flag tells a failed read from a search that found nothing, as both leave the list
        // empty.
        QList<FoundLine> lines;
        bool read = false;
        widgets::RunAction(frmShowSampleDetail::errorTitle(), [&] {
            const widgets::BusyCursor busy;
            lines = m_search->foundLines();
            read = true;
        });
        if (!read)
            return;
        // Asked once for the whole batch, and only when a method is to be written and at least one
        // line has a detail id. With 40 lines of which 2 have one, a single answer covers both.
        // The busy cursors live inside the two actions, so none is set by this method while the
        // question waits.
        if (values->methodId
            && std::any_of(lines.begin(), lines.end(), [](const FoundLine& line) { return line.detailId.has_value(); }))
            values->methodOnGroupLines =
                widgets::ask({QStringLiteral("Confirm replace method"),
                              QStringLiteral("Group item found, do you want to replace method on group item?"),
                              widgets::MessageKind::Question});
        std::optional<ReplaceResult> result;
        widgets::RunAction(frmShowSampleDetail::errorTitle(), [&] {
            const widgets::BusyCursor busy;
            result = ReplaceCertificateFields(m_state.db(), lines, *values);
        });
        if (!result) // the error was shown; nothing was written
            return;
        // The chosen method no longer exists, so the user has to pick another; the grid is not
        // searched again.
        if (*result == ReplaceResult::MethodGone) {
            tellInformation(QStringLiteral("Please select method"));
            return;
        }
        widgets::tell({QStringLiteral("result"), QStringLiteral("Data replacement completed"),
                       widgets::MessageKind::Information});
    }
    // Reads the grid afresh from the criteria boxes, so replaced lines that no longer match drop
    // out.
    cmdSearch_Click();
}

// Empties the replacement fields only. The ticks, the search criteria and the lines shown stay, so
// a customer or method still ticked is refused by the next Replace until one is chosen.
void ReplacePanel::Command6_Click()
{
    for (QComboBox* box : {m_tab->db_customer, m_tab->dbomethod_name, m_tab->dbosample_desc, m_tab->db_jbl_con}) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    m_tab->txt_sample_note1->clear();
}

} // namespace pelmora::sampledetail::ui
