#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace pelmora::widgets {

// Makes Enter (Return or the keypad's Enter) in a field run an action instead of reaching the
// field, as in the search boxes of the list screens. Every other key reaches the field unchanged.
// An editable combo box is watched together with its line edit.
//
//     auto* enterSearches = new EnterAction([this] { cmd_st_search_Click(); }, this);
//     enterSearches->watch(msk_batch_no);
class EnterAction : public QObject {
    Q_OBJECT
public:
    explicit EnterAction(std::function<void()> action, QObject* parent = nullptr);

    void watch(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_action;
};

} // namespace pelmora::widgets
