#pragma once

#include <QDateTime>
#include <QStyledItemDelegate>
#include <functional>

namespace pelmora::documents::ui {

// Edits the milestones of the grid in a box laid over the cell: a masked date box ("##-##-####")
// for the four dates, a light-yellow box of at most 255 characters for the remark. An empty date
// cell proposes today (the server's date). Enter, and the focus leaving for another control of the
// window, end the edit: an emptied date box clears the milestone; a date that is no calendar date
// or lies outside the server's year plus or minus one is refused with the date warning and the box
// stays open on its cell; anything else lands in the cell. An accepted Enter asks the grid to move
// on (entered).
class MilestoneCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // serverNow: the database server's clock.
    MilestoneCellDelegate(std::function<QDateTime()> serverNow, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    // Enter ended an accepted edit of the cell.
    void entered(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the box may land in its cell (a remark, an empty date box or a date within the
    // year range); else says why not.
    bool accepts(QWidget* editor) const;
    void finish(QWidget* editor);

    std::function<QDateTime()> m_serverNow;
};

} // namespace pelmora::documents::ui
