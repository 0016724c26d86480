#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QHeaderView;
class QSettings;
class QWidget;

namespace pelmora::widgets {

// Remembers where a window stood and how its lists looked, per user, from one opening to the next:
// the geometry of the window under its form name, and for every list in it that has an
// objectName (a QTreeView, QTreeWidget or QTableView) the state of its header: column widths,
// column order and the sorted column. The window registry attaches one to every window it opens;
// the main window uses one too. Nothing else is needed from a form than naming its lists.
//
// Lists are restored when the window is first shown, or when a list gets its columns later;
// everything is saved when the window is hidden (closed).
class WindowMemory : public QObject {
    Q_OBJECT
public:
    // frame: the widget whose geometry is kept (the sub-window of an MDI child); content: the
    // form whose lists are kept. The memory lives as long as the frame.
    static WindowMemory* attach(QWidget* frame, QWidget* content, const QString& formName);

    // The file that holds what windows remember (default: windows.ini in the user's config folder).
    static void setStoreFile(const QString& path);
    static QString storeFile();

    // Saves the geometry and every named list now.
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowMemory(QWidget* frame, QWidget* content, const QString& formName);
    void restoreGeometry();
    void restoreLists();
    void restoreList(QHeaderView* header, const QString& listName);
    QString key(const QString& part) const;

    QPointer<QWidget> m_frame;
    QPointer<QWidget> m_content;
    QString m_formName;
    bool m_listsRestored = false;
};

} // namespace pelmora::widgets
