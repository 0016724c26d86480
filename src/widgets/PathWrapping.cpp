#include "widgets/PathWrapping.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextBoundaryFinder>

namespace pelmora::widgets {

namespace {

constexpr QChar kWordJoiner(0x2060);

void leaveOutJoiners(QClipboard::Mode mode)
{
    QClipboard* const clipboard = QGuiApplication::clipboard();
    const QString text = clipboard->text(mode);
    if (text.contains(kWordJoiner))
        clipboard->setText(QString(text).remove(kWordJoiner), mode);
}

} // namespace

QString wrappingAtBlanksAndSlashesOnly(const QString& line)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
    QString shown;
    qsizetype from = 0;
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < line.size(); at = breaks.toNextBoundary()) {
        shown += line.sliced(from, at - from);
        if (!line[at - 1].isSpace() && line[at - 1] != QLatin1Char('/'))
            shown += kWordJoiner;
        from = at;
    }
    return shown + line.sliced(from);
}

CopiedWithoutJoiners::CopiedWithoutJoiners()
    : m_copied(QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                [] { leaveOutJoiners(QClipboard::Clipboard); })),
      m_selected(QObject::connect(QGuiApplication::clipboard(), &QClipboard::selectionChanged,
                                  [] { leaveOutJoiners(QClipboard::Selection); }))
{
}

CopiedWithoutJoiners::~CopiedWithoutJoiners()
{
    QObject::disconnect(m_copied);
    QObject::disconnect(m_selected);
}

} // namespace pelmora::widgets
