/*
 * Shows a sample's lines as a flat, read-only table whose columns depend on the set chosen at
 * construction. One column table drives both the header and the alignment of the cells, so the two
 * agree as long as both are built from the same set. The constructor lays out the header once;
 * showSample then replaces only the rows.
 */
#include "sampledetail/ui/JobDetailList.h"

#include "widgets/ProgramFont.h"
#include "widgets/Twips.h"

#include <QHeaderView>

namespace pelmora::sampledetail::ui {

namespace {

struct Column {
    const char* caption;
    int twips; // 0: hidden until the user drags it open
    bool right = false;
};

// Gives eight columns, or nine with "Approved By" for SampleDetail. The order must match the cells
// that JobDetailRows returns for the same set, because cells are placed by position.
QList<Column> columnsOf(JobDetailColumns set)
{
    const bool detailWindow = set == JobDetailColumns::SampleDetail;
    QList<Column> columns{
        {"Sample Description", 1940}, {"Sample Description", 0}, {"Sample ID", 1040},
        {"Item Name", 1740},          {"Method", 1940},          {detailWindow ? "Analyst" : "Analysts", 1640},
        {"Price", 1000, true},        {"Status", 1240},
    };
    if (detailWindow)
        columns.append({"Approved By", 2000});
    return columns;
}

} // namespace

JobDetailList::JobDetailList(JobDetailColumns columns, QWidget* parent) : QTreeWidget(parent), m_columns(columns)
{
    setObjectName(QStringLiteral("LVJobDetail"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFont(widgets::formFont(8.25));

    const QList<Column> layout = columnsOf(columns);
    setColumnCount(int(layout.size()));
    QStringList captions;
    for (const Column& column : layout)
        captions << QString::fromLatin1(column.caption);
    setHeaderLabels(captions);
    header()->setStretchLastSection(false);
    // Makes zero an allowed width, which the second description column needs in order to start
    // hidden.
    header()->setMinimumSectionSize(0);
    for (int i = 0; i < layout.size(); ++i) {
        // Twips are 1/1440 inch, so 1940 is about 1.35 inches; the conversion takes this widget
        // for its measure.
        header()->resizeSection(i, widgets::widthOfTwips(layout[i].twips, this));
        if (layout[i].right)
            headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void JobDetailList::showSample(const std::optional<JobDetailSample>& sample)
{
    // Deletes the old rows but keeps the header, so the columns and the widths the user dragged
    // survive a change of sample.
    clear();
    if (!sample)
        return;
    const QList<Column> layout = columnsOf(m_columns);
    QList<QTreeWidgetItem*> items;
    for (const QStringList& cells : JobDetailRows(*sample, m_columns)) {
        auto* item = new QTreeWidgetItem(cells);
        for (int i = 0; i < layout.size(); ++i) {
            // The header's alignment does not reach the rows, so each item needs its own.
            if (layout[i].right)
                item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        }
        items << item;
    }
    // The tree takes ownership of the items here; adding them in one call spares an update for
    // each row.
    addTopLevelItems(items);
}

} // namespace pelmora::sampledetail::ui
