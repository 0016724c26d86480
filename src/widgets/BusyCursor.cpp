#include "widgets/BusyCursor.h"

#include <QApplication>
#include <QCursor>
#include <QList>
#include <utility>

namespace pelmora::widgets {

namespace {

// The boxes that wait now, and the override cursors set aside while they do, bottom first.
int g_boxesWaiting = 0;
QList<QCursor> g_setAside;

} // namespace

BusyCursor::BusyCursor()
{
    if (g_boxesWaiting > 0)
        g_setAside.append(QCursor(Qt::WaitCursor));
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void BusyCursor::end()
{
    if (!std::exchange(m_shown, false))
        return;
    if (g_boxesWaiting == 0) {
        QApplication::restoreOverrideCursor();
        return;
    }
    // Hourglasses are all alike: whichever of those set aside goes.
    for (qsizetype i = g_setAside.size() - 1; i >= 0; --i) {
        if (g_setAside.at(i).shape() == Qt::WaitCursor) {
            g_setAside.removeAt(i);
            return;
        }
    }
}

ArrowWhileBoxWaits::ArrowWhileBoxWaits()
{
    if (g_boxesWaiting++ > 0)
        return;
    while (const QCursor* cursor = QApplication::overrideCursor()) {
        g_setAside.prepend(*cursor);
        QApplication::restoreOverrideCursor();
    }
}

ArrowWhileBoxWaits::~ArrowWhileBoxWaits()
{
    if (--g_boxesWaiting > 0)
        return;
    for (const QCursor& cursor : std::exchange(g_setAside, {}))
        QApplication::setOverrideCursor(cursor);
}

} // namespace pelmora::widgets
