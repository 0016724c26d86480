#pragma once

#include "common/Roles.h"
#include "tasks/AnalystChange.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;

namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::tasks::ui {

// The change of analyst ("Change Analysts"): hands the line of a task row to another active
// staff member of the current analyst's section. Opened modally with an AnalystChangeSubject;
// accepted only when the line got another analyst.
class FrmChangeAnalysts : public QDialog {
    Q_OBJECT
public:
    explicit FrmChangeAnalysts(shell::WindowContext& context);

private:
    void cmd_result_ok_Click();

    AnalystChangeSubject m_subject;
    common::Role m_role;
    AnalystChange m_change;
    QList<TaskAnalyst> m_staff; // entry i of the "To" list

    QLabel* lbl_result_analystsfrom = nullptr;
    QComboBox* db_result_analyststo = nullptr;
    QPushButton* cmd_result_ok = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace pelmora::tasks::ui
