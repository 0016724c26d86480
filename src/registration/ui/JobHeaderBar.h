#pragma once

#include "registration/JobHeader.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace pelmora::registration::ui {

// The top bar of the registration window: the job kind, the batch number with its pick buttons,
// the job's status and ISO scope, the job buttons and the list-height switch. The window connects
// the buttons; the bar only lays the controls out.
class JobHeaderBar : public QWidget {
    Q_OBJECT
public:
    explicit JobHeaderBar(QWidget* parent = nullptr);

    // Fills the status list; the kind options start on JBL.
    void setUp();
    // Shows the job kind: "L" selects JBL, anything else JBI.
    void showKind(const QString& regisFlag);
    // Shows the job's status word in the status box and its hidden twin.
    void showStatus(const QString& word);
    void showIsoScope(const QString& scope);
    // The stored job's id and registration stamp in the hidden boxes; a new job empties them.
    void showStoredJob(const JobHeader& header);

    QRadioButton* Option1;
    QRadioButton* Option2;
    QLineEdit* msk_reg_batch_no;
    QPushButton* cmdBatchno;
    QToolButton* Command4;
    QComboBox* cbo_reg_status;
    QLabel* v_status;
    QLineEdit* txt_sam_reg_id;
    QLineEdit* txt_systemstaff;
    QLineEdit* txt_systemdate;
    QLabel* lbl_iso_scope;
    QPushButton* cmd_jbi_new;
    QPushButton* Cmd_jbi_save;
    QPushButton* cmd_jbi_del;
    QPushButton* cmd_copy_job;
    QToolButton* cmd_exp_lv;

signals:
    // The user chose a job kind: "L" or "I".
    void kindChosen(const QString& regisFlag);
    // Enter in the batch box, whatever the box holds (also a number typed in part).
    void batchNoEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace pelmora::registration::ui
