#pragma once

#include "reporting/PagedOutput.h"

#include <QProgressDialog>

namespace pelmora::reporting::ui {

// The progress of an export or a print, page by page, shown with a Cancel once the output has
// taken showAfterMs, a second unless given (application modal).
class OutputProgress {
public:
    static constexpr int kShowAfterMs = 1000;

    OutputProgress(const QString& text, const QString& objectName, int pages, QWidget* parent,
                   int showAfterMs = kShowAfterMs);

    // Counts a written page; false once Cancel was pressed.
    PagedOutput::PageDone pageDone();
    bool canceled() const { return m_dialog.wasCanceled(); }

private:
    QProgressDialog m_dialog;
    int m_pages = 0;
};

} // namespace pelmora::reporting::ui
