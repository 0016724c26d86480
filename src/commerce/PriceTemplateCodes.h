#pragma once

#include <QString>

namespace pelmora::db {
class Transaction;
}

namespace pelmora::commerce {

// The code of a new default template: "PL" + the next three digits over every template's
// characters 3-5 ("PL001" first). Handed out inside the writing transaction.
QString NextDefaultTemplateCode(db::Transaction& writing);

// The code of a new temporary template: the base code's first five characters + "-" + the next
// four digits among the codes with that beginning (the base itself counts as 0: "PL003-0001").
QString NextTemporaryTemplateCode(db::Transaction& writing, const QString& baseCode);

} // namespace pelmora::commerce
