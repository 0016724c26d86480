#pragma once

#include <QString>
#include <QStringList>

// The standard message boxes of the system. Texts, titles (with their blanks) and kinds are part
// of the user interface and must stay exactly as they are. Every box goes through the Prompter.
namespace pelmora::widgets {

bool ShowActionMessage(const QString& kind);
void WarnPleaseEnter(const QString& word);
void WarnInvalid(const QString& word);
void WarnAlreadyExisted(const QString& word);
void WarnPleaseSelect(const QString& word);
void ShowWarning(const QString& message);
// A compare-and-set update found its rows changed by someone else: names the sample IDs or
// references concerned, under "Information".
void WarnChangedByOthers(const QStringList& subjects);
void ShowInformation(const QString& message);
// A message of the screen's own under the given title, with the exclamation icon.
void WarnMessage(const QString& message, const QString& title);
void WarnSelectRecordForDelete();
void WarnCannotDelete();
void WarnSearchNotFound();
void WarnInvalidDate(const QString& word);
void WarnInvalidNumber(const QString& word);
void WarnSelectSample();
bool ConfirmDeleteAndRefresh();
void WarnCannotFillResult();
// Closing a window that holds unsaved work: true when the user lets it go.
bool ConfirmDiscardChanges();

} // namespace pelmora::widgets
