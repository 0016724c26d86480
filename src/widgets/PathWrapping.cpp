#include "widgets/PathWrapping.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QList>
#include <QTextBoundaryFinder>

namespace pelmora::widgets {

namespace {

constexpr QChar kWordJoiner(0x2060);
constexpr QChar kZeroWidthSpace(0x200B);

bool holdsLayoutMarks(const QString& text)
{
    return text.contains(kWordJoiner) || text.contains(kZeroWidthSpace);
}

void leaveOutLayoutMarks(QClipboard::Mode mode)
{
    QClipboard* const clipboard = QGuiApplication::clipboard();
    const QString text = clipboard->text(mode);
    if (holdsLayoutMarks(text))
        clipboard->setText(QString(text).remove(kWordJoiner).remove(kZeroWidthSpace), mode);
}

// The places inside the text where its layout could break a line (Unicode's line breaking), or,
// where kind is Grapheme, every place between two of its characters as the reader counts them.
QList<qsizetype> boundariesWithin(QTextBoundaryFinder::BoundaryType kind, const QString& text)
{
    QTextBoundaryFinder boundaries(kind, text);
    QList<qsizetype> within;
    for (qsizetype at = boundaries.toNextBoundary(); at > 0 && at < text.size(); at = boundaries.toNextBoundary())
        within << at;
    return within;
}

// The text with the mark at each of the places.
QString marked(const QString& text, const QList<qsizetype>& places, QChar mark)
{
    QString shown;
    qsizetype from = 0;
    for (const qsizetype at : places) {
        shown += text.sliced(from, at - from) + mark;
        from = at;
    }
    return shown + text.sliced(from);
}

// The part as wide as the font shows it, its blanks at the end left out, which may stand past a
// line's end.
qreal widthOf(QString part, const QFontMetricsF& font)
{
    while (!part.isEmpty() && part.back().isSpace())
        part.chop(1);
    return font.horizontalAdvance(part);
}

} // namespace

QString wrappingAtBlanksAndSlashesOnly(const QString& line, const QFontMetricsF& font, qreal lineWidth)
{
    // The line's parts: each ends where the layout may break after a blank or a '/', or at its end.
    QList<qsizetype> partEnds;
    for (const qsizetype at : boundariesWithin(QTextBoundaryFinder::Line, line)) {
        if (line[at - 1].isSpace() || line[at - 1] == QLatin1Char('/'))
            partEnds << at;
    }
    partEnds << line.size();
    QString shown;
    qsizetype from = 0;
    for (const qsizetype end : std::as_const(partEnds)) {
        const QString part = line.sliced(from, end - from);
        shown += widthOf(part, font) > lineWidth
                     ? marked(part, boundariesWithin(QTextBoundaryFinder::Grapheme, part), kZeroWidthSpace)
                     : marked(part, boundariesWithin(QTextBoundaryFinder::Line, part), kWordJoiner);
        from = end;
    }
    return shown;
}

CopiedWithoutJoiners::CopiedWithoutJoiners()
    : m_copied(QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                [] { leaveOutLayoutMarks(QClipboard::Clipboard); })),
      m_selected(QObject::connect(QGuiApplication::clipboard(), &QClipboard::selectionChanged,
                                  [] { leaveOutLayoutMarks(QClipboard::Selection); }))
{
}

CopiedWithoutJoiners::~CopiedWithoutJoiners()
{
    QObject::disconnect(m_copied);
    QObject::disconnect(m_selected);
}

} // namespace pelmora::widgets
