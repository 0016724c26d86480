#include "widgets/ColumnFit.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

namespace pelmora::widgets {

namespace {

const char* const kWatched = "pelmoraColumnFitWatched";
// A column never grows past this for its values: a long single word still leaves room for the rest.
constexpr int kWidestValueColumn = 360;

QHeaderView* headerOf(QAbstractItemView* view)
{
    if (auto* tree = qobject_cast<QTreeView*>(view))
        return tree->isHeaderHidden() ? nullptr : tree->header();
    if (auto* table = qobject_cast<QTableView*>(view))
        return table->horizontalHeader()->isHidden() ? nullptr : table->horizontalHeader();
    return nullptr;
}

// One word, or a date with its time: a value that means nothing when it is cut.
bool isIdentifier(const QString& text)
{
    static const QRegularExpression dateTime(
        QStringLiteral("^[0-9]{1,4}[-/.][0-9]{1,2}[-/.][0-9]{1,4}( [0-9:. ]+(AM|PM)?)?$"));
    const QString trimmed = text.trimmed();
    return !trimmed.contains(QLatin1Char(' ')) || dateTime.match(trimmed).hasMatch();
}

// The model rows on screen: from the top of the viewport to its bottom (top-level rows).
QList<int> rowsOnScreen(QAbstractItemView* view)
{
    QList<int> rows;
    const QAbstractItemModel* model = view->model();
    const int count = model->rowCount();
    if (count == 0)
        return rows;
    const QModelIndex top = view->indexAt(QPoint(1, 1));
    int first = top.isValid() ? top.row() : 0;
    const int rowHeight = qMax(1, view->sizeHintForRow(first));
    const int visible = view->viewport()->height() / rowHeight + 2;
    for (int row = first; row < count && row < first + visible; ++row)
        rows.append(row);
    return rows;
}

// The width the values of a column need when every one of them is an identifier; 0 otherwise.
int identifierWidth(QAbstractItemView* view, int column, const QList<int>& rows)
{
    const QAbstractItemModel* model = view->model();
    int widest = 0;
    for (const int row : rows) {
        const QModelIndex index = model->index(row, column);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty())
            continue;
        if (!isIdentifier(text))
            return 0;
        widest = qMax(widest, view->sizeHintForIndex(index).width());
    }
    // A table's grid line takes the last pixel of every cell.
    if (const auto* table = qobject_cast<QTableView*>(view); widest > 0 && table && table->showGrid())
        widest += 1;
    if (widest > 0 && column == 0) {
        if (auto* tree = qobject_cast<QTreeView*>(view); tree && tree->rootIsDecorated())
            widest += tree->indentation();
    }
    return qMin(widest, kWidestValueColumn);
}

// Fits its list again after every fill or sort, once the current round of work is done (a fill,
// its sort and the restored widths come together).
class ListWatch : public QObject {
public:
    explicit ListWatch(QAbstractItemView* view) : QObject(view), m_view(view)
    {
        // A view given a new model gets a new header count: the new model is watched from then on.
        connect(headerOf(view), &QHeaderView::sectionCountChanged, this, [this] {
            watchModel();
            fitLater();
        });
        watchModel();
    }

private:
    void watchModel()
    {
        QAbstractItemModel* model = m_view->model();
        if (model == m_model)
            return;
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        if (!model)
            return;
        connect(model, &QAbstractItemModel::modelReset, this, &ListWatch::fitLater);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ListWatch::fitLater);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ListWatch::fitLater);
    }

    void fitLater()
    {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            ColumnFit::fit(m_view);
        });
    }

    QAbstractItemView* m_view;
    QPointer<QAbstractItemModel> m_model;
    bool m_pending = false;
};

} // namespace

void ColumnFit::install()
{
    static QPointer<ColumnFit> instance;
    if (instance || !qApp)
        return;
    instance = new ColumnFit(qApp);
    qApp->installEventFilter(instance);
}

int ColumnFit::headingWidth(const QHeaderView* header, int logicalIndex)
{
    const QAbstractItemModel* model = header->model();
    if (!model)
        return 0;
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = logicalIndex;
    option.text = model->headerData(logicalIndex, header->orientation(), Qt::DisplayRole).toString();
    const QVariant font = model->headerData(logicalIndex, header->orientation(), Qt::FontRole);
    option.fontMetrics = font.isValid() ? QFontMetrics(font.value<QFont>()) : header->fontMetrics();
    if (header->isSortIndicatorShown())
        option.sortIndicator = QStyleOptionHeader::SortDown;
    if (option.text.trimmed().isEmpty())
        return 0;
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

void ColumnFit::fit(QAbstractItemView* view)
{
    QHeaderView* header = headerOf(view);
    if (!header || !view->model())
        return;
    const QList<int> rows = rowsOnScreen(view);
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column) || header->sectionSize(column) == 0)
            continue;
        const int needed = qMax(headingWidth(header, column), identifierWidth(view, column, rows));
        if (header->sectionSize(column) < needed && header->sectionResizeMode(column) == QHeaderView::Interactive)
            header->resizeSection(column, needed);
    }
}

void ColumnFit::watch(QAbstractItemView* view)
{
    if (view->property(kWatched).toBool() || !headerOf(view))
        return;
    view->setProperty(kWatched, true);
    new ListWatch(view);
    fit(view);
}

bool ColumnFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* view = qobject_cast<QAbstractItemView*>(watched))
            watch(view);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pelmora::widgets
