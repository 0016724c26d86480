/*
 * Builds the pieces of a master table's declaration and answers the small questions that
 * MasterTableStore asks about them. Each factory fills one kind of check, and the store switches
 * on that kind to decide which members it reads. IsReferenced and matches tell whether a given row
 * has to be left alone, while CompareOfText turns the text of a comparison box into an operator.
 */
#include "workflow/MasterTable.h"

#include "db/RowChecks.h"
#include "db/SqlConditions.h"

namespace pelmora::workflow {

MasterCheck MasterCheck::required(QString field, QString word, MasterWarning warning)
{
    return {Kind::Required, std::move(field), warning, std::move(word), {}};
}

MasterCheck MasterCheck::readable(QString field, MasterWarning warning, QString word)
{
    return {Kind::Readable, std::move(field), warning, std::move(word), {}};
}

MasterCheck MasterCheck::unique(QString field, QString word)
{
    return {Kind::Unique, std::move(field), MasterWarning::AlreadyExisted, std::move(word), {}};
}

MasterCheck MasterCheck::custom(MasterRule rule)
{
    // The warning is only a filler here: the box shown is the one in the refusal that the rule
    // returns.
    return {Kind::Rule, {}, MasterWarning::PleaseEnter, {}, std::move(rule)};
}

bool IsReferenced(db::Database& db, const QList<MasterGuard>& guards, qint64 id)
{
    for (const MasterGuard& guard : guards) {
        db::SqlConditions referring(db);
        referring.add(guard.column, db::Compare::Equal, id);
        if (db::rowExists(db, guard.table, referring))
            return true;
    }
    return false;
}

// A stored "N/A  " matches the declared "N/A". The declared value itself is not trimmed, so it has
// to be given without outer blanks.
bool MasterPlaceholder::matches(const QVariant& stored) const
{
    if (stored.isNull())
        return false;
    // Stored codes may come back padded (PostgreSQL char columns); ids compare as numbers.
    if (value.typeId() == QMetaType::QString)
        return stored.toString().trimmed() == value.toString();
    return stored.toLongLong() == value.toLongLong();
}

std::optional<db::Compare> CompareOfText(const QString& text)
{
    static const QList<std::pair<QString, db::Compare>> comparisons{
        {QStringLiteral("="), db::Compare::Equal},           {QStringLiteral(">"), db::Compare::Greater},
        {QStringLiteral(">="), db::Compare::GreaterOrEqual}, {QStringLiteral("<"), db::Compare::Less},
        {QStringLiteral("<="), db::Compare::LessOrEqual},    {QStringLiteral("<>"), db::Compare::NotEqual},
    };
    for (const auto& [shown, compare] : comparisons) {
        if (shown == text)
            return compare;
    }
    return std::nullopt;
}

} // namespace pelmora::workflow
