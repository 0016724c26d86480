/*
 * Asks for a user name and password and turns them into a session in the shared AppState.
 * Form_Load comes first, since the check behind OK uses the connection it opens. OK tests the two
 * fields, then login() looks the user up, starts the session and emits loggedIn; the dialog does
 * not close itself on success, that is left to the receiver. EXIT, Esc and the close box all end
 * in exitRequested. An event filter steers the focus and the text selection between the fields.
 */
#include "frame/frmLogin.h"

#include "common/AppState.h"
#include "common/DatabaseOpening.h"
#include "db/DbError.h"
#include "widgets/DatabaseErrorReport.h"
#include "widgets/MessageBoxes.h"
#include "workflow/LoginService.h"
#include "workflow/VersionGate.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pelmora::frame {

frmLogin::frmLogin(common::AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_state(state)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    // The dialog deletes itself once closed, so it must be created with new, and pointers to it
    // end with the close.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* banner = new QLabel(QStringLiteral("Pelmora"), this);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setAlignment(Qt::AlignCenter);
    banner->setMinimumHeight(60);
    banner->setStyleSheet(
        QStringLiteral("background-color: #00789f; color: white; font-size: 20pt; font-weight: bold;"));

    m_txtUserName = new QLineEdit(this);
    m_txtUserName->setObjectName(QStringLiteral("txtUserName"));
    m_txtPassword = new QLineEdit(this);
    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
    m_txtPassword->setEchoMode(QLineEdit::Password);

    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("E&XIT"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // A focused button takes Enter (EXIT ends the program); Enter anywhere else presses OK.
    m_cmdCancel->setAutoDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("User Name:"), this), 0, 0);
    fields->addWidget(m_txtUserName, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Password:"), this), 1, 0);
    fields->addWidget(m_txtPassword, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_txtUserName, m_txtPassword);
    setTabOrder(m_txtPassword, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdCancel);
    // Only these two are watched: leaving the user name selects the text of the next field, and
    // leaving EXIT leads back to the user name.
    m_txtUserName->installEventFilter(this);
    m_cmdCancel->installEventFilter(this);
    m_txtUserName->setFocus();
}

bool frmLogin::Form_Load()
{
    try {
        common::OpenDatabase(m_state);
        if (workflow::VersionGate::passes(m_state.db(), m_state.ProgramVersion))
            return true;
        // A refused version and a DbError both fall through to the same false, each after its own
        // message.
        widgets::ShowWarning(workflow::VersionGate::refusalText());
    } catch (const db::DbError& error) {
        widgets::ReportDatabaseNotOpened(error);
    }
    return false;
}

void frmLogin::cmdOK_Click()
{
    // Done before the field checks, so even a press that stops at an empty field has reset the
    // flags.
    workflow::LoginService::resetManagerFlags(m_state);
    if (m_txtUserName->text().isEmpty()) {
        widgets::WarnPleaseEnter(QStringLiteral("user name"));
        m_txtUserName->setFocus();
        return;
    }
    if (m_txtPassword->text().isEmpty()) {
        widgets::WarnPleaseEnter(QStringLiteral("password"));
        m_txtPassword->setFocus();
        return;
    }
    // A DbError from the lookup or the session start ends here: it is reported, and the typed
    // texts stay for another try.
    try {
        login();
    } catch (const db::DbError& error) {
        widgets::ReportDatabaseError(error);
    }
}

void frmLogin::login()
{
    const auto user = workflow::LoginService::findUser(m_state.db(), m_txtUserName->text(), m_txtPassword->text());
    // No match keeps both texts and selects the name, so that typing replaces it. An inactive
    // user, below, has both fields cleared instead.
    if (!user) {
        widgets::ShowWarning(QStringLiteral("Invalid user name or password,Please enter agian"));
        m_txtUserName->setFocus();
        m_txtUserName->selectAll();
        return;
    }
    if (!user->active) {
        widgets::ShowWarning(QStringLiteral("Your user name inactive,Please contact administrator"));
        m_txtUserName->clear();
        m_txtPassword->clear();
        m_txtUserName->setFocus();
        return;
    }
    // The session must be in the state before the signal goes out, because directly connected
    // receivers run inside the emit.
    workflow::LoginService::startSession(m_state, *user);
    emit loggedIn();
}

void frmLogin::cmdCancel_Click()
{
    emit exitRequested();
}

void frmLogin::reject()
{
    // Esc and the close box are EXIT: the program ends, and the window goes with it.
    cmdCancel_Click();
    // Comes after the signal: the base call closes the dialog, and WA_DeleteOnClose then has it
    // deleted.
    QDialog::reject();
}

void frmLogin::selectAllOf(QWidget* widget)
{
    // The cast gives null for a button or for no widget at all, and then nothing is selected.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus moves inside the window count, not the window losing the focus to another one.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool insideWindow = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (insideWindow && watched == m_cmdCancel) {
            // During FocusOut the focus is still on its way to the next widget, so a setFocus()
            // here could be overridden; the zero timer runs it from the event loop afterwards.
            // With this as context, the call is dropped if the dialog is gone by then. Tab,
            // Shift+Tab and a click elsewhere in the window all lead back to the user name.
            QTimer::singleShot(0, this, [this] {
                m_txtUserName->setFocus();
                if (!m_txtUserName->text().isEmpty())
                    m_txtUserName->selectAll();
            });
        } else if (insideWindow && watched == m_txtUserName && !m_txtUserName->text().isEmpty()) {
            // focusWidget() is asked when the timer fires, so it names the widget that received
            // the focus. With "abc" as user name, Tab selects the whole password; with an empty
            // user name nothing is selected.
            QTimer::singleShot(0, this, [this] { selectAllOf(focusWidget()); });
        }
    }
    // The event is passed on, so the watched widget still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

} // namespace pelmora::frame
