#pragma once

#include "shell/MasterTabDeclaration.h"
#include "workflow/MasterTable.h"

#include <QList>
#include <QString>

class QWidget;

namespace pelmora::db {
class Database;
}

namespace pelmora::widgets {
class QueryTableModel;
}

namespace pelmora::shell {

// The entry boxes of one master-data tab, found by their objectNames: how each kind of box reads
// into a value, shows a list row and empties itself. A box is read without a message: what it
// cannot read (a half-typed date, a number that does not read or fit, a text that no list entry
// has) is handed on as unreadable, so that the table's checks refuse it in the screen's order.
class MasterBoxes {
public:
    enum class Purpose {
        Save,   // the values SAVE writes: typed texts, ids of the chosen entries
        Search, // the criteria of SEARCH: trimmed texts, the chosen entries' texts
    };

    // Binds the declared boxes among the page's children (a missing one is a programming error)
    // and gives them their lengths, keys and list entries.
    MasterBoxes(QWidget* page, const QList<MasterBox>& boxes);

    workflow::MasterValues values(Purpose purpose) const;
    // Shows a row of the list.
    void load(const widgets::QueryTableModel& list, int row);
    // Empties every box: texts empty, status "Active", the blank list entry, dates "__-__-____" or
    // today by the server's clock.
    void clear(db::Database& db);

    // The entries of a Choice box, the blank entry included where the screen has one.
    void setChoices(const QString& objectName, const workflow::MasterChoices& entries);
    // The id of the entry a Choice box shows; invalid when its text is no entry.
    QVariant chosenId(const QString& objectName) const;
    bool hasBox(const QString& objectName) const;
    // Shows a text in a box as a row would (a status or list box: the entry of that text).
    void show(const QString& objectName, const QString& text);
    QWidget* widget(const QString& objectName) const;
    QList<QWidget*> widgets() const;

    QWidget* first() const { return m_bound.first().widget; }
    bool firstIsEmpty() const;
    // The box that edits a field, or nullptr.
    QWidget* boxOf(const QString& field) const;
    // The text a box shows (a status box: its word).
    QString shownText(const QString& objectName) const;

private:
    struct Bound {
        MasterBox box;
        QWidget* widget = nullptr;
    };

    QVariant read(const Bound& bound, Purpose purpose, QString* unreadable) const;
    const Bound& bound(const QString& objectName) const;

    QList<Bound> m_bound;
};

} // namespace pelmora::shell
