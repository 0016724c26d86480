/*
 * Turns a message request into a box on the screen and an answer. ask and tell set the arrow
 * cursor and hand the request to the current prompter, which is the one held in g_installed or,
 * when that is null, a built-in one that runs a modal QMessageBox. The request's kind decides both
 * the icon and the buttons.
 */
#include "widgets/Prompter.h"

#include "widgets/BusyCursor.h"

#include <QApplication>
#include <QMessageBox>

namespace pelmora::widgets {

namespace {

Prompter* g_installed = nullptr;

} // namespace

// Each value is an icon's number plus that of the buttons: 64 with 4 for Yes and No gives 68, 48
// with 1 for OK and Cancel gives 49.
int MessageBoxRequest::styleValue() const
{
    switch (kind) {
    case MessageKind::Warning:
        return 48;
    case MessageKind::Information:
        return 64;
    case MessageKind::InformationQuestion:
        return 68;
    case MessageKind::WarningQuestion:
        return 52;
    case MessageKind::Question:
        return 36;
    case MessageKind::Critical:
        return 16;
    case MessageKind::Plain:
        return 0;
    case MessageKind::WarningOkCancel:
        return 49;
    case MessageKind::CriticalQuestion:
        return 20;
    }
    return 0;
}

Prompter& Prompter::current()
{
    static QtPrompter qtPrompter;
    return g_installed ? *g_installed : qtPrompter;
}

// The pointer is not owned: the caller keeps the prompter alive while it is installed. Passing the
// returned value back restores the earlier state, also when it is nullptr.
Prompter* Prompter::install(Prompter* prompter)
{
    Prompter* previous = g_installed;
    g_installed = prompter;
    return previous;
}

MessageAnswer QtPrompter::show(const MessageBoxRequest& request)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    switch (request.kind) {
    case MessageKind::Plain:
        break;
    case MessageKind::Warning:
    case MessageKind::WarningOkCancel:
    case MessageKind::WarningQuestion:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageKind::Information:
    case MessageKind::InformationQuestion:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageKind::Critical:
    case MessageKind::CriticalQuestion:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    // Must come before the isQuestion() test, which is true for this kind too and would give it
    // Yes and No buttons.
    if (request.kind == MessageKind::WarningOkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok ? MessageAnswer::Yes : MessageAnswer::No;
    }
    if (request.isQuestion()) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
}

namespace {

MessageAnswer showUnderTheArrow(const MessageBoxRequest& request)
{
    // Lives until the function returns, so the arrow lasts exactly as long as the box.
    const ArrowWhileBoxWaits arrow;
    return Prompter::current().show(request);
}

} // namespace

bool ask(const MessageBoxRequest& request)
{
    return showUnderTheArrow(request) == MessageAnswer::Yes;
}

void tell(const MessageBoxRequest& request)
{
    showUnderTheArrow(request);
}

} // namespace pelmora::widgets
