#pragma once

#include "config/TeamStore.h"

#include <QListWidget>
#include <QPoint>

namespace pelmora::config::ui {

// A list of methods with a check box per entry, paired with another such list: the current entry
// of one can be dragged onto the other, which takes it over. While a drag passes over a list, the
// pointer shows whether the list takes the drop (only the partner of the list dragged from does).
// Hovering shows the current entry's text as the list's tooltip.
class MethodList : public QListWidget {
    Q_OBJECT
public:
    explicit MethodList(QWidget* parent = nullptr);

    void setPartner(MethodList* partner) { m_partner = partner; }

    void setMethods(const QList<TeamMethod>& methods);
    void append(const TeamMethod& method);
    QList<TeamMethod> methods() const;
    QList<qint64> ids() const;
    // Removes the ticked entries and gives them in list order.
    QList<TeamMethod> takeTicked();

    // The drop of a drag that came from source: the partner's current entry moves to the end of
    // this list. Returns false (nothing moves) for any other source or when the partner has no
    // current entry.
    bool takeDropFrom(const QObject* source);

signals:
    // An entry was dropped in from the partner.
    void entryDropped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool acceptsFrom(const QObject* source) const;

    MethodList* m_partner = nullptr;
    QPoint m_pressedAt;
};

} // namespace pelmora::config::ui
