#include "widgets/WindowMemory.h"

#include "widgets/ListViewSorter.h"

#include <QDataStream>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIODevice>
#include <QScreen>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

namespace pelmora::widgets {

namespace {

QString& storePath()
{
    static QString path;
    return path;
}

QSettings store()
{
    return QSettings(WindowMemory::storeFile(), QSettings::IniFormat);
}

// The header of a list, or nullptr for a view that is not a list.
QHeaderView* headerOf(QObject* object)
{
    if (auto* tree = qobject_cast<QTreeView*>(object))
        return tree->header();
    if (auto* table = qobject_cast<QTableView*>(object))
        return table->horizontalHeader();
    return nullptr;
}

// Whether the top edge of a window lies on the usable part of a screen, where it can be grabbed.
bool titleBarOnScreen(const QRect& frame)
{
    const QScreen* screen = QGuiApplication::screenAt(frame.topLeft() + QPoint(frame.width() / 2, 4));
    return screen && screen->availableGeometry().contains(frame.topLeft() + QPoint(frame.width() / 2, 4));
}

template <typename Visit>
void forEachNamedList(QWidget* content, Visit visit)
{
    if (!content)
        return;
    for (QAbstractItemView* view : content->findChildren<QAbstractItemView*>()) {
        QHeaderView* header = headerOf(view);
        if (header && !view->objectName().isEmpty())
            visit(header, view->objectName());
    }
}

} // namespace

WindowMemory* WindowMemory::attach(QWidget* frame, QWidget* content, const QString& formName)
{
    return new WindowMemory(frame, content, formName);
}

void WindowMemory::setStoreFile(const QString& path)
{
    storePath() = path;
}

QString WindowMemory::storeFile()
{
    if (storePath().isEmpty())
        return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/windows.ini");
    return storePath();
}

WindowMemory::WindowMemory(QWidget* frame, QWidget* content, const QString& formName)
    : QObject(frame), m_frame(frame), m_content(content), m_formName(formName)
{
    frame->installEventFilter(this);
    restoreGeometry();
}

QString WindowMemory::key(const QString& part) const
{
    return m_formName + QLatin1Char('/') + part;
}

void WindowMemory::restoreGeometry()
{
    const QByteArray geometry = store().value(key(QStringLiteral("geometry"))).toByteArray();
    if (geometry.isEmpty())
        return;
    // An MDI child is placed inside its area: only its size is kept; the top-level window gets
    // its whole geometry back where its title bar lands on a screen of today, else only its size
    // (a screen that was unplugged, a smaller display).
    if (m_frame->isWindow()) {
        const QRect before = m_frame->geometry();
        if (m_frame->restoreGeometry(geometry) && !titleBarOnScreen(m_frame->frameGeometry())) {
            const QSize size = m_frame->size();
            m_frame->setGeometry(before);
            m_frame->resize(size);
        }
    } else {
        QDataStream in(geometry);
        QSize size;
        in >> size;
        if (size.isValid())
            m_frame->resize(size.expandedTo(m_frame->minimumSizeHint()));
    }
}

void WindowMemory::restoreLists()
{
    m_listsRestored = true;
    forEachNamedList(m_content, [this](QHeaderView* header, const QString& name) { restoreList(header, name); });
}

void WindowMemory::restoreList(QHeaderView* header, const QString& listName)
{
    const QByteArray state = store().value(key(QStringLiteral("lists/%1").arg(listName))).toByteArray();
    if (state.isEmpty())
        return;
    auto apply = [header, state] {
        header->restoreState(state);
        // The list sorts as it was left: through its sorter, else through its sorting model.
        const int section = header->sortIndicatorSection();
        if (section < 0 || section >= header->count())
            return;
        auto* view = qobject_cast<QAbstractItemView*>(header->parent());
        if (ListViewSorter* sorter = view ? ListViewSorter::of(view) : nullptr)
            sorter->SortBy(section, header->sortIndicatorOrder());
        else if (auto* proxy = view ? qobject_cast<QSortFilterProxyModel*>(view->model()) : nullptr)
            proxy->sort(section, header->sortIndicatorOrder());
    };
    if (header->count() > 0) {
        apply();
        return;
    }
    // The list gets its columns later (its model is set after the window opens).
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(header, &QHeaderView::sectionCountChanged, this, [connection, apply](int, int now) {
        if (now <= 0)
            return;
        QObject::disconnect(*connection);
        apply();
    });
}

void WindowMemory::save()
{
    if (!m_frame)
        return;
    QSettings settings = store();
    if (m_frame->isWindow()) {
        settings.setValue(key(QStringLiteral("geometry")), m_frame->saveGeometry());
    } else {
        QByteArray size;
        QDataStream out(&size, QIODevice::WriteOnly);
        out << m_frame->size();
        settings.setValue(key(QStringLiteral("geometry")), size);
    }
    forEachNamedList(m_content, [&settings, this](QHeaderView* header, const QString& name) {
        if (header->count() > 0)
            settings.setValue(key(QStringLiteral("lists/%1").arg(name)), header->saveState());
    });
}

bool WindowMemory::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_frame) {
        if (event->type() == QEvent::Show && !m_listsRestored)
            restoreLists();
        else if (event->type() == QEvent::Hide)
            save();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pelmora::widgets
