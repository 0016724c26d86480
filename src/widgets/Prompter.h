#pragma once

#include <QString>

namespace pelmora::widgets {

// The kinds of message box of the system (the old message-box style values in brackets).
enum class MessageKind {
    Warning,             // warning icon, OK (48)
    Information,         // information icon, OK (64)
    InformationQuestion, // information icon, Yes and No (68)
    WarningQuestion,     // warning icon, Yes and No (52)
    Question,            // question icon, Yes and No (36)
    Critical,            // critical (stop) icon, OK (16)
    Plain,               // no icon, OK (0)
    WarningOkCancel,     // warning (exclamation) icon, OK and Cancel (49); OK answers Yes
    CriticalQuestion,    // critical (stop) icon, Yes and No (20)
};

enum class MessageAnswer { Ok, Yes, No };

struct MessageBoxRequest {
    QString title;
    QString text;
    MessageKind kind = MessageKind::Warning;

    bool isQuestion() const
    {
        return kind == MessageKind::InformationQuestion || kind == MessageKind::WarningQuestion
               || kind == MessageKind::Question || kind == MessageKind::WarningOkCancel
               || kind == MessageKind::CriticalQuestion;
    }
    // The style value of the old message-box call that produced this box.
    int styleValue() const;
};

// Shows message boxes. Every box of the program goes through the installed prompter; the program
// installs one that shows modal Qt message boxes, tests install one that records and answers.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual MessageAnswer show(const MessageBoxRequest& request) = 0;

    // The prompter in use (the Qt one unless another was installed).
    static Prompter& current();
    // Installs a prompter; returns the previous one. nullptr restores the Qt prompter.
    static Prompter* install(Prompter* prompter);
};

// Shows the box as a modal QMessageBox over the active window, first button default.
class QtPrompter : public Prompter {
public:
    MessageAnswer show(const MessageBoxRequest& request) override;
};

// Shows one box through the current prompter, under the arrow whatever hourglass stands (it comes
// back when the box is answered); ask() is true when a question was answered Yes.
bool ask(const MessageBoxRequest& request);
void tell(const MessageBoxRequest& request);

} // namespace pelmora::widgets
