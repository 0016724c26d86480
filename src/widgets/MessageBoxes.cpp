/*
 * Builds the texts, titles and kinds of the program's message boxes and hands them to tell() for a
 * notice or ask() for a yes-or-no answer. Most warnings go through the local warn(), which fixes
 * the kind and supplies a title when the caller gives none. Functions that ask return the answer,
 * so the caller acts only on true.
 */
#include "widgets/MessageBoxes.h"

#include "common/DateTexts.h"
#include "widgets/Prompter.h"

namespace pelmora::widgets {

namespace {

// The blank at the end belongs to the title; WarnAlreadyExisted passes its own title without it.
const QString kWarningTitle = QStringLiteral("Warning ");

void warn(const QString& text, const QString& title = kWarningTitle)
{
    tell({title, text, MessageKind::Warning});
}

} // namespace

// Picks the box by a case-sensitive word. Only "delete" and "change" ask something and can return
// true; "save" just reports and returns false, and an unknown word shows no box and returns false
// too.
bool ShowActionMessage(const QString& kind)
{
    if (kind == QLatin1String("save")) {
        tell({QStringLiteral("Result "), QStringLiteral("Saved Completely     "), MessageKind::Information});
        return false;
    }
    if (kind == QLatin1String("delete"))
        return ask({QStringLiteral("Confirm Delete"), QStringLiteral("Are you sure you want to delete ?    "),
                    MessageKind::InformationQuestion});
    if (kind == QLatin1String("change"))
        return ask({QStringLiteral("Confirm Change"),
                    QStringLiteral("Are you sure you want to change to QC File ?    "),
                    MessageKind::InformationQuestion});
    return false;
}

void WarnPleaseEnter(const QString& word)
{
    warn(QStringLiteral("Please enter ") + word);
}
void WarnInvalid(const QString& word)
{
    warn(QStringLiteral("Invalid ") + word + QStringLiteral("     "));
}
void WarnAlreadyExisted(const QString& word)
{
    warn(word + QStringLiteral(" already existed    "), QStringLiteral("Warning"));
}
void WarnPleaseSelect(const QString& word)
{
    warn(QStringLiteral("Please select ") + word);
}
// The title reads "Information", yet the kind stays Warning because the text goes through warn();
// ShowInformation uses the same title with the Information kind.
void ShowWarning(const QString& message)
{
    warn(message, QStringLiteral("Information"));
}
void WarnChangedByOthers(const QStringList& subjects)
{
    // The subjects are put in one sentence: "A1" and "B2" give "A1, B2 already changed by another
    // user, please search again".
    ShowWarning(subjects.join(QStringLiteral(", "))
                + QStringLiteral(" already changed by another user, please search again"));
}
void WarnMessage(const QString& message, const QString& title)
{
    warn(message, title);
}
void ShowInformation(const QString& message)
{
    tell({QStringLiteral("Information"), message, MessageKind::Information});
}
void WarnSelectRecordForDelete()
{
    warn(QStringLiteral("Select record for delete ,Please"));
}
void WarnCannotDelete()
{
    warn(QStringLiteral("You can not delete this record"));
}
void WarnSearchNotFound()
{
    warn(QStringLiteral("Search not found         "));
}
void WarnInvalidDate(const QString& word)
{
    // The wording comes from common::InvalidDateText, unlike WarnInvalidNumber, which builds its
    // own.
    warn(common::InvalidDateText(word));
}
void WarnInvalidNumber(const QString& word)
{
    warn(word + QStringLiteral(" is invalid format number "));
}
void WarnSelectSample()
{
    warn(QStringLiteral(" Please select sample at least one"));
}

bool ConfirmDeleteAndRefresh()
{
    // Asks with the WarningQuestion kind, where the plain delete question in ShowActionMessage
    // uses InformationQuestion.
    return ask({QStringLiteral("Confirm Delete"),
                QStringLiteral("Are you sure you want to delete and refresh data ?    "),
                MessageKind::WarningQuestion});
}

void WarnCannotFillResult()
{
    warn(QStringLiteral("  Cannot fill Result "));
}

bool ConfirmDiscardChanges()
{
    return ask(
        {QStringLiteral("Confirm"), QStringLiteral("Discard the changes that are not saved?"), MessageKind::Question});
}

} // namespace pelmora::widgets
