/*
 * Keeps a field in at most one of two hashes, one for values and one for unreadable texts: each
 * setter removes the field from the other hash before it inserts.
 */
#include "workflow/MasterValues.h"

namespace pelmora::workflow {

// When a field is listed twice, the later pair wins.
MasterValues::MasterValues(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto& [field, value] : values)
        set(field, value);
}

void MasterValues::set(const QString& field, const QVariant& value)
{
    m_unreadable.remove(field);
    m_values.insert(field, value);
}

void MasterValues::setUnreadable(const QString& field, const QString& typed)
{
    m_values.remove(field);
    m_unreadable.insert(field, typed);
}

std::optional<QString> MasterValues::unreadable(const QString& field) const
{
    const auto found = m_unreadable.constFind(field);
    if (found == m_unreadable.cend())
        return std::nullopt;
    return *found;
}

bool MasterValues::isEmpty(const QString& field) const
{
    // An unreadable field has no entry in m_values, so without this test it would pass for an
    // empty one.
    if (m_unreadable.contains(field))
        return false;
    const QVariant value = m_values.value(field);
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

} // namespace pelmora::workflow
