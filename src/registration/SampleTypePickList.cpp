/*
 * Runs the pick list's query and hands it back already executed, so the caller only steps through
 * its rows; s.id settles the order of names that are equal apart from case.
 */
#include "registration/SampleTypePickList.h"

namespace pelmora::registration {

db::Query listSampleTypes(db::Database& db)
{
    db::Query q(
        db,
        QStringLiteral(
            "SELECT s.id, s.code, s.name, s.description,"
            " CASE WHEN c.active = 'A' THEN c.bkk_code || ' ' || c.name ELSE '##-' || c.bkk_code || ' ' || c.name END AS commodity"
            " FROM sample s JOIN commodity c ON c.id = s.commodity_id"
            " WHERE s.active = 'A' ORDER BY lower(s.name), s.id"));
    q.exec();
    return q;
}

} // namespace pelmora::registration
