#pragma once

#include <QString>

class QComboBox;

namespace pelmora::db {
class Database;
}

namespace pelmora::shell {

// Makes every active commodity whose expiration date has passed (by the server's clock) inactive,
// in one statement. Returns the number of commodities it made inactive.
qint64 ExpireCommodities(db::Database& db);

// The name of a staff member, exactly as stored, or "-" when there is no such member or the
// name is NULL.
QString StaffName(db::Database& db, qint64 staffId);

// Fills a job-type filter with the shipment types of one job series (0: "JBL", anything else:
// "JBI") and selects "ALL".
void FillShipmentTypes(QComboBox* combo, int seriesKind);

} // namespace pelmora::shell
