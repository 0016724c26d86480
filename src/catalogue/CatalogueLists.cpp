/*
 * Fills list boxes with (id, text) pairs taken straight from the database. Each public function
 * supplies one SELECT whose first column becomes the entry's id and whose second becomes its text;
 * the read helpers run it and keep the row order the statement gives. Nothing is cached, so a new
 * call queries again.
 */
#include "catalogue/CatalogueLists.h"

#include "db/Query.h"
#include "workflow/ItemTypes.h"

namespace pelmora::catalogue {

namespace {

// The rows of a statement of (id, text), after an empty entry when one is asked for.
workflow::MasterChoices read(db::Query& q, bool emptyFirst)
{
    workflow::MasterChoices choices;
    if (emptyFirst)
        choices.append({QVariant(), QStringLiteral("")});
    q.exec();
    while (q.next())
        choices.append({q.value(0), q.text(1)});
    return choices;
}

// For statements without parameters; a function that binds a value prepares its own query and
// calls the other overload.
workflow::MasterChoices read(db::Database& db, db::SqlExpression sql, bool emptyFirst)
{
    db::Query q(db, sql.text());
    return read(q, emptyFirst);
}

} // namespace

workflow::MasterChoices unitChoices(db::Database& db)
{
    return read(db, "SELECT id, name FROM unit ORDER BY name", true);
}

workflow::MasterChoices itemCategoryChoices(db::Database& db)
{
    // A row with a NULL name is left out too, because comparing NULL with <> is not true.
    db::Query q(db, QStringLiteral("SELECT id, name FROM item_type WHERE name <> :grouping ORDER BY name"));
    q.bind(QStringLiteral(":grouping"), workflow::kGroupingItemType);
    return read(q, false);
}

workflow::MasterChoices activeMethodChoices(db::Database& db)
{
    // The code settles ties of the shown text: name "A B" with code "C" and name "A" with code "B
    // C" both read "A B C".
    return read(db, "SELECT id, name || ' ' || code FROM method WHERE active = 'A' ORDER BY name || ' ' || code, code",
                false);
}

workflow::MasterChoices activeStaffChoices(db::Database& db)
{
    return read(db, "SELECT id, name FROM staff WHERE active = 'A' ORDER BY name", false);
}

workflow::MasterChoices activeCommodityChoices(db::Database& db)
{
    return read(
        db,
        "SELECT id, bkk_code || ' ' || name FROM commodity WHERE active = 'A' AND name <> 'N/A' ORDER BY bkk_code || ' ' || name",
        true);
}

workflow::MasterChoices activeSampleTypeChoices(db::Database& db)
{
    return read(db, "SELECT id, name FROM sample WHERE active = 'A' AND name <> 'N/A' ORDER BY name", true);
}

workflow::MasterChoices instrumentChoices(db::Database& db)
{
    return read(db, "SELECT id, name FROM instrument ORDER BY name", true);
}

workflow::MasterChoices matrixChoices(db::Database& db)
{
    return read(db, "SELECT id, code FROM matrix ORDER BY code", false);
}

} // namespace pelmora::catalogue
