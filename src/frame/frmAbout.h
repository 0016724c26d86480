#pragma once

#include <QDialog>

namespace pelmora::frame {

// The about box: who the program is for, with an OK button for Enter and Esc alike.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

private:
    void cmdOK_Click();
};

} // namespace pelmora::frame
