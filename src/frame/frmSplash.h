#pragma once

#include <QWidget>

class QProgressBar;
class QTimer;

namespace pelmora::frame {

// The start window: a picture with a thin progress bar. Its timer ticks every 10 ms; the bar
// (range 0 to 10) fills on the first ten ticks, and the 101st tick asks for the login window (once)
// and closes the splash. The timer runs from start(); tests tick it by hand.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QTimer* timer() const { return m_Timer1; }

    // Shows the window and starts its timer.
    void start();

    // One tick of the timer.
    void Timer1_Timer();

signals:
    void loginDue();

private:
    QProgressBar* m_progressbar1;
    QTimer* m_Timer1;
    int m_ticks = 0;
};

} // namespace pelmora::frame
