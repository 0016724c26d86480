/*
 * Prepares the database rows behind the ANALYSIS ITEMS screen tests and gives them short ways to
 * add more and to count what a save left behind. The constructor inserts the two instruments but
 * does not open the screen, so a derived fixture can add its own rows first and then call open().
 * The add helpers return the new row's id, which the caller passes on: a method id and a category
 * id go into addItem and addGroup.
 */
#pragma once

#include "catalogue/ui/frmitem.h"
#include "db/InsertReturningId.h"
#include "db/Query.h"
#include "reporting/ui/frmReportViewer.h"
#include "support/ScreenTest.h"

namespace pelmora::test {

// The ANALYSIS ITEMS screen over a small catalogue: two instruments, and the rows that tests add
// with the helpers below (items and groups need a method and a category).
class CatalogueScreen : public ScreenTest<catalogue::ui::frmitem> {
protected:
    CatalogueScreen()
    {
        gcmsId = db::insertReturningId(db(), "instrument",
                                       {{"code", "GCMS"}, {"name", "Gas chromatograph"}, {"staff_id", 1}});
        lcmsId = db::insertReturningId(db(), "instrument",
                                       {{"code", "LCMS"}, {"name", "Liquid chromatograph"}, {"staff_id", 1}});
    }

    // The one name fills both name and short_name, so a test that needs them to differ has to
    // insert its own row. Pass another value for active to get a method that is not "A".
    qint64 addMethod(const QString& code, const QString& name = QStringLiteral("Some method"),
                     const QString& active = QStringLiteral("A"))
    {
        return db::insertReturningId(db(), "method",
                                     {{"code", code}, {"name", name}, {"short_name", name}, {"active", active}});
    }
    qint64 addCategory(const QString& code, const QString& name)
    {
        return db::insertReturningId(db(), "item_type", {{"code", code}, {"name", name}});
    }
    qint64 addItem(const QString& code, qint64 methodId, qint64 categoryId)
    {
        return db::insertReturningId(db(), "item_maintance",
                                     {{"code", code},
                                      {"name", QStringLiteral("Item ") + code},
                                      {"method_id", methodId},
                                      {"staff_id", 1},
                                      {"item_type_id", categoryId},
                                      {"active", "A"},
                                      {"system_staff", 1},
                                      {"system_date", db().serverNow()}});
    }
    // A group of the reserved category "Grouping" (id 1), with a price-list category when given.
    qint64 addGroup(const QString& code, qint64 methodId, std::optional<qint64> categoryId = std::nullopt)
    {
        // Leaving categoryId out stores NULL in group_category_id through the empty QVariant.
        // item_type_id stays 1 either way, so the two columns can name different categories.
        return db::insertReturningId(db(), "group_item_maintance",
                                     {{"code", code},
                                      {"name", QStringLiteral("Group ") + code},
                                      {"price", 0},
                                      {"method_id", methodId},
                                      {"staff_id", 1},
                                      {"item_type_id", 1},
                                      {"group_category_id", categoryId ? QVariant(*categoryId) : QVariant()},
                                      {"active", "A"},
                                      {"system_staff", 1},
                                      {"system_date", db().serverNow()}});
    }
    qint64 rows(const QString& table, const QString& column, const QVariant& value)
    {
        // Table and column names cannot be bound as parameters, so they are pasted into the text
        // and must be plain identifiers from the test; the value is bound. count(*) gives one row
        // even for an empty table, so scalar() has a number to read.
        db::Query q(db(), QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = :value").arg(table, column));
        return q.bind(QStringLiteral(":value"), value).scalar()->toLongLong();
    }

    // The report viewers open now, the newest last.
    QList<reporting::ui::frmReportViewer*> viewers()
    {
        QList<reporting::ui::frmReportViewer*> found;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* viewer = qobject_cast<reporting::ui::frmReportViewer*>(window))
                found << viewer;
        }
        return found;
    }

    qint64 gcmsId = 0;
    qint64 lcmsId = 0;
};

} // namespace pelmora::test
