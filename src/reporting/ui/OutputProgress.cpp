/*
 * Feeds a modal progress dialog from the paint loop: the function pageDone returns moves the bar
 * on one page per call and answers whether to go on.
 */
#include "reporting/ui/OutputProgress.h"

namespace pelmora::reporting::ui {

OutputProgress::OutputProgress(const QString& text, const QString& objectName, int pages, QWidget* parent,
                               int showAfterMs)
    : m_dialog(text, QStringLiteral("Cancel"), 0, pages, parent)
{
    m_dialog.setObjectName(objectName);
    m_dialog.setWindowModality(Qt::ApplicationModal);
    m_dialog.setMinimumDuration(showAfterMs);
    // Reaching the last page would otherwise reset the dialog and lose a Cancel that canceled() is
    // still asked about.
    m_dialog.setAutoReset(false);
    m_dialog.setValue(0);
}

PagedOutput::PageDone OutputProgress::pageDone()
{
    return [this] {
        // On a modal dialog setValue also processes events, which lets a click on Cancel arrive.
        m_dialog.setValue(++m_pages);
        return !m_dialog.wasCanceled();
    };
}

} // namespace pelmora::reporting::ui
