#include "workflow/MasterTable.h"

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
    return {Kind::Rule, {}, MasterWarning::PleaseEnter, {}, std::move(rule)};
}

bool MasterPlaceholder::matches(const QVariant& stored) const
{
    if (stored.isNull())
        return false;
    // Stored codes may come back padded (PostgreSQL char columns); ids compare as numbers.
    if (value.typeId() == QMetaType::QString)
        return stored.toString().trimmed() == value.toString();
    return stored.toLongLong() == value.toLongLong();
}

} // namespace pelmora::workflow
