/*
 * Wires a panel's controls in two one-time passes: one switches off buttons by the user's rights,
 * the other routes text changes of existing child widgets to a single callback.
 */
#include "registration/ui/PanelWiring.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace pelmora::registration::ui {

void DisableDenied(const QList<std::pair<QWidget*, RegistrationAction>>& buttons, const ActionDenied& denied)
{
    for (const auto& [button, action] : buttons) {
        if (denied(action))
            button->setEnabled(false);
    }
}

void WatchEdits(QWidget* panel, const QList<QWidget*>& skip, const std::function<void()>& onEdit)
{
    // findChildren searches nested widgets too, but finds only those that exist now: a box added
    // later goes unwatched.
    for (QLineEdit* box : panel->findChildren<QLineEdit*>()) {
        // An editable combo box holds its own line edit as a child; watching both would call
        // onEdit twice for one change.
        if (!skip.contains(box) && !qobject_cast<QComboBox*>(box->parentWidget()))
            QObject::connect(box, &QLineEdit::textChanged, panel, onEdit);
    }
    for (QComboBox* box : panel->findChildren<QComboBox*>()) {
        if (!skip.contains(box))
            QObject::connect(box, &QComboBox::currentTextChanged, panel, onEdit);
    }
    for (QPlainTextEdit* text : panel->findChildren<QPlainTextEdit*>())
        QObject::connect(text, &QPlainTextEdit::textChanged, panel, onEdit);
}

} // namespace pelmora::registration::ui
