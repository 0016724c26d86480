#include "RegistrationWindowFixture.h"

#include "registration/ui/RegisterWindows.h"
#include "shell/ModalExchange.h"
#include "support/InsertedId.h"
#include "support/StaffFixtures.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>

namespace pelmora::registration::test {

namespace {

// Accepts as soon as it is shown, after handing its pick over (or rejects, as a Cancel does).
class StandInPicker : public QDialog {
public:
    explicit StandInPicker(bool picked = true) : m_picked(picked) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        // The queued call runs from the event loop once the show is over. A direct accept here
        // would end the dialog before a modal exec() has started its loop.
        QMetaObject::invokeMethod(this, m_picked ? &QDialog::accept : &QDialog::reject, Qt::QueuedConnection);
    }

private:
    bool m_picked;
};

} // namespace

RegistrationWindowTest::RegistrationWindowTest()
{
    state.DbConnection = &db();
    state.CurrentStaffId = pelmora::test::addStaff(db(), pelmora::test::StaffRow::make("RC01", "Receptionist One"));
    state.CurrentStaffName = QStringLiteral("Receptionist One");
    state.CurrentRoleCode = pelmora::common::Role::fromStored(QStringLiteral("RC"));
    // The frame owns the area once it is the central widget; openWindow finds it again with
    // findChild.
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.resize(1400, 1000);
    frame.show();
}

RegistrationWindowTest::~RegistrationWindowTest()
{
    // A test that has closed the window itself sets window to null, so that discard does not reach
    // for it here.
    if (window)
        discard();
    if (registry)
        registry->closeAllWindows();
    // Members are destroyed after this body, so events posted by the close still find the frame
    // and the state alive.
    QApplication::processEvents();
}

ui::frmSample_regisJBL* RegistrationWindowTest::openWindow()
{
    shell::WindowRegistrar registrar;
    ui::registerWindows(registrar);
    registrar.registerWindow(
        {QStringLiteral("frmCustomerList"), QStringLiteral("Customer "), shell::WindowKind::TopLevel},
        [this](shell::WindowContext& context) {
            ++pickerOpenings;
            pickerSearchText = context.handOff.CustomerSearchText;
            // Without a pick the state stays as it was and the dialog still accepts, so the caller
            // sees no new customer id rather than a rejection.
            if (pickedCustomer)
                context.state.PickedCustomerId = pickedCustomer;
            return new StandInPicker;
        });
    registrar.registerWindow({QStringLiteral("frmSample_BatchNo"), QStringLiteral("JB"), shell::WindowKind::TopLevel},
                             [this](shell::WindowContext& context) {
                                 ++jobPickerOpenings;
                                 if (pickedJob)
                                     context.state.PickedJobBatchNo = pickedJob;
                                 return new StandInPicker;
                             });
    registrar.registerWindow(
        {QStringLiteral("frmReserveBatchno"), QStringLiteral("BATCH NO"), shell::WindowKind::TopLevel},
        [this](shell::WindowContext& context) {
            batchPickerKind = context.handOff.BookingRegisFlag;
            batchPickerReceiptMode = context.handOff.ReceiptMode;
            context.state.PickedReservedBatchNo = pickedBatch;
            return new StandInPicker;
        });
    registrar.registerWindow({QStringLiteral("frmSample"), QStringLiteral("Sample "), shell::WindowKind::TopLevel},
                             [this](shell::WindowContext& context) {
                                 context.state.PickedSampleTypeId = pickedSampleType;
                                 // A pick of 5 gives the code "T5" and the name "Type 5". Without
                                 // one, the code, name and commodity keep their old values and the
                                 // dialog rejects.
                                 if (pickedSampleType) {
                                     context.state.PickedSampleTypeCode = QStringLiteral("T%1").arg(*pickedSampleType);
                                     context.state.PickedSampleTypeName =
                                         QStringLiteral("Type %1").arg(*pickedSampleType);
                                     context.state.PickedSampleTypeCommodity = pickedSampleTypeCommodity;
                                 }
                                 return new StandInPicker(pickedSampleType.has_value());
                             });
    registrar.registerWindow(
        {QStringLiteral("frmReserveSample"), QStringLiteral("Sample ID"), shell::WindowKind::TopLevel},
        [this](shell::WindowContext& context) {
            sampleIdPickerBatch = context.handOff.RegistrationBatchText;
            context.state.PickedReservedSampleId = pickedSampleId;
            return new StandInPicker(pickedSampleId.has_value());
        });
    registrar.registerWindow(
        {QStringLiteral("frmShowSampleDetail"), QStringLiteral("Sample Detail"), shell::WindowKind::TopLevel},
        [this](shell::WindowContext& context) {
            sampleDetailOpenedWith = context.handOff;
            return new StandInPicker;
        });
    registrar.registerWindow({QStringLiteral("frmGroupitemList"), QStringLiteral("Items"), shell::WindowKind::TopLevel},
                             [this](shell::WindowContext& context) {
                                 ++itemsOpenings;
                                 itemsRequest = shell::requestOf<GroupItemListRequest>(context);
                                 if (itemsResult)
                                     shell::giveReply(context.reply, *itemsResult);
                                 return new StandInPicker;
                             });
    registry = std::make_unique<shell::WindowRegistry>(state, frame.findChild<QMdiArea*>(), registrar);
    // Null when the registry shows nothing or a window of another type, so a test can assert on
    // the result.
    window = qobject_cast<ui::frmSample_regisJBL*>(registry->show(QStringLiteral("frmSample_regisJBL")));
    return window;
}

void RegistrationWindowTest::discard()
{
    window->registration().HasUnsavedChanges = false;
}

qint64 RegistrationWindowTest::addCustomer(const QString& name, const QString& address, const QVariant& discount)
{
    // The code is the first ten characters of the name: "Thai Rice Export" is stored under "Thai
    // Rice ", so names that share those characters share a code.
    return pelmora::test::insertedId(
        db(),
        "INSERT INTO customer (code, name, address, active, special_discount, system_staff, system_date, update_staff, update_date)"
        " VALUES (:code, :name, :address, 'A', :discount, 1, '2015-01-01', 1, '2015-01-01') RETURNING id",
        {{":code", name.left(10)}, {":name", name}, {":address", address}, {":discount", discount}});
}

} // namespace pelmora::registration::test
