#pragma once

#include <QDate>
#include <QString>
#include <optional>

class QLineEdit;

// Boxes with an input mask for dates, batch numbers and sample IDs. An empty box shows its
// pattern ("__-__-____"); getting the focus puts the mask back and selects the whole text, so that
// typing replaces it.
namespace pelmora::widgets {

inline const QString kDateMask = QStringLiteral("99-99-9999;_");   // dd-mm-yyyy
inline const QString kBatchNoMask = QStringLiteral("99/99999;_");  // yy/nnnnn
inline const QString kSampleIdMask = QStringLiteral("99-99999;_"); // yy-nnnnn

// Gives the box its mask and the select-all-on-focus behaviour, and empties it.
void SetUpMaskedBox(QLineEdit* box, const QString& mask);
// Puts the mask back and empties the box, which then shows its pattern.
void ClearMaskedBox(QLineEdit* box, const QString& mask);
// The box as it reads on screen: the pattern's blanks shown as "_" ("__/_____" when empty).
QString MaskedText(const QLineEdit* box);
// True when nothing was typed into the box.
bool IsMaskedEmpty(const QLineEdit* box);
// Shows a date as dd-mm-yyyy in a date box; no date leaves the box empty ("__-__-____").
void ShowMaskedDate(QLineEdit* box, const std::optional<QDate>& date);
// Puts the mask back and selects the whole text, without moving the focus.
void SelectMaskedBox(QLineEdit* box, const QString& mask);

} // namespace pelmora::widgets
