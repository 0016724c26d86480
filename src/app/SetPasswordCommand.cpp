/*
 * Sets one staff member's password from the command line. The staff code is looked up first, then
 * the password is read from the terminal or from piped input, and StaffPassword stores it. Prompts
 * go to stderr and the success line to stdout, so redirected output stays free of questions. Each
 * failure ends as text in error and exit code 2.
 */
#include "SetPasswordCommand.h"

#include "db/LosslessText.h"
#include "workflow/StaffPassword.h"

#include <QByteArray>
#include <cstdio>
#include <optional>
#include <termios.h>
#include <unistd.h>

using pelmora::workflow::StaffPassword;

namespace {

// One line of standard input without its line end; nothing at the end of the input.
std::optional<QString> readLine()
{
    QByteArray line;
    int c = 0;
    // The character stays an int until it is appended, so that byte 0xFF is not mistaken for EOF.
    while ((c = std::getchar()) != EOF && c != '\n')
        line.append(char(c));
    // Input "abc" without a line end still counts as a line; an empty line gives an empty string,
    // not nullopt.
    if (c == EOF && line.isEmpty())
        return std::nullopt;
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromLocal8Bit(line);
}

// Asks on the terminal with echo switched off for the answer (before the question shows, so that
// nothing typed is echoed), and switches it on again afterwards.
std::optional<QString> askWithoutEcho(const QString& prompt)
{
    termios saved{};
    const bool switched = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (switched) {
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also discards input typed before the prompt, so it cannot become part of the
        // password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    std::fprintf(stderr, "%s", qPrintable(prompt));
    std::fflush(stderr);
    const std::optional<QString> answer = readLine();
    // Restored only when tcgetattr filled saved; otherwise it holds zeros.
    if (switched)
        tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
    std::fprintf(stderr, "\n");
    return answer;
}

// Piped input is read once without a repeat, since there is no typing to confirm.
std::optional<QString> newPassword(const QString& shownCode, QString* error)
{
    if (!isatty(STDIN_FILENO)) {
        const auto line = readLine();
        if (!line)
            *error = QStringLiteral("no password on standard input");
        return line;
    }
    const auto first = askWithoutEcho(QStringLiteral("New password for %1: ").arg(shownCode));
    // End of input at the first question skips the second.
    const auto second = first ? askWithoutEcho(QStringLiteral("Repeat the password: ")) : std::nullopt;
    if (!first || !second) {
        *error = QStringLiteral("no password given");
        return std::nullopt;
    }
    if (*first != *second) {
        *error = QStringLiteral("the two passwords differ; nothing was changed");
        return std::nullopt;
    }
    return first;
}

} // namespace

int SetPasswordCommand::run(pelmora::db::Database& db, const QString& staffCode, QString* error)
{
    const QString shownCode = pelmora::db::escapedName(staffCode);
    // An unknown code is refused before anyone types a password.
    if (!StaffPassword::exists(db, staffCode)) {
        *error = QStringLiteral("no staff member has the code %1").arg(shownCode);
        return 2;
    }
    const auto password = newPassword(shownCode, error);
    if (!password)
        return 2;
    // An empty password gets this far, because newPassword only refuses missing or differing
    // input.
    switch (StaffPassword::set(db, staffCode, *password)) {
    case StaffPassword::Outcome::Set:
        std::printf("password set for %s\n", qPrintable(shownCode));
        return 0;
    case StaffPassword::Outcome::EmptyPassword:
        *error = QStringLiteral("the password is empty; nothing was changed");
        break;
    case StaffPassword::Outcome::UnknownCode:
        *error = QStringLiteral("no staff member has the code %1").arg(shownCode);
        break;
    case StaffPassword::Outcome::AmbiguousCode:
        *error = QStringLiteral("more than one staff member has the code %1 (letter case aside)").arg(shownCode);
        break;
    case StaffPassword::Outcome::NotStored:
        *error = QStringLiteral("the password of %1 was not set: the database kept the row as it was (a trigger "
                                "of the table staff may ignore or undo the change)")
                     .arg(pelmora::db::escapedName(staffCode));
        break;
    }
    return 2;
}
