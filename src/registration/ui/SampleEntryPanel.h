#pragma once

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace pelmora::db {
class Database;
}

namespace pelmora::registration::ui {

// The sample entry of the registration window: the sample type, sample ID, description and lab
// identification of the sample being entered, its commodity, first chemist and MRL matrix, and
// the buttons that confirm, add, remove, number and print samples.
class SampleEntryPanel : public QWidget {
    Q_OBJECT
public:
    explicit SampleEntryPanel(db::Database& db, QWidget* parent = nullptr);

    // Fills the commodity, country and matrix lists; read once, when the window opens.
    void setUp();
    // Shows the lab identification for job kind "I" only.
    void showKind(const QString& regisFlag);
    // The entry of a new job: the sample emptied as clearSample() does, the MRL matrix choice
    // empty and GSI disabled.
    void clear();
    // The entry of a new sample: sample type, commodity, sample ID, description, reference and lab
    // identification empty, no first chemist to choose, and the buttons that need a listed sample
    // disabled. The MRL matrix choice and what is enabled of the sample ID stay.
    void clearSample();

    QToolButton* cmd_jbl_sam;
    QLineEdit* txt_reg_sam_code;
    QLineEdit* txt_reg_sam_name;
    QLineEdit* txt_reg_sam_des;
    QLineEdit* txt_reg_sam_id;
    QLineEdit* mskSampleID;
    QPushButton* cmdSampleID;
    QLabel* Label19;
    QLineEdit* txt_group_lab_iden;
    QComboBox* db_first_staff;
    QComboBox* db_reg_commodity;
    QComboBox* db_country;
    QComboBox* db_mrl_matrix;
    QPushButton* cmd_add_matrix;
    QToolButton* cmd_reg_group;
    QPushButton* cmd_reg_add;
    QToolButton* cmd_sam_new;
    QToolButton* cmd_sam_del;
    QPushButton* cmd_jbi_gsn;
    QPushButton* cmd_refresh_mrl;
    QToolButton* cmd_splitcer;
    QToolButton* cmd_jbi_rep;
    QToolButton* cmd_jbi_label;
    QToolButton* Command5;
    QCheckBox* chk_eSig;
    QLineEdit* txt_sam_row;
    QLineEdit* txt_reg_row;

signals:
    // The first-chemist box was left on an entry of its list: the staff id and name of that entry.
    void firstChemistChosen(qint64 staffId, const QString& name);
    // Enter in the sample-code box.
    void sampleCodeEntered();
    // Enter in the sample-ID box (the focus stays), or the focus left it for another field.
    void sampleIdEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Database& m_db;
};

} // namespace pelmora::registration::ui
