/*
 * Shows a borderless picture for about a second, then asks for the login window. start() runs a
 * timer whose ticks are counted in m_ticks; that one count drives the progress bar, the signal and
 * the closing.
 */
#include "frame/frmSplash.h"

#include "widgets/BarColor.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace pelmora::frame {

namespace {

// Blue sits in the high byte: 191 * 65536 + 159 * 256 + 0 = 12558080.
constexpr quint32 kBarColour = 12558080; // red 0, green 159, blue 191
constexpr int kTicksBeforeLogin = 100;

} // namespace

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(357, 243);

    auto* picture = new QLabel(QStringLiteral("Pelmora"), this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(rect());
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(
        QStringLiteral("background-color: #f4f7fa; color: #00789f; font-size: 28pt; font-weight: bold;"));

    auto* topLine = new QFrame(this);
    // Two thirds of the width: 357 * 2 / 3 = 238 pixels.
    topLine->setGeometry(0, 0, width() * 2 / 3, 2);
    topLine->setStyleSheet(QStringLiteral("background-color: #8b0000;"));

    m_progressbar1 = new QProgressBar(this);
    m_progressbar1->setObjectName(QStringLiteral("progressbar1"));
    m_progressbar1->setRange(0, 10);
    m_progressbar1->setValue(0);
    m_progressbar1->setTextVisible(false);
    m_progressbar1->setGeometry(4, height() - 9, 348, 7);
    widgets::SetBarColor(m_progressbar1, kBarColour);

    // Centred on the area that taskbars leave free; without a screen the position stays as it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_Timer1 = new QTimer(this);
    m_Timer1->setObjectName(QStringLiteral("Timer1"));
    m_Timer1->setInterval(10);
    connect(m_Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

void frmSplash::start()
{
    show();
    m_Timer1->start();
}

void frmSplash::Timer1_Timer()
{
    if (m_ticks > kTicksBeforeLogin)
        return;
    if (m_ticks == kTicksBeforeLogin) {
        // Counted before the signal, so a further tick during the emit finds 101 and returns above
        // instead of asking again.
        ++m_ticks;
        m_Timer1->stop();
        emit loginDue();
        close();
        return;
    }
    ++m_ticks;
    // Ticks 1 to 10 move the bar; from 11 to 100 it stays full while the count runs on.
    if (m_ticks <= m_progressbar1->maximum())
        m_progressbar1->setValue(m_ticks);
}

} // namespace pelmora::frame
