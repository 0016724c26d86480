#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::frame {

// The login window. Its load opens the connection and runs the version gate; OK checks the user
// against the staff table and starts the session; EXIT ends the program without a question.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(common::AppState& state, QWidget* parent = nullptr);

    // Opens the connection and runs the version gate; false when the program must end (the user has
    // been told why).
    bool Form_Load();

    void cmdOK_Click();
    void cmdCancel_Click();

signals:
    void loggedIn();
    void exitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void login();
    static void selectAllOf(QWidget* widget);

    common::AppState& m_state;
    QLineEdit* m_txtUserName;
    QLineEdit* m_txtPassword;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
};

} // namespace pelmora::frame
