#include "db/UrlPassword.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace pelmora::db {

namespace {

struct Span {
    qsizetype start;
    qsizetype length;
};

// Where the text holds a password: the user part's, between the first ':' after "scheme://" and
// the last '@', and each value of a password option, up to the next '&' or blank, or quoted.
QList<Span> passwordSpans(const QString& text)
{
    QList<Span> spans;
    const qsizetype scheme = text.indexOf(QLatin1String("://"));
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
    if (scheme >= 0 && at > scheme + 3) {
        const qsizetype colon = text.indexOf(QLatin1Char(':'), scheme + 3);
        if (colon >= 0 && colon < at)
            spans.append({colon + 1, at - colon - 1});
    }
    static const QRegularExpression option(QStringLiteral(R"(password=('[^']*'?|"[^"]*"?|[^&\s]*))"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch& match : option.globalMatch(text)) {
        const Span value{match.capturedStart(1), match.capturedLength(1)};
        // A password option inside the user part is hidden with it.
        const bool inUserPart = !spans.isEmpty() && value.start >= spans.first().start
                                && value.start < spans.first().start + spans.first().length;
        if (value.length > 0 && !inUserPart)
            spans.append(value);
    }
    return spans;
}

} // namespace

QString urlWithoutPassword(const QString& url)
{
    QList<Span> spans = passwordSpans(url);
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start > b.start; });
    QString shown = url;
    for (const Span& span : std::as_const(spans))
        shown.replace(span.start, span.length, QStringLiteral("***"));
    return shown;
}

QString messageWithoutPassword(const QString& message, const QString& url)
{
    if (url.isEmpty())
        return message;
    QStringList secrets;
    for (const Span& span : passwordSpans(url))
        secrets.append(url.mid(span.start, span.length));
    QStringList pieces = message.split(url);
    for (QString& piece : pieces) {
        for (const QString& secret : std::as_const(secrets))
            piece.replace(secret, QStringLiteral("***"));
    }
    return pieces.join(urlWithoutPassword(url));
}

} // namespace pelmora::db
