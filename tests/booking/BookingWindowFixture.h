#pragma once

#include "BookingFixture.h"
#include "common/AppState.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/ScreenTest.h" // readable texts in failed expectations

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <memory>
#include <optional>

namespace pelmora::booking::test {

// The booking windows opened through the registry in a main window, on a fresh database, for the
// receptionist "me". The batch pick list is a stand-in that picks pickedBatchNo (or is cancelled
// when it holds none).
class BookingWindowTest : public BookingTest {
protected:
    BookingWindowTest();
    ~BookingWindowTest() override;

    // Opens a booking window by form name, as the menu does.
    template <typename Form>
    Form* open(const QString& formName)
    {
        auto* form = qobject_cast<Form*>(registry->show(formName));
        EXPECT_NE(form, nullptr) << formName.toStdString();
        return form;
    }
    template <typename T = QWidget>
    static T* child(QWidget* form, const QString& name)
    {
        T* found = form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Types into a box of the form as a user does, after giving it the focus.
    static void type(QWidget* form, const QString& box, const QString& text);
    static void chooseRow(QTreeView* list, int row);
    // "date|batch|sample|booker" of every row of a booking list, "!" after a red batch text.
    static QStringList rows(QTreeView* list);

    // Runs drive on the modal window that the action opens, once it shows; a dialog that drive
    // leaves open is cancelled.
    void whenModalOpens(const std::function<void(QWidget&)>& drive);

    // The fiscal-year code of the server's today, as the booking windows number under it.
    QString yearCode();

    common::AppState state;
    pelmora::test::RecordingPrompter prompter;
    QMainWindow frame;
    std::unique_ptr<shell::WindowRegistry> registry;
    std::optional<QString> pickedBatchNo;
    QString pickKind; // the series the pick list was opened for
};

} // namespace pelmora::booking::test
