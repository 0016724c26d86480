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

// The MANAGE MRL screen: the MRL matrices with their members ("Assign MRL Matrix"), their MRL
// values ("   Assign MRL  ") and the two MRL listings ("     Report       ") on the tabs of SSTab1.
class frmItemMRL : public QWidget {
    Q_OBJECT
public:
    explicit frmItemMRL(shell::WindowContext& context);

private:
    void Form_Load();

    common::AppState& m_state;
    QTabWidget* SSTab1 = nullptr;
    MrlMatrixTab* m_matrices = nullptr;
    MrlReportTab* m_reports = nullptr;
};

} // namespace pelmora::catalogue::ui
