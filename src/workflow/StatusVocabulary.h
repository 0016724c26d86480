#pragma once

#include <QList>
#include <QString>

#include <utility>

// The words of the status codes that jobs, lines, samples, requests and master-data rows carry.
// The two directions are deliberately not inverses: each keeps the exact words that the screens
// show and offer. A word is for display only; never store a code made from a word.
namespace pelmora::workflow {

// The word of a stored code. Blanks around the code are ignored, the match is exact and
// case-sensitive; an unknown code, and "Y", give the empty text.
QString StatusCodeToText(const QString& code);

// Every code that StatusCodeToText knows, with its word.
QList<std::pair<QString, QString>> StatusCodeWords();

// The code of a word chosen in a list or combo box. No blanks are removed and the match is exact
// and case-sensitive; it also knows the words "Active", "Inactive", "Yes", "No", "Cancel",
// "Rework", "Reworked by Japan", "Change Result" and "Change Method". An unknown word gives "".
QString StatusTextToCode(const QString& word);

// The word of a sample that stands in one status: "Processing" for the in-progress codes
// ("P", "AR", "RE", "RR", "RM"), otherwise the code's own word.
QString SampleStatusWord(const QString& code);

} // namespace pelmora::workflow
