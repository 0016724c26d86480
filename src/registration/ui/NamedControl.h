#pragma once

#include "widgets/NamedControl.h"

#include <QLineEdit>

// Controls of the registration window carry their names as objectName, so that the window's
// handlers, its tests and its window memory find them.
namespace pelmora::registration::ui {

using widgets::named;

// A text box that holds a value for the handlers and is never shown.
inline QLineEdit* hiddenBox(QWidget* parent, const char* name)
{
    auto* box = named(new QLineEdit(parent), name);
    box->hide();
    return box;
}

} // namespace pelmora::registration::ui
