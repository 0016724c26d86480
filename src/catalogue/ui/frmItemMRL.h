#pragma once

#include <QWidget>

class QTabWidget;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::catalogue::ui {

class MrlMatrixTab;
class MrlReportTab;
class MrlValuesTab;

// The MANAGE MRL screen: the MRL matrices with their members ("Assign MRL Matrix"), their MRL
// values ("   Assign MRL  ") and the two MRL listings ("     Report       ") on the tabs of SSTab1.
// Choosing the values tab empties its grid; closing the window with values not saved asks first.
class frmItemMRL : public QWidget {
    Q_OBJECT
public:
    explicit frmItemMRL(shell::WindowContext& context);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void SSTab1_Click(int index);

    common::AppState& m_state;
    QTabWidget* SSTab1 = nullptr;
    MrlMatrixTab* m_matrices = nullptr;
    MrlValuesTab* m_values = nullptr;
    MrlReportTab* m_reports = nullptr;
};

} // namespace pelmora::catalogue::ui
