/*
 * Matches a name against one pattern and hands it back, so the check can stand inside the
 * expression that builds a statement.
 */
#include "db/SqlIdentifier.h"

#include <QRegularExpression>
#include <stdexcept>

namespace pelmora::db {

const QString& checkedIdentifier(const QString& name)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!plainName.match(name).hasMatch())
        throw std::invalid_argument("not a plain SQL name: " + name.toStdString());
    // This is the caller's own string, not a copy, so it lives only as long as the argument.
    return name;
}

} // namespace pelmora::db
