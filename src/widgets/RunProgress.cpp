#include "widgets/RunProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <climits>

namespace pelmora::widgets {

namespace {

// How often the windows get their turn between the steps of the work, and while a statement runs.
constexpr int kEventsEveryMs = 50;
constexpr int kStatementPauseMs = 20;

int fitted(qint64 value)
{
    return int(qBound(qint64(0), value, qint64(INT_MAX)));
}

} // namespace

std::unique_ptr<QProgressDialog> ShowWorkDialog(const QString& label, const QString& objectName)
{
    auto dialog = std::make_unique<QProgressDialog>(label, QStringLiteral("Cancel"), 0, 0);
    dialog->setObjectName(objectName);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumDuration(0);
    // The dialog stays until the work ends, also when its bar is full.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->show();
    return dialog;
}

RunProgress::RunProgress(QString label, int dialogAfterMs) : m_label(std::move(label)), m_dialogAfterMs(dialogAfterMs)
{
    m_clock.start();
    m_sinceEvents.start();
}

RunProgress::~RunProgress() = default;

void RunProgress::showDialogWhenDue()
{
    if (m_dialog) {
        // Its close box hides it; it stays until the work ends.
        if (m_dialog->isHidden())
            m_dialog->show();
        return;
    }
    if (m_clock.elapsed() < m_dialogAfterMs)
        return;
    m_dialog = ShowWorkDialog(m_label, QStringLiteral("dlgProgress"));
    // Cancel (its button, Escape, the close box) leaves the dialog in place, saying that the work is
    // being cancelled, until what runs has ended: QProgressDialog's own answer would hide it at once.
    QObject::disconnect(m_dialog.get(), &QProgressDialog::canceled, m_dialog.get(), nullptr);
    QObject::connect(m_dialog.get(), &QProgressDialog::canceled, m_dialog.get(), [this] {
        m_cancelled = true;
        m_dialog->setLabelText(QStringLiteral("Cancelling..."));
        if (auto* cancel = m_dialog->findChild<QPushButton*>())
            cancel->setEnabled(false);
    });
}

void RunProgress::handleEvents(int forMs)
{
    // Until the dialog shows the windows repaint but take no input; the application-modal dialog
    // keeps the input to itself.
    const QEventLoop::ProcessEventsFlags events =
        m_dialog && m_dialog->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    if (forMs <= 0) {
        QCoreApplication::processEvents(events);
        return;
    }
    QEventLoop pause;
    QTimer::singleShot(forMs, &pause, &QEventLoop::quit);
    pause.exec(events);
}

bool RunProgress::carryOn(qint64 done, qint64 total)
{
    if (!m_cancelled && m_sinceEvents.elapsed() >= kEventsEveryMs) {
        showDialogWhenDue();
        if (m_dialog) {
            m_dialog->setMaximum(fitted(total));
            m_dialog->setValue(fitted(qMin(done, total)));
        }
        handleEvents(0);
        m_sinceEvents.restart();
    }
    return !m_cancelled;
}

void RunProgress::wait(const std::function<bool()>& finished, const std::function<void()>& cancel)
{
    bool cancelSent = false;
    while (!finished()) {
        if (m_cancelled && !cancelSent) {
            cancelSent = true;
            cancel();
        }
        showDialogWhenDue();
        handleEvents(kStatementPauseMs);
    }
}

} // namespace pelmora::widgets
