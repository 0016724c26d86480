#pragma once

#include "catalogue/CatalogueNumbers.h"
#include "catalogue/ListChoice.h"
#include "workflow/MasterTable.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <cmath>
#include <optional>
#include <utility>

// What the item and group stores share when they check and write a record. Internal to the
// catalogue's services.
namespace pelmora::catalogue::detail {

using Columns = QList<std::pair<QString, QVariant>>;

inline workflow::MasterRefusal refuse(const QString& field, workflow::MasterWarning warning, const QString& word)
{
    return {field, warning, word};
}

// A number box: nothing when it holds a number or nothing; else "Please enter <word>".
inline std::optional<workflow::MasterRefusal> numberRefusal(const TypedNumber& number, const QString& field,
                                                            const QString& word)
{
    if (!number.unreadable)
        return std::nullopt;
    return refuse(field, workflow::MasterWarning::PleaseEnter, word);
}

// A list box that must hold an entry: "Please select <word>" when empty, "Invalid <word>" when its
// text names no entry.
inline std::optional<workflow::MasterRefusal> requiredChoice(const ListChoice& choice, const QString& field,
                                                             const QString& word)
{
    if (choice.isEmpty())
        return refuse(field, workflow::MasterWarning::PleaseSelect, word);
    if (choice.isUnmatched())
        return refuse(field, workflow::MasterWarning::Invalid, word);
    return std::nullopt;
}

// A list box that may be left empty: "Invalid <word>" when its text names no entry.
inline std::optional<workflow::MasterRefusal> optionalChoice(const ListChoice& choice, const QString& field,
                                                             const QString& word)
{
    if (choice.isUnmatched())
        return refuse(field, workflow::MasterWarning::Invalid, word);
    return std::nullopt;
}

inline QVariant valueOf(const std::optional<double>& number)
{
    return number ? QVariant(*number) : QVariant();
}

inline QVariant valueOf(const ListChoice& choice)
{
    return choice.id ? QVariant(*choice.id) : QVariant();
}

// A text stored as typed: an empty box is the empty text, not NULL.
inline QVariant textOf(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

inline QString flag(bool yes)
{
    return yes ? QStringLiteral("Y") : QStringLiteral("N");
}

// Two stored or typed numbers are the same value.
inline bool sameNumber(const std::optional<double>& a, const std::optional<double>& b)
{
    if (!a || !b)
        return !a && !b;
    return std::abs(*a - *b) < 1e-9;
}

} // namespace pelmora::catalogue::detail
