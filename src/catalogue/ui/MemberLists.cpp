/*
 * Moves entries between a list of candidates and a list of members and records which member ids
 * were gained or lost since the last load. Entries arrive from GroupMembers as text and id; the id
 * kept under Qt::UserRole is what the moves, the change sets and the detail lookup work with. The
 * buttons and the drops update the same two sets, and memberIds gives the outcome to the caller.
 * The member list has to be up to date before a candidate search runs, because its ids are handed
 * to that search. Mouse, key and drop events come in through one event filter.
 */
#include "catalogue/ui/MemberLists.h"

#include "widgets/RunAction.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace pelmora::catalogue::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Error");
// What a drag between the two lists carries: the name of the list it started from.
const QString kDragFormat = QStringLiteral("application/x-pelmora-member-list");

// The boxes of "Item Detail" in their order: name, label, and what of the item each shows.
struct DetailBox {
    const char* name;
    const char* label;
    // A pointer to member lets one loop read a different QString field of MemberDetail for each
    // box.
    QString MemberDetail::*value;
};
// The order counts twice: layOut places the boxes by it and appends them to m_detailBoxes, and
// showDetail walks it again to fill them by index.
const DetailBox kDetailBoxes[] = {
    {"txt_gitem_code", "Code", &MemberDetail::code},
    {"txt_gitem_name", "Name", &MemberDetail::name},
    {"txt_gitem_price", "Price", &MemberDetail::price},
    {"txt_gitem_lod", "LOD", &MemberDetail::lod},
    {"txt_gitem_loq", "LOQ", &MemberDetail::loq},
    {"txt_gitem_uvalue", "Method Code", &MemberDetail::methodCode},
    {"txt_gitem_method", "Method", &MemberDetail::method},
    {"txt_gitem_unit", "Description", &MemberDetail::description},
    {"txt_gitem_analysts", "Analyst", &MemberDetail::staff},
    {"txt_gitem_itemtype", "Item Type", &MemberDetail::itemType},
};

// The new entry belongs to no list yet; the caller passes it to addItem, which takes ownership.
QListWidgetItem* entryItem(const MemberEntry& entry)
{
    auto* item = new QListWidgetItem(entry.text);
    item->setData(Qt::UserRole, entry.itemId);
    return item;
}

qint64 itemIdOf(const QListWidgetItem* entry)
{
    return entry->data(Qt::UserRole).toLongLong();
}

QListWidget* makeList(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // Several entries can be selected for the buttons, while a drag moves just the current one.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setAcceptDrops(true);
    list->viewport()->setAcceptDrops(true);
    // The list's tooltip shows its current entry whole.
    QObject::connect(list, &QListWidget::currentItemChanged, list,
                     [list](QListWidgetItem* current) { list->setToolTip(current ? current->text() : QString()); });
    return list;
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Inside a dialog an auto-default button could be pressed by Enter; here Enter belongs to the
    // search boxes.
    button->setAutoDefault(false);
    return button;
}

} // namespace

MemberLists::MemberLists(db::Database& db, QWidget* parent) : QWidget(parent), m_members(db)
{
    // The widgets must exist and carry their object names first: the connections below look the
    // buttons up by name.
    layOut();
    connect(findChild<QPushButton*>(QStringLiteral("cmd_group_add")), &QPushButton::clicked, this,
            &MemberLists::cmd_group_add_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmd_group_move")), &QPushButton::clicked, this,
            &MemberLists::cmd_group_move_Click);
    connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &MemberLists::Command1_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmd_group_serach")), &QPushButton::clicked, this,
            &MemberLists::cmd_group_serach_Click);
    connect(Lstitem, &QListWidget::itemClicked, this, [this](QListWidgetItem* entry) { showDetail(entry, true); });
    connect(Lstitemgroup, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* entry) { showDetail(entry, false); });
    // Mouse and drag events of a list go to its viewport, so a filter on the list itself would
    // miss them.
    for (QListWidget* list : {Lstitem, Lstitemgroup})
        list->viewport()->installEventFilter(this);
    for (QLineEdit* box : {txt_gserach_code, txt_gserach_name})
        box->installEventFilter(this);
    recount();
}

void MemberLists::layOut()
{
    Lstitem = makeList(QStringLiteral("Lstitem"), this);
    Lstitemgroup = makeList(QStringLiteral("Lstitemgroup"), this);
    txt_gserach_code = new QLineEdit(this);
    txt_gserach_code->setObjectName(QStringLiteral("txt_gserach_code"));
    txt_gserach_name = new QLineEdit(this);
    txt_gserach_name->setObjectName(QStringLiteral("txt_gserach_name"));
    lbl_item_count = new QLabel(this);
    lbl_item_count->setObjectName(QStringLiteral("lbl_item_count"));
    lblitemgroup = new QLabel(this);
    lblitemgroup->setObjectName(QStringLiteral("lblitemgroup"));

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Code"), this));
    search->addWidget(txt_gserach_code);
    search->addWidget(new QLabel(QStringLiteral("Name"), this));
    search->addWidget(txt_gserach_name);
    search->addWidget(makeButton(QStringLiteral("cmd_group_serach"), QStringLiteral("Search"), this));

    auto* candidates = new QVBoxLayout;
    candidates->addLayout(search);
    candidates->addWidget(Lstitem, 1);
    candidates->addWidget(lbl_item_count);

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(makeButton(QStringLiteral("cmd_group_add"), QStringLiteral(">>"), this));
    moves->addWidget(makeButton(QStringLiteral("cmd_group_move"), QStringLiteral("<<"), this));
    moves->addWidget(makeButton(QStringLiteral("Command1"), QStringLiteral("Remove All"), this));
    moves->addStretch();

    auto* members = new QVBoxLayout;
    members->addWidget(Lstitemgroup, 1);
    members->addWidget(lblitemgroup);

    auto* detail = new QGroupBox(QStringLiteral("Item Detail"), this);
    auto* detailGrid = new QGridLayout(detail);
    auto* id = new QLineEdit(detail);
    id->setObjectName(QStringLiteral("txt_gitem_id"));
    id->hide();
    // The hidden id box has to be the first entry, since showDetail writes the id to index 0 and
    // the visible boxes from index 1 on.
    m_detailBoxes << id;
    int index = 0;
    for (const DetailBox& box : kDetailBoxes) {
        auto* shown = new QLineEdit(detail);
        shown->setObjectName(QLatin1String(box.name));
        shown->setReadOnly(true);
        // The first five in the left column, the next five in the right one.
        const int row = index % 5;
        // Each label and box pair takes two grid columns. Index 7, for example, gives row 2 and 7
        // / 5 * 2 = 2, so its label stands in column 2 and its box in column 3.
        const int column = index / 5 * 2;
        detailGrid->addWidget(new QLabel(QLatin1String(box.label), detail), row, column);
        detailGrid->addWidget(shown, row, column + 1);
        m_detailBoxes << shown;
        ++index;
    }

    auto* lists = new QHBoxLayout;
    lists->addLayout(candidates, 1);
    lists->addLayout(moves);
    lists->addLayout(members, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(lists, 1);
    layout->addWidget(detail);
}

// Replaces the candidates only; the member list and the change record stay as they are.
void MemberLists::showAllItems()
{
    widgets::RunAction(kErrorTitle, [&] { fillCandidates(m_members.activeItems()); });
}

void MemberLists::showGroup(qint64 groupId)
{
    txt_gserach_code->clear();
    txt_gserach_name->clear();
    // The loaded members become the new starting point, so moves recorded for the group shown
    // before must not count against this one.
    forgetChanges();
    Lstitemgroup->clear();
    for (const MemberEntry& entry : m_members.members(groupId))
        Lstitemgroup->addItem(entryItem(entry));
    // Comes after the member list is filled, because fillCandidates ends with a recount of both
    // lists.
    fillCandidates(m_members.candidates(groupId));
    clearDetail();
}

void MemberLists::clearSearchAndDetail()
{
    txt_gserach_code->clear();
    txt_gserach_name->clear();
    clearDetail();
}

// Reads the list on screen, so moves that are not yet stored are included, in the order shown.
QList<qint64> MemberLists::memberIds() const
{
    QList<qint64> ids;
    for (int row = 0; row < Lstitemgroup->count(); ++row)
        ids << itemIdOf(Lstitemgroup->item(row));
    return ids;
}

// Makes the present member list the state that later moves are compared with; the lists themselves
// do not change.
void MemberLists::forgetChanges()
{
    m_added.clear();
    m_removed.clear();
}

void MemberLists::fillCandidates(const QList<MemberEntry>& entries)
{
    // clear() deletes the old entries, so a pointer to a candidate must not be kept across this
    // call.
    Lstitem->clear();
    for (const MemberEntry& entry : entries)
        Lstitem->addItem(entryItem(entry));
    recount();
}

void MemberLists::moveIn(QListWidgetItem* entry)
{
    const qint64 id = itemIdOf(entry);
    // An id found in m_removed was a member at load time, so its return cancels that removal
    // instead of counting as an addition. If member 7 is taken out and brought back, both sets end
    // up empty and membersChanged() is false.
    if (!m_removed.remove(id))
        m_added.insert(id);
    // takeItem gives up ownership without deleting and addItem takes it over, so the same entry,
    // with its id, lives on in the other list.
    Lstitemgroup->addItem(Lstitem->takeItem(Lstitem->row(entry)));
}

void MemberLists::moveOut(QListWidgetItem* entry)
{
    const qint64 id = itemIdOf(entry);
    // The mirror of moveIn: an item added since the load just drops out of m_added, and only a
    // member from the load is noted in m_removed.
    if (!m_added.remove(id))
        m_removed.insert(id);
    Lstitem->addItem(Lstitemgroup->takeItem(Lstitemgroup->row(entry)));
}

// moveIn and moveOut do not update the labels, so their callers run this once after the last move.
void MemberLists::recount()
{
    lbl_item_count->setText(QStringLiteral(" Total : ") + QString::number(Lstitem->count())
                            + QStringLiteral(" Items "));
    lblitemgroup->setText(QStringLiteral("Total : ") + QString::number(Lstitemgroup->count())
                          + QStringLiteral(" Items"));
}

void MemberLists::cmd_group_add_Click()
{
    QList<QListWidgetItem*> chosen = Lstitem->selectedItems();
    // selectedItems() promises no order, so the entries are sorted by row to arrive among the
    // members as they stood here. The sort is finished before the first move shifts the rows.
    std::sort(chosen.begin(), chosen.end(),
              [&](QListWidgetItem* a, QListWidgetItem* b) { return Lstitem->row(a) < Lstitem->row(b); });
    for (QListWidgetItem* entry : std::as_const(chosen))
        moveIn(entry);
    // Members selected earlier would otherwise still be taken out by the next "<<".
    Lstitemgroup->clearSelection();
    recount();
}

void MemberLists::cmd_group_move_Click()
{
    for (QListWidgetItem* entry : Lstitemgroup->selectedItems()) {
        const qint64 id = itemIdOf(entry);
        // Same bookkeeping as moveOut, which is not used here because it would also put the entry
        // into the candidate list.
        if (!m_added.remove(id))
            m_removed.insert(id);
        // The entry is deleted rather than handed over, as the search below rebuilds the candidate
        // list from the database. It must be gone by then, or its id would still be passed on as a
        // member.
        delete Lstitemgroup->takeItem(Lstitemgroup->row(entry));
    }
    recount();
    // The candidates again: every active item that is no member, the returned ones among them.
    txt_gserach_code->clear();
    txt_gserach_name->clear();
    cmd_group_serach_Click();
}

void MemberLists::Command1_Click()
{
    // With no members nothing is selected, yet the search boxes are still emptied and the
    // candidates read again.
    Lstitemgroup->selectAll();
    cmd_group_move_Click();
}

void MemberLists::cmd_group_serach_Click()
{
    // The search receives the member ids on screen, not the stored ones, so it takes account of
    // unsaved moves.
    widgets::RunAction(kErrorTitle, [&] {
        fillCandidates(m_members.search({txt_gserach_code->text(), txt_gserach_name->text()}, memberIds()));
    });
}

// Clicks in both lists end here; only a candidate click also sets the tooltip of the method box.
void MemberLists::showDetail(QListWidgetItem* entry, bool setsMethodTip)
{
    widgets::RunAction(kErrorTitle, [&] {
        const std::optional<MemberDetail> detail = m_members.detail(itemIdOf(entry));
        // With no detail for the id, the boxes keep what they showed before.
        if (!detail)
            return;
        m_detailBoxes.at(0)->setText(QString::number(detail->id));
        int index = 1;
        // Starts at index 1, behind the id box, and relies on m_detailBoxes having the order of
        // kDetailBoxes.
        for (const DetailBox& box : kDetailBoxes)
            m_detailBoxes.at(index++)->setText((*detail).*box.value);
        if (setsMethodTip)
            findChild<QLineEdit*>(QStringLiteral("txt_gitem_method"))->setToolTip(detail->method);
    });
}

void MemberLists::clearDetail()
{
    for (QLineEdit* box : std::as_const(m_detailBoxes))
        box->clear();
}

// Gives null for any other object, which is how eventFilter tells list events from the rest.
QListWidget* MemberLists::listOfViewport(QObject* viewport) const
{
    if (viewport == Lstitem->viewport())
        return Lstitem;
    if (viewport == Lstitemgroup->viewport())
        return Lstitemgroup;
    return nullptr;
}

void MemberLists::startDrag(QListWidget* source)
{
    auto* mime = new QMimeData;
    // Only the list's name travels; the entry is not in the data, and the drop handler takes the
    // current entry of the named list.
    mime->setData(kDragFormat, source->objectName().toUtf8());
    auto* drag = new QDrag(source);
    drag->setMimeData(mime);
    // One picture where a drop moves the entry, another where it does nothing.
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
    drag->setDragCursor(style()->standardIcon(QStyle::SP_FileIcon).pixmap(size), Qt::MoveAction);
    drag->setDragCursor(style()->standardIcon(QStyle::SP_BrowserStop).pixmap(size), Qt::IgnoreAction);
    // Blocks until the drag ends. A drop on the other list is handled by eventFilter meanwhile, so
    // the entry may have changed lists when this returns.
    drag->exec(Qt::MoveAction);
}

bool MemberLists::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == txt_gserach_code || watched == txt_gserach_name) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both Enter keys start the search and are consumed here; other keys go on to the box.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmd_group_serach_Click();
            return true;
        }
        return false;
    }
    QListWidget* list = listOfViewport(watched);
    if (!list)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Remembered in viewport coordinates, like the move positions it is compared with. The
        // event goes on to the list, which makes the pressed entry current, and that is the entry
        // a drop moves.
        m_pressedAt = static_cast<QMouseEvent*>(event)->position().toPoint();
        break;
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both directions: with a start distance of 10, a move of 6
        // across and 4 down begins a drag, one of 5 and 4 does not.
        if (move->buttons() != Qt::NoButton
            && (move->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            startDrag(list);
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Only the other list's entries may land here.
        auto* over = static_cast<QDragMoveEvent*>(event);
        // data() is empty when the format is absent, so drags from elsewhere are refused along
        // with those from this same list.
        const QByteArray from = over->mimeData()->data(kDragFormat);
        if (!from.isEmpty() && QString::fromUtf8(from) != list->objectName())
            over->acceptProposedAction();
        else
            over->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString from = QString::fromUtf8(drop->mimeData()->data(kDragFormat));
        // A name that matches neither list leaves the source null, and the drop is then ignored.
        QListWidget* source = from == Lstitem->objectName()        ? Lstitem
                              : from == Lstitemgroup->objectName() ? Lstitemgroup
                                                                   : nullptr;
        // A drop moves the other list's current entry; any other drop does nothing.
        if (source && source != list && source->currentItem()) {
            // The list dropped on is the other one, so the source alone decides the direction.
            // Both moves keep the change record right.
            if (source == Lstitem)
                moveIn(source->currentItem());
            else
                moveOut(source->currentItem());
            recount();
            drop->acceptProposedAction();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pelmora::catalogue::ui
