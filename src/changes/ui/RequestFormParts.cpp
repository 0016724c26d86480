/*
 * Small widget helpers: coloured value labels, a length-limited note box and centring of a window.
 */
#include "changes/ui/RequestFormParts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

namespace pelmora::changes::ui {

QLabel* valueLabel(const char* name, const QColor& colour)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(140);
    paintValues(label, colour);
    return label;
}

QPlainTextEdit* noteBox(const char* name)
{
    auto* box = new QPlainTextEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setTabChangesFocus(true);
    box->setFixedHeight(60);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        const QString text = box->toPlainText();
        // Cutting the text emits textChanged again; the nested call finds exactly 300 characters
        // and stops there. setPlainText also puts the cursor at the start, so it is moved back to
        // the end for further typing.
        if (text.size() > kNoteLength) {
            box->setPlainText(text.left(kNoteLength));
            box->moveCursor(QTextCursor::End);
        }
    });
    return box;
}

void paintValues(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    // Labels draw with WindowText and edit boxes with Text, so both roles are set.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Centring uses the frame, title bar included, because move() positions the frame's corner.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace pelmora::changes::ui
