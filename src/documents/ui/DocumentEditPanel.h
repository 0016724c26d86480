#pragma once

#include "documents/DocumentLookups.h"

#include <QGroupBox>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pelmora::documents::ui {

class SampleCheckList;

// "Edit Document": the loaded document's number, type and method, the new type, and the two
// sample lists: the selection the document will be linked to (Lstitemselect) and a holding list
// (Lstitem) that keeps what was taken out, also across documents.
class DocumentEditPanel : public QGroupBox {
    Q_OBJECT
public:
    // sampleKnown: whether a job line carries the sample ID (Add refuses others).
    DocumentEditPanel(std::function<bool(const QString&)> sampleKnown, QWidget* parent);

    void setNewTypes(const QList<DocumentChoice>& types);
    void showDocument(const QString& number, const QString& type, const QString& method, const QStringList& samples);
    // Empties the fields, the new type, the Add box and both lists.
    void clear();

    // Something is typed or chosen in "New Type :"; its id, when the text is an entry of the list.
    bool newTypeChosen() const;
    std::optional<qint64> newTypeId() const;
    QStringList selectedSamples() const;
    QString documentNumber() const;
    QPushButton* changeButton() const { return cmd_change; }

    void cmd_add_Click();
    void cmd_list_add_Click();
    void cmd_list_rmv_Click();
    // A drop of the holding list's current entry on the selection, and the reverse.
    void dropOnSelection();
    void dropOnHoldingList();

private:
    void updateCounts();

    std::function<bool(const QString&)> m_sampleKnown;
    QLineEdit* txt_docuent_no;
    QLineEdit* txt_document_type;
    QLineEdit* txt_method;
    QComboBox* db_newtype;
    SampleCheckList* Lstitem;
    SampleCheckList* Lstitemselect;
    QLabel* lbl_list_count;
    QLabel* lbl_listselect_count;
    QLineEdit* msk_sample_no_add;
    QPushButton* cmd_add;
    QPushButton* cmd_list_add;
    QPushButton* cmd_list_rmv;
    QPushButton* cmd_change;
};

} // namespace pelmora::documents::ui
