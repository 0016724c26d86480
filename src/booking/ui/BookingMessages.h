#pragma once

#include <QString>

// The message boxes of the booking windows: the information icon and OK, titled by what happened;
// the delete questions with the question icon, Yes and No.
namespace pelmora::booking::ui {

// A missing input: "Valid Data".
void tellValidData(const QString& text);
// A refusal: "Warning".
void tellRefused(const QString& text);
// After a save: "Result Save Data".
void tellSaved(const QString& text);
// A total that is no number of numbers to book: "Please enter number only." under "Number Err".
void tellNumberOnly();
// A number that the rules of its series keep: "Can not delete Sample ID. '<number>'" under
// "Result Delete Sample ID", or "Can not delete Batch No. '<number>'" under "Result Delete Batch No".
void tellCannotDelete(bool sampleId, const QString& number);
// "Do you want to delete Sample ID. '<number>'" (or Batch No.) under "Confirm Delete".
bool confirmDelete(bool sampleId, const QString& number);

} // namespace pelmora::booking::ui
