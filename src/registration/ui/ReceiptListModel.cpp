/*
 * Serves the rows of a ReceiptList to a tree view as a flat table. One static table gives each
 * column its header, width and alignment: showIn applies the widths once, while data and
 * headerData look up the rest on request. setList swaps the rows inside a model reset. Row numbers
 * count from 1 and model rows from 0, and rowOfNumber converts between them.
 */
#include "registration/ui/ReceiptListModel.h"

#include "widgets/Twips.h"

#include <QColor>
#include <QHeaderView>
#include <QTreeView>

namespace pelmora::registration::ui {

namespace {

struct ColumnLook {
    const char* header;
    // 0 marks a column that showIn hides.
    int widthTwips;
    Qt::Alignment alignment;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

const std::array<ColumnLook, kReceiptColumnCount>& columnLooks()
{
    // The entries are found by column index, so their order must match the order of the cells in a
    // row. Surplus entries fail to compile, but missing ones would be filled with a null header
    // and width 0 and so simply be hidden.
    static const std::array<ColumnLook, kReceiptColumnCount> looks{{
        {"Sample Description", 1740, kLeft},
        {"Customer's Reference", 2140, kLeft},
        {"Sample ID", 1040, kLeft},
        {"Item Name", 1740, kLeft},
        {"ISO", 1000, kCentre},
        {"Method", 1940, kLeft},
        {"Analysts", 1540, kLeft},
        {"Price", 1000, kRight},
        {"sampleId", 0, kLeft},
        {"sampleCode", 0, kLeft},
        {"commodity", 0, kLeft},
        {"index", 0, kLeft},
        {"sampledes", 0, kLeft},
        {"cusref", 0, kLeft},
        {"lab_iden", 0, kLeft},
        {"gid", 0, kLeft},
        {"did", 0, kLeft},
        {"i", 0, kLeft},
        {"", 0, kLeft},
        {"", 0, kLeft},
        {"", 0, kLeft},
        {"Status", 1500, kLeft},
        {"matrix_mrl_id", 0, kLeft},
        {"MRL", 700, kRight},
        {"HQ LOQ", 1000, kRight},
        {"Unit", 1440, kCentre},
        {"Detected", 1000, kRight},
        {"Apply Detection", 1000, kCentre},
        {"Apply MRL", 1000, kCentre},
        {"Half MRL", 1000, kCentre},
    }};
    return looks;
}

} // namespace

ReceiptListModel::ReceiptListModel(QObject* parent) : QAbstractTableModel(parent) {}

void ReceiptListModel::showIn(QTreeView* view)
{
    view->setModel(this);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    // Lets the view take one row's height for all instead of measuring every row.
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Stretching would override the width that the table gives the last column.
    view->header()->setStretchLastSection(false);
    for (int column = 0; column < kReceiptColumnCount; ++column) {
        const int width = columnLooks()[std::size_t(column)].widthTwips;
        view->setColumnHidden(column, width == 0);
        if (width > 0)
            view->setColumnWidth(column, widgets::widthOfTwips(width, view));
    }
}

void ReceiptListModel::setList(ReceiptList list)
{
    // The reset makes attached views drop their indexes into the old rows. The selection goes with
    // them, so callers that need one select again by number.
    beginResetModel();
    m_list = std::move(list);
    endResetModel();
}

std::optional<ReceiptRowSource> ReceiptListModel::sourceAt(int row) const
{
    if (row < 0 || row >= m_list.rows.size())
        return std::nullopt;
    return m_list.rows.at(row).source;
}

int ReceiptListModel::rowOfNumber(int number) const
{
    // Rows are numbered from 1 in list order.
    const int row = number - 1;
    // With 3 rows, number 3 gives row 2, while 0 and 4 give -1.
    return row >= 0 && row < m_list.rows.size() ? row : -1;
}

int ReceiptListModel::firstRowNumberOfSample(int sample) const
{
    // Returns the row's own number, not its index. A miss gives -1, which rowOfNumber also turns
    // into -1, so the two can be chained without a check.
    for (const ReceiptRow& row : m_list.rows) {
        if (row.source.sample == sample)
            return row.number;
    }
    return -1;
}

int ReceiptListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children; answering 0 keeps the tree view flat.
    return parent.isValid() ? 0 : int(m_list.rows.size());
}

int ReceiptListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kReceiptColumnCount;
}

QVariant ReceiptListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_list.rows.size())
        return {};
    const ReceiptRow& row = m_list.rows.at(index.row());
    const auto column = ReceiptColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return row.cells[std::size_t(index.column())];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(columnLooks()[std::size_t(index.column())].alignment);
    case Qt::ForegroundRole:
        // Only the status cell of a canceled row turns red; its other cells keep the view's
        // default colour.
        if (column == ReceiptColumn::CanceledStatus && row.canceled)
            return QColor(255, 0, 0);
        return {};
    case SourceRole:
        return QVariant::fromValue(row.source);
    default:
        return {};
    }
}

QVariant ReceiptListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kReceiptColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(columnLooks()[std::size_t(section)].header);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columnLooks()[std::size_t(section)].alignment);
    return {};
}

} // namespace pelmora::registration::ui
