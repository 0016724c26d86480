#pragma once

#include <QDate>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace pelmora::changes {
class ChangeLookups;
}

namespace pelmora::changes::ui {

class ChangeGridModel;

// The fill panel below the grid of approved lines: one new value of each kind (result, unit,
// LOD, LOQ, commenced date, method) and the note, to copy into the ticked rows. The unit list
// starts with "[default]" (each line's own unit), the method list with an empty entry; the LOD
// and LOQ boxes take digits and "." only.
class ChangeFillPanel : public QWidget {
    Q_OBJECT
public:
    explicit ChangeFillPanel(QWidget* parent = nullptr);

    void setLists(const QStringList& resultWords, const QStringList& unitNames, const QStringList& methodEntries);

    // Fill: checks the unit ("Please select unit from list "), the commenced date (a real date
    // within a year of the server's: "Commenced date is invalid format date ") and the method
    // ("Please select method from list "), each with the focus on its field; then every ticked row
    // takes each field that is not empty ("[default]": the row's own item's default unit) and is
    // unticked. False when a check refused.
    bool fillInto(ChangeGridModel& grid, ChangeLookups& lookups, const QDate& serverToday);

    QComboBox* db_result;
    QComboBox* db_unit;
    QLineEdit* txt_lod;
    QLineEdit* txt_loq;
    QLineEdit* msk_com_date;
    QComboBox* db_method;
    QPlainTextEdit* txt_note;
};

} // namespace pelmora::changes::ui
