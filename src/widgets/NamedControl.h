#pragma once

#include <QString>

namespace pelmora::widgets {

// A control of a form carries its name as objectName, so that the form's handlers, its tests and
// its window memory find it:
//
//     cmdSave = named(new QPushButton(QStringLiteral("Save"), this), "cmdSave");
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace pelmora::widgets
