#pragma once

#include <QTextDocument>

namespace pelmora::reporting {

class ReportImages;

// A laid-out band of a report. Laid out for a fixed resolution (layoutDpi), so that a page
// looks the same on screen, on paper and in a PDF; pictures come from the report's images while
// it is laid out, and stay in the document for painting.
class ReportTextDocument : public QTextDocument {
public:
    static constexpr int layoutDpi = 96;

    ReportTextDocument(ReportImages* images, const QFont& font, qreal textWidth);

    // The band asks for a new page before or after it ("page-break-before: always" on its first
    // paragraph or table, "page-break-after: always" on its last).
    bool breaksPageBefore() const;
    bool breaksPageAfter() const;

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    ReportImages* m_images;
};

} // namespace pelmora::reporting
