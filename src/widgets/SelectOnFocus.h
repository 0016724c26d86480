#pragma once

#include <QObject>

class QLineEdit;

namespace pelmora::widgets {

// Selects the whole text of a field whenever it gets the focus (by the keyboard or the mouse), so
// that typing replaces a date or number instead of adding to it; a masked field keeps its mask.
//
//     auto* selectOnFocus = new SelectOnFocus(this);
//     selectOnFocus->watch(msk_ST_FRec);
class SelectOnFocus : public QObject {
    Q_OBJECT
public:
    explicit SelectOnFocus(QObject* parent = nullptr);

    void watch(QLineEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace pelmora::widgets
