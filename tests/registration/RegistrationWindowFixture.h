#pragma once

#include "common/AppState.h"
#include "registration/GroupItemListExchange.h"
#include "registration/ui/frmSample_regisJBL.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"

#include <QMainWindow>
#include <gtest/gtest.h>
#include <memory>

namespace pelmora::registration::test {

// The control of that objectName on the window or on one of its panels, as the user finds it.
template <typename T>
T* control(const QObject* form, const char* name)
{
    T* found = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The registration window opened through the registry in a main window, on a fresh database,
// for a receptionist; the customer picker is a stand-in that picks pickedCustomer (or cancels),
// the job pick list one that picks pickedJob (or cancels), the booked-batch pick list one that picks
// pickedBatch (or cancels).
class RegistrationWindowTest : public pelmora::test::DbTest {
protected:
    RegistrationWindowTest();
    ~RegistrationWindowTest() override;

    // Opens the window with the hand-off as it stands in state.handOff.
    ui::frmSample_regisJBL* openWindow();
    // Leaves the window without keeping its changes, so that it closes without asking.
    void discard();

    qint64 addCustomer(const QString& name, const QString& address, const QVariant& discount);

    common::AppState state;
    pelmora::test::RecordingPrompter prompter;
    QMainWindow frame;
    std::unique_ptr<shell::WindowRegistry> registry;
    ui::frmSample_regisJBL* window = nullptr;

    std::optional<qint64> pickedCustomer; // what the stand-in picker picks
    int pickerOpenings = 0;
    QString pickerSearchText;         // the search text the picker opened with
    std::optional<QString> pickedJob; // what the stand-in job pick list picks
    int jobPickerOpenings = 0;
    std::optional<QString> pickedBatch; // what the stand-in booked-batch pick list picks
    QString batchPickerKind;            // the kind and mode it opened with
    bool batchPickerReceiptMode = false;
    std::optional<qint64> pickedSampleType; // what the stand-in sample-type picker picks (named "T<id>")
    QString pickedSampleTypeCommodity;
    std::optional<QString> pickedSampleId;                       // what the stand-in booked-sample-ID pick list picks
    QString sampleIdPickerBatch;                                 // the batch text it opened with
    std::optional<common::WindowHandOff> sampleDetailOpenedWith; // the stand-in sample detail window's hand-off
    std::optional<GroupItemListResult> itemsResult;              // what the stand-in Items window hands back
    std::optional<GroupItemListRequest> itemsRequest;            // what it was last opened with
    int itemsOpenings = 0;
};

} // namespace pelmora::registration::test
