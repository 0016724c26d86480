/*
 * Puts the booking windows' fixed wording into information boxes and one yes-or-no question. Both
 * delete messages take the name of the number from the same helper, so title, refusal and question
 * name it alike.
 */
#include "booking/ui/BookingMessages.h"

#include "widgets/Prompter.h"

namespace pelmora::booking::ui {

namespace {

void inform(const QString& title, const QString& text)
{
    widgets::tell({title, text, widgets::MessageKind::Information});
}

QString numberWord(bool sampleId)
{
    return sampleId ? QStringLiteral("Sample ID") : QStringLiteral("Batch No");
}

} // namespace

void tellValidData(const QString& text)
{
    inform(QStringLiteral("Valid Data"), text);
}
void tellRefused(const QString& text)
{
    inform(QStringLiteral("Warning"), text);
}
void tellSaved(const QString& text)
{
    inform(QStringLiteral("Result Save Data"), text);
}
void tellNumberOnly()
{
    inform(QStringLiteral("Number Err"), QStringLiteral("Please enter number only."));
}

void tellCannotDelete(bool sampleId, const QString& number)
{
    // The two-argument arg() fills both places in one pass, so a "%1" or "%2" inside the number
    // itself is shown as it stands.
    inform(QStringLiteral("Result Delete ") + numberWord(sampleId),
           QStringLiteral("Can not delete %1. '%2'").arg(numberWord(sampleId), number));
}

bool confirmDelete(bool sampleId, const QString& number)
{
    return widgets::ask({QStringLiteral("Confirm Delete"),
                         QStringLiteral("Do you want to delete %1. '%2'").arg(numberWord(sampleId), number),
                         widgets::MessageKind::Question});
}

} // namespace pelmora::booking::ui
