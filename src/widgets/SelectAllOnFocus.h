#pragma once

#include <QObject>

class QWidget;

namespace pelmora::widgets {

// Makes a field select its whole text whenever it receives the focus, by keyboard or by mouse
// ("{Home}+{End}" sent once the focus has settled, so that the click that gave the focus does not
// undo the selection).
//
//     auto* selectAll = new SelectAllOnFocus(this);
//     selectAll->watch(txt_code);
class SelectAllOnFocus : public QObject {
    Q_OBJECT
public:
    explicit SelectAllOnFocus(QObject* parent = nullptr);

    void watch(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace pelmora::widgets
