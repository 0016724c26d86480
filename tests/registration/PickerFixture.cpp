/*
 * Gives the picker tests a window registry on a test database, helpers that store customers, jobs
 * and bookings, and helpers that read and click a picker's list. A test stores its rows first,
 * then opens a picker through the registry and drives it with the list helpers. The mouse helpers
 * send events to viewports, since item views and headers take their mouse input there.
 */
#include "PickerFixture.h"

#include "db/Query.h"
#include "registration/ui/RegisterWindows.h"
#include "support/InsertedId.h"

#include <QHeaderView>
#include <QTest>

namespace pelmora::registration::test {

PickerTest::PickerTest()
{
    // The registry is built from this state, so the connection and the staff id are set before it
    // exists.
    state.DbConnection = &db();
    state.CurrentStaffId = 7;
    shell::WindowRegistrar registrar;
    ui::registerWindows(registrar);
    windows = std::make_unique<shell::WindowRegistry>(state, nullptr, std::move(registrar));
}

PickerTest::~PickerTest()
{
    // The windows go first, while the state and the other members they may use still exist; the
    // events left in the queue are then handled before those members are destroyed.
    windows.reset();
    QApplication::processEvents();
}

qint64 PickerTest::addCustomer(const CustomerRow& row)
{
    // A null text binds as NULL; these columns hold '' when empty.
    const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
    // The dialect's expression for the current time is put into the SQL text at both %1 marks,
    // because an expression cannot be bound as a value. A customer without a discount gets a typed
    // NULL, which stays distinct from a discount of 0.
    return pelmora::test::insertedId(
        db(),
        QStringLiteral(
            "INSERT INTO customer (code, name, name2, address, active, special_discount, system_staff, system_date, update_staff, update_date)"
            " VALUES (:code, :name, :name2, :address, :active, :discount, 1, %1, 1, %1) RETURNING id")
            .arg(db().dialect().nowExpression()),
        {{":code", row.code},
         {":name", row.name},
         {":name2", text(row.name2)},
         {":address", text(row.address)},
         {":active", row.active},
         {":discount", row.discount ? QVariant(*row.discount) : QVariant(QMetaType(QMetaType::Double))}});
}

qint64 PickerTest::addJob(const QString& kind, const QString& batchNo, const QDateTime& received,
                          std::optional<qint64> customerId, const QStringList& sampleNos)
{
    // The job is stored first and its id then used to fill in the receive date and customer.
    // Without a customer the column is set to NULL.
    const qint64 job = jobs.addJob(batchNo, QStringLiteral("SE"), kind);
    db::execute(
        db(),
        QStringLiteral("UPDATE sample_regis SET receive_date = :received, customer_id = :customer WHERE id = :id"),
        {{":received", received},
         {":customer", customerId ? QVariant(*customerId) : QVariant(QMetaType(QMetaType::LongLong))},
         {":id", job}});
    // Lines are numbered from 1 in the order of the list. An empty list gives a job without lines,
    // while the default of one empty text gives one line without a sample ID.
    int order = 1;
    for (const QString& sampleNo : sampleNos)
        jobs.addItemLine(job, sampleNo, QStringLiteral("SE"), order++);
    return job;
}

void PickerTest::addBooking(const QString& kind, const QVariant& batchNo, const QVariant& sampleNo, qint64 staffId,
                            const QString& status, const QVariant& groupNo)
{
    db::execute(
        db(),
        QStringLiteral("INSERT INTO booking (system_date, staff_id, batch_no, sample_no, type, status, group_no)"
                       " VALUES (%1, :staff, :batch, :sample, :kind, :status, :group)")
            .arg(db().dialect().nowExpression()),
        {{":staff", staffId},
         {":batch", batchNo},
         {":sample", sampleNo},
         {":kind", kind},
         {":status", status},
         {":group", groupNo}});
}

QStringList PickerTest::shown(QTreeView* list, int column)
{
    // The texts come from the model, so rows scrolled out of sight and hidden columns are read
    // too.
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts << list->model()->index(row, column).data().toString();
    return texts;
}

void PickerTest::doubleClickRow(QTreeView* list, int row)
{
    const QPoint centre = list->visualRect(list->model()->index(row, 0)).center();
    // A Qt item view reports a double click only on the index that was pressed before it, so a
    // full click has to come first.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

void PickerTest::clickHeader(QTreeView* list, int column)
{
    QHeaderView* header = list->header();
    // The middle of the section keeps the click off its edges, where a press would start a resize.
    // A section at 100 with a width of 60 is clicked at 130.
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace pelmora::registration::test
