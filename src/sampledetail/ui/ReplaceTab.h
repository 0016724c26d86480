#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace pelmora::sampledetail::ui {

// The tab "Replace" of the sample detail window: the lines found on top, the search criteria,
// and the certificate fields to write onto the lines found, each switched on by the check box at
// the end of its row. ReplacePanel handles the controls.
class ReplaceTab : public QWidget {
    Q_OBJECT
public:
    explicit ReplaceTab(QWidget* parent = nullptr);

    QTableView* DataGrid1;        // the lines found
    QLineEdit* msk_ST_FRec;       // "Received Date :" first day, dd-mm-yyyy
    QLineEdit* msk_ST_TRec;       // "To": last day
    QLineEdit* msksamplefrom;     // "Sample ID :" first sample ID
    QLineEdit* msksampleto;       // "To": last sample ID
    QRadioButton* Option1;        // "Items"
    QComboBox* dboitem_maintance; // the analysis item searched
    QRadioButton* Option2;        // "Group"
    QComboBox* dbogroupitem;      // the item group searched
    QPushButton* cmdSearch;       // "Search"

    QComboBox* db_customer; // the certificate customer to write
    QCheckBox* chk1;
    QComboBox* dbomethod_name; // the method to write
    QCheckBox* chk2;
    QComboBox* dbosample_desc; // the sample description to write
    QCheckBox* chk3;
    QComboBox* db_jbl_con; // the packaging text to write
    QCheckBox* chk4;
    QPlainTextEdit* txt_sample_note1; // the note to write
    QCheckBox* chk5;
    QRadioButton* Option3;   // "ENG"
    QRadioButton* Option4;   // "THA"
    QPushButton* cmdreplace; // "Replace"
    QPushButton* Command6;   // "Clear"

private:
    QWidget* searchFrame();
    QWidget* replaceFrame();
};

} // namespace pelmora::sampledetail::ui
