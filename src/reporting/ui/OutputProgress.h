#pragma once

#include "reporting/PagedOutput.h"

#include <QProgressDialog>

namespace pelmora::reporting::ui {

// The progress of an export or a print, page by page, shown with a Cancel once the output has
// taken a second (application modal).
class OutputProgress {
public:
    OutputProgress(const QString& text, const QString& objectName, int pages, QWidget* parent);

    // Counts a written page; false once Cancel was pressed.
    PagedOutput::PageDone pageDone();
    bool canceled() const { return m_dialog.wasCanceled(); }

private:
    QProgressDialog m_dialog;
    int m_pages = 0;
};

} // namespace pelmora::reporting::ui
