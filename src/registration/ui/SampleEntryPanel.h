#pragma once

#include "registration/RegistrationLookups.h"
#include "registration/SampleEntry.h"
#include "registration/ui/PanelWiring.h"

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

// What the sample entry shows, as shown (texts untrimmed).
struct SampleEntryFields {
    QString typeId; // the sample type's id (hidden box)
    QString code;
    QString description;
    QString reference; // the customer's reference
    QString labIden;
    std::optional<qint64> commodityId; // the listed commodity whose text the box shows
    QString commodity;
    std::optional<qint64> firstChemistId;
    QString firstChemist;
    QString country;
    QString matrixName;
    std::optional<QString> sampleNo; // the typed sample ID, trimmed; nothing while empty
};

// The sample entry of the registration window: the sample type, sample ID, description and lab
// identification of the sample being entered, its commodity, first chemist and MRL matrix, and
// the buttons that confirm, add, remove, number and print samples. It shows what the window gives
// it, hands back what is typed, and tells what the user did through its signals.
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

    SampleEntryFields fields() const;
    std::optional<QString> typedSampleNo() const;
    bool withESignature() const;

    // A new sample: clearSample() with the sample ID and the MRL matrix choice open and empty.
    void startNewSample();
    // Reads the commodities again (the sample-type picker may list one that is new).
    void reloadCommodities();
    // Shows a sample type for a new sample; the sample ID is emptied.
    void showSampleType(const SampleTypeByCode& type);
    // A type picked in the picker: shown as above, with the focus on the commodity and the items
    // button enabled.
    void showPickedSampleType(const SampleTypeByCode& type);
    // A typed code that no sample type has: the type emptied and the code selected.
    void refuseSampleCode();
    // A sample of the job in the entry: its fields, its number, the chemists to choose from with
    // its first chemist, and what is stored of its number (a registered sample keeps its number
    // and matrix). The buttons that act on a listed sample are enabled.
    void showSample(const SampleRecord& sample, const QString& sampleNo, const StoredSampleNoFacts& facts,
                    const QList<ListChoice>& chemists, const QString& firstChemist);

    // Shows a sample ID; an empty text empties the box.
    void showSampleId(const QString& sampleNo);
    // The sample ID box and its picker open again (a copied job).
    void openSampleId();
    void clearFirstChemist();
    void focusSampleCode();
    void selectSampleCode();
    void focusCommodity();
    void focusSampleId();
    void enableGsi(bool enabled);
    void disableDenied(const ActionDenied& denied);

signals:
    void typePickClicked(); // cmd_jbl_sam
    void newSampleClicked();
    void deleteSampleClicked();
    void refreshMrlClicked();
    void matrixAddClicked();
    void itemsClicked();   // cmd_reg_group
    void confirmClicked(); // cmd_reg_add
    void sampleIdPickClicked();
    void gsiClicked();
    void splitClicked();
    void labelPrintClicked();
    void receiptPrintClicked();
    void physicalCheckPrintClicked();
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

    // The named controls (the tests find them by objectName).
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
};

} // namespace pelmora::registration::ui
