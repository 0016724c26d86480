#pragma once

#include <QObject>

class QWidget;

namespace pelmora::widgets {

// Makes Enter in a field act as Tab: the focus moves to the next field in tab order and the field
// never receives the Enter (neither Return nor the keypad's Enter). Every other key reaches the
// field unchanged. Fields that act on Enter themselves are simply not watched.
//
//     auto* enterToTab = new EnterToTab(this);
//     enterToTab->watch(txt_code);
//     enterToTab->watch(txt_name);
class EnterToTab : public QObject {
    Q_OBJECT
public:
    explicit EnterToTab(QObject* parent = nullptr);

    void watch(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace pelmora::widgets
