#pragma once

#include "db/Query.h"

#include <QString>

namespace pelmora::registration {

// What the customer picker searches by: the texts of its code, name and second-name boxes.
struct CustomerSearch {
    QString code;
    QString name;
    QString name2;
};

// The active customers whose code, name and second name match the search, by name. Each text is
// trimmed and used as a LIKE pattern exactly as typed ("%" any run of characters, "_" one
// character; nothing is added, so a plain text matches the whole column), compared without regard
// to case; an empty text matches every customer. Executed, for a QueryTableModel: id, code, name,
// address, tel, contact_name, fax, mobile, special_discount, address2, name2, contact_name2.
db::Query searchCustomers(db::Database& db, const CustomerSearch& search);

} // namespace pelmora::registration
