/*
 * Fills a flat, checkable tree with split lines and hands back the ticked ones. showLines replaces
 * the rows and m_lines together, one row per line in the same order, and checkedLines relies on
 * that to turn a row number back into its SplitLine. Sorting or inserting rows by other means
 * would break the match. The columns are settled once, at construction, from the kind.
 */
#include "sampledetail/ui/SplitLineList.h"

#include "widgets/Twips.h"

#include <QHeaderView>

namespace pelmora::sampledetail::ui {

namespace {

constexpr int kPriceColumn = 5;

} // namespace

SplitLineList::SplitLineList(Kind kind, QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);

    QStringList captions{QStringLiteral("Item"),   QStringLiteral("Code "),    QStringLiteral("Description"),
                         QStringLiteral("Method"), QStringLiteral("Analysts"), QStringLiteral("Price"),
                         QStringLiteral("gid"),    QStringLiteral("did"),      QStringLiteral("flag")};
    QList<int> twips{2000, 900, 1800, 2200, 1400, 900, 0, 0, 0};
    // captions and twips must grow together, to 10 entries here against 9 for Unsplit, because the
    // resize loop uses the index into twips as the column number.
    if (kind == Kind::OfReport) {
        twips[kPriceColumn] = 0;
        captions << QString();
        twips << 0;
    }
    setColumnCount(int(captions.size()));
    setHeaderLabels(captions);
    // A hidden column is one of width 0. Stretching would widen the last one again, and the
    // header's default minimum size would widen the others, so both are switched off before the
    // resizing.
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(0);
    for (int i = 0; i < twips.size(); ++i)
        header()->resizeSection(i, widgets::widthOfTwips(twips[i], this));
}

void SplitLineList::showLines(const QList<SplitLine>& lines)
{
    clear();
    m_lines = lines;
    QList<QTreeWidgetItem*> items;
    for (const SplitLine& line : lines) {
        auto* item = new QTreeWidgetItem(
            QStringList{line.item, line.code, line.description, line.method, line.analyst, line.price,
                        QString::number(line.groupLineId),
                        line.detailLineId ? QString::number(*line.detailLineId) : QStringLiteral("null"), line.flag()});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        if (!line.visible) {
            // A tree item keeps its text colour per column, so the row is coloured cell by cell.
            for (int column = 0; column < columnCount(); ++column)
                item->setForeground(column, QColor(255, 0, 0));
        }
        items << item;
    }
    addTopLevelItems(items);
}

QList<SplitLine> SplitLineList::checkedLines() const
{
    QList<SplitLine> checked;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->checkState(0) == Qt::Checked)
            checked << m_lines[row];
    }
    return checked;
}

void SplitLineList::setAllChecked(bool checked)
{
    for (int row = 0; row < topLevelItemCount(); ++row)
        topLevelItem(row)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace pelmora::sampledetail::ui
