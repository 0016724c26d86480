/*
 * Sets up a running desktop for the booking windows: an active main frame, the state of a
 * logged-in receptionist and a registry holding the real windows plus a batch picker that ends by
 * itself. The helpers then type, select rows, read lists and handle modal dialogs much as a user
 * would.
 */
#include "BookingWindowFixture.h"

#include "booking/ui/RegisterWindows.h"
#include "db/Database.h"
#include "db/FiscalYear.h"

#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>
#include <QWindow>

namespace pelmora::booking::test {

namespace {

// Ends as soon as it is shown: accepted when it handed a pick over, else cancelled.
class StandInPicker : public QDialog {
public:
    explicit StandInPicker(bool picks) : m_picks(picks) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        // Queued, so the dialog ends once events are processed and not while it is still being
        // shown.
        QMetaObject::invokeMethod(this, m_picks ? &QDialog::accept : &QDialog::reject, Qt::QueuedConnection);
    }

private:
    bool m_picks;
};

} // namespace

BookingWindowTest::BookingWindowTest()
{
    state.DbConnection = &db();
    state.CurrentStaffId = me;
    state.CurrentStaffName = QStringLiteral("Receptionist One");
    state.CurrentRoleCode = pelmora::common::Role::fromStored(QStringLiteral("RC"));
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.resize(1400, 1000);
    frame.show();
    frame.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));

    shell::WindowRegistrar registrar;
    ui::registerWindows(registrar);
    registrar.registerWindow(
        {QStringLiteral("frmReserveBatchno"), QStringLiteral("BATCH NO"), shell::WindowKind::TopLevel},
        [this](shell::WindowContext& context) {
            // Keeps the series the caller asked for, so a test can check it. A test sets
            // pickedBatchNo beforehand; leaving it empty makes the picker cancel.
            pickKind = context.handOff.BookingRegisFlag;
            if (pickedBatchNo)
                context.state.PickedReservedBatchNo = *pickedBatchNo;
            return new StandInPicker(pickedBatchNo.has_value());
        });
    registry = std::make_unique<shell::WindowRegistry>(state, area, std::move(registrar));
}

BookingWindowTest::~BookingWindowTest()
{
    // Windows go first, while the frame, the state and the database they use still exist.
    registry->closeAllWindows();
    QApplication::processEvents();
}

void BookingWindowTest::type(QWidget* form, const QString& box, const QString& text)
{
    // Selecting the old text makes the first key replace it; an empty text sends no key and leaves
    // the box as it was.
    auto* edit = child<QLineEdit>(form, box);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void BookingWindowTest::chooseRow(QTreeView* list, int row)
{
    list->setCurrentIndex(list->model()->index(row, 0));
}

QStringList BookingWindowTest::rows(QTreeView* list)
{
    const QAbstractItemModel* model = list->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        if (model->index(row, 1).data(Qt::ForegroundRole).isValid())
            cells[1] += QLatin1Char('!');
        texts << cells.join(QLatin1Char('|'));
    }
    return texts;
}

// Call it before the action that opens the dialog: the timer fires inside the dialog's own event
// loop, while the opening call is still waiting. A dialog that drive leaves open is rejected, so
// that call can return.
void BookingWindowTest::whenModalOpens(const std::function<void(QWidget&)>& drive)
{
    QTimer::singleShot(0, [drive] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        // The dialog takes the keyboard focus as it does on a desktop.
        modal->windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }));
        drive(*modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
            dialog->reject();
    });
}

QString BookingWindowTest::yearCode()
{
    // Follows the database clock, so expected numbers fit the year of the run.
    return QString::number(db::fiscalYearCode(db().serverNow().date()));
}

} // namespace pelmora::booking::test
