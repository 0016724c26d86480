#pragma once

#include <QLineEdit>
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

// A text box that holds a value for the form's handlers and is never shown.
inline QLineEdit* hiddenBox(QWidget* parent, const char* name)
{
    auto* box = named(new QLineEdit(parent), name);
    box->hide();
    return box;
}

} // namespace pelmora::widgets
