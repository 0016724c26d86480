#pragma once

#include "common/AppState.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"
#include "support/WorkflowJobs.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <optional>

namespace pelmora::registration::test {

struct CustomerRow {
    QString code;
    QString name;
    QString name2 = {};
    QString active = QStringLiteral("A");
    std::optional<double> discount = {};
    QString address = {};
};

// The registration's pickers on a fresh database, opened through the program's window registry.
class PickerTest : public pelmora::test::DbTest {
protected:
    PickerTest();
    ~PickerTest() override;

    qint64 addCustomer(const CustomerRow& row);
    // A job of the kind with its receive date and customer, and a line for each sample ID given.
    qint64 addJob(const QString& kind, const QString& batchNo, const QDateTime& received,
                  std::optional<qint64> customerId = std::nullopt, const QStringList& sampleNos = {QStringLiteral("")});
    void addBooking(const QString& kind, const QVariant& batchNo, const QVariant& sampleNo, qint64 staffId,
                    const QString& status = QStringLiteral("P"), const QVariant& groupNo = {});

    // Opens the form modally by name and runs drive on it once it shows; a form that drive leaves
    // open is cancelled. Returns what showModal returned.
    template <typename Form>
    bool openModal(const QString& formName, const std::function<void(Form&)>& drive)
    {
        QTimer::singleShot(0, [drive] {
            auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            drive(*form);
            if (form->isVisible())
                form->reject();
        });
        return windows->showModal(formName);
    }

    // The texts of a column of a picker's list, as shown.
    static QStringList shown(QTreeView* list, int column);
    static void doubleClickRow(QTreeView* list, int row);
    static void clickHeader(QTreeView* list, int column);

    common::AppState state;
    pelmora::test::RecordingPrompter prompter;
    std::unique_ptr<shell::WindowRegistry> windows;
    pelmora::test::WorkflowJobs jobs{db()};
};

} // namespace pelmora::registration::test
