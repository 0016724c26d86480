/*
 * Supplies the fixed texts that the registration code offers or shows: status words, report types,
 * urgency words and the packaging sentence.
 */
#include "registration/RegistrationLists.h"
#include "common/StoredFlags.h"

namespace pelmora::registration {

QStringList JobStatusWords()
{
    return {QStringLiteral("Sample Entered"), QStringLiteral("Processing"),         QStringLiteral("Approved"),
            QStringLiteral("Final Approved"), QStringLiteral("Finished"),           QStringLiteral("Expired"),
            QStringLiteral("Canceled"),       QStringLiteral("Canceled Assignment")};
}

QStringList ReportTypes(const QString& regisFlag)
{
    // Only this one flag selects the first list; every other value, an empty one included, gets
    // the second. Both begin with "N/A".
    if (regisFlag == common::regisFlag::Jbl)
        return {QStringLiteral("N/A"), QStringLiteral("SBS RICE SHIPMENT"), QStringLiteral("SBS RICE PRE-SHIPMENT"),
                QStringLiteral("MA RICE SHIPMENT"), QStringLiteral("MA RICE PRE-SHIPMENT")};
    return {QStringLiteral("N/A"), QStringLiteral("LOADING"), QStringLiteral("PRE-LOADING"),
            QStringLiteral("SUPERVISE")};
}

QStringList UrgencyWords()
{
    return {QStringLiteral("Regular"), QStringLiteral("Urgent")};
}

QString UrgencyWord(const QString& code)
{
    // The comparison is exact, so "r" or "R " gives an empty word, as does any unknown code.
    if (code == QLatin1String("R"))
        return QStringLiteral("Regular");
    if (code == QLatin1String("U"))
        return QStringLiteral("Urgent");
    return {};
}

QString PackagingText(const QString& containerType)
{
    // The container type is appended as it comes, so an empty one leaves the sentence ending in a
    // space.
    return QStringLiteral("Sample is contained in ") + containerType;
}

} // namespace pelmora::registration
