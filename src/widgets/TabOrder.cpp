/*
 * Chains the fields pair by pair: {a, b, c} links a to b, then b to c.
 */
#include "widgets/TabOrder.h"

#include <QWidget>

namespace pelmora::widgets {

void SetTabOrder(std::initializer_list<QWidget*> fields)
{
    QWidget* previous = nullptr;
    for (QWidget* field : fields) {
        if (previous)
            QWidget::setTabOrder(previous, field);
        previous = field;
    }
}

} // namespace pelmora::widgets
