#pragma once

#include "common/Roles.h"
#include "tasks/ResultStore.h"
#include "tasks/ResultSubject.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pelmora::db {
class Database;
}

namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::tasks::ui {

// The result entry dialog ("Result"): one task line's result with its unit, LOD, LOQ, U value,
// commence date and remark. Opened modally with a ResultSubject; accepted when a result was
// stored. A line that is approved or finished opens read-only; a line that no longer exists is
// reported and the dialog closes unaccepted.
class frmResultSample : public QDialog {
    Q_OBJECT
public:
    explicit frmResultSample(shell::WindowContext& context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void Form_Load();
    void SuggestResultFromLimits();
    void cmd_result_ok_Click();
    // The checks of OK in their order; the entry to store, or nothing (the first failure was shown).
    std::optional<ResultEntry> checkedEntry();

    ResultSubject m_subject;
    common::Role m_role;
    db::Database& m_db;
    ResultStore m_store;
    QString m_statusAtLoad;
    bool m_readOnly = false;

    QLabel* lbl_result_sampleid = nullptr;
    QLabel* lbl_result_item = nullptr;
    QLabel* lbl_iso_desc = nullptr;
    QComboBox* db_result_new = nullptr;
    QComboBox* db_unit_new = nullptr;
    QLineEdit* lblLOD = nullptr;
    QLineEdit* lblLOQ = nullptr;
    QLineEdit* lblUvalue = nullptr;
    QLineEdit* db_result = nullptr;
    QLineEdit* db_unit = nullptr;
    QLineEdit* msk_com_date = nullptr;
    QLabel* lbl_result_date = nullptr;
    QLineEdit* msk_result_date = nullptr;
    QPlainTextEdit* txt_item_remark = nullptr;
    QLineEdit* txt_status = nullptr;
    QPushButton* cmd_result_ok = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace pelmora::tasks::ui
