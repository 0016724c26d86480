#pragma once

#include "registration/JobHeader.h"
#include "registration/ui/PanelWiring.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace pelmora::widgets {
class FieldCheck;
}

namespace pelmora::registration::ui {

// The top bar of the registration window: the job kind, the batch number with its pick buttons,
// the job's status and ISO scope, the job buttons and the list-height switch. It shows what the
// window gives it, hands back the batch number and the stored job's id, and tells what the user
// clicked through its signals.
class JobHeaderBar : public QWidget {
    Q_OBJECT
public:
    explicit JobHeaderBar(QWidget* parent = nullptr);

    // Fills the status list; the kind options start on JBL.
    void setUp();
    // Shows the job kind: "L" selects JBL, anything else JBI.
    void showKind(const QString& regisFlag);
    // The kind the options show: "L" or "I".
    QString kind() const;
    // Shows the job's status word in the status box and its hidden twin.
    void showStatus(const QString& word);
    QString shownStatus() const;
    void showIsoScope(const QString& scope);
    // The stored job's id and registration stamp in the hidden boxes; a new job empties them.
    void showStoredJob(const JobHeader& header);
    void clearStoredJob();
    // The id of the stored job on the window; nothing for a job not stored yet.
    std::optional<qint64> storedJobId() const;

    // The batch box as shown ("__/_____" when empty).
    QString batchText() const;
    // The batch number typed, trimmed; nothing while the box is empty.
    std::optional<QString> batchNo() const;
    // Shows the batch number; an empty text empties the box.
    void showBatchNo(const QString& batchNo);
    void focusBatchNo();
    // Gives the box the focus with its whole text selected.
    void selectBatchNo();
    // SAVE's reading of the batch number: a JBI job needs one; empty for none.
    QString readBatchNo(widgets::FieldCheck& check, const QString& regisFlag);

    // COPY and DELETE act on a stored job; SAVE is enabled again for a new one.
    void enableStoredJobButtons(bool stored);
    void enableSave();
    void enableBatchPick(bool enabled);
    void disableDenied(const ActionDenied& denied);

signals:
    // The user chose a job kind: "L" or "I".
    void kindChosen(const QString& regisFlag);
    // Enter in the batch box, whatever the box holds (also a number typed in part).
    void batchNoEntered();
    void newClicked();
    void saveClicked();
    void deleteClicked();
    void copyClicked();
    void jobListClicked();    // Command4
    void batchPickClicked();  // "..." beside the batch box
    void listHeightClicked(); // cmd_exp_lv
    // A box of the bar was edited by the user or the window.
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The named controls (the tests find them by objectName).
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
};

} // namespace pelmora::registration::ui
