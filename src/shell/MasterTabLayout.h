#pragma once

class QWidget;

namespace pelmora::shell {

struct MasterTabDeclaration;

// Lays out the standard master-data tab on an empty page: a frame with the tab's caption holding
// the labelled boxes in tab order beside the buttons NEW, SEARCH, SAVE, DELETE and REPORT, the
// legend of the report marks, the list and its count label. Every control gets the objectName of
// the tab's declaration. Enter or Tab in the last box moves to SAVE.
void LayOutMasterTab(QWidget* page, const MasterTabDeclaration& declaration);

} // namespace pelmora::shell
