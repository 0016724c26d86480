#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace pelmora::changes::ui {

// The fill panel below the grid of approved lines: one new value of each kind (result, unit,
// LOD, LOQ, commenced date, method) and the note, to copy into the ticked rows. The unit list
// starts with "[default]" (each line's own unit), the method list with an empty entry; the LOD
// and LOQ boxes take digits and "." only.
class ChangeFillPanel : public QWidget {
    Q_OBJECT
public:
    explicit ChangeFillPanel(QWidget* parent = nullptr);

    void setLists(const QStringList& resultWords, const QStringList& unitNames, const QStringList& methodEntries);

    QComboBox* db_result;
    QComboBox* db_unit;
    QLineEdit* txt_lod;
    QLineEdit* txt_loq;
    QLineEdit* msk_com_date;
    QComboBox* db_method;
    QPlainTextEdit* txt_note;
};

} // namespace pelmora::changes::ui
