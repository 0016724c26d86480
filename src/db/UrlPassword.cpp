#include "db/UrlPassword.h"

#include "db/LibpqOptions.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <algorithm>

namespace pelmora::db {

namespace {

struct Span {
    qsizetype start;
    qsizetype length;
};

// Whether a message may show the value of an option by this name (percent-encoded as written):
// that of one of libpq's options that holds no secret. Any other name may be a password's,
// misspelt (passwd, Password, pasword) or encoded.
bool showsValueOf(QStringView writtenName)
{
    const QString name = QUrl::fromPercentEncoding(writtenName.toUtf8());
    return isLibpqKeyword(name) && !isSecretLibpqKeyword(name);
}

// Where libpq reads the passwords of a PostgreSQL URL, and whether that is all they hold.
struct UrlPasswords {
    QList<Span> spans;       // the user part's password, the value of each option that may be one
    bool strayAt = false;    // an '@' after the user part outside the values of the query
    bool loosePiece = false; // a piece of the query that is no name=value
};

UrlPasswords passwordsOf(const QString& url)
{
    UrlPasswords passwords;
    const qsizetype authority = url.indexOf(QLatin1String("://")) + 3;
    qsizetype at = authority;
    while (at < url.size() && url[at] != u'@' && url[at] != u'/')
        ++at;
    qsizetype host = authority;
    if (at < url.size() && url[at] == u'@') {
        const qsizetype colon = url.indexOf(u':', authority);
        if (colon >= 0 && colon < at)
            passwords.spans.append({colon + 1, at - colon - 1});
        host = at + 1;
    }
    const qsizetype query = url.indexOf(u'?', host);
    const qsizetype hostAndPathEnd = query < 0 ? url.size() : query;
    passwords.strayAt = QStringView(url).mid(host, hostAndPathEnd - host).contains(u'@');
    if (query < 0)
        return passwords;
    for (qsizetype start = query + 1; start < url.size();) {
        const qsizetype ampersand = url.indexOf(u'&', start);
        const qsizetype pieceEnd = ampersand < 0 ? url.size() : ampersand;
        const QStringView piece = QStringView(url).mid(start, pieceEnd - start);
        const qsizetype equals = piece.indexOf(u'=');
        const QStringView name = equals < 0 ? piece : piece.first(equals);
        passwords.strayAt = passwords.strayAt || name.contains(u'@');
        passwords.loosePiece = passwords.loosePiece || (equals < 0 && !piece.isEmpty());
        if (equals >= 0 && equals + 1 < piece.size() && !showsValueOf(name))
            passwords.spans.append({start + equals + 1, piece.size() - equals - 1});
        start = pieceEnd + 1;
    }
    return passwords;
}

// Where any other text may hold a password (textWithoutPassword).
QList<Span> likelyPasswordsOf(const QString& text)
{
    QList<Span> spans;
    // A user part, as a URL written with a '/' or a ':' too few would hold it.
    const qsizetype scheme = text.indexOf(QLatin1String("://"));
    const qsizetype at = text.lastIndexOf(u'@');
    const qsizetype colon = text.indexOf(u':', scheme < 0 ? 0 : scheme + 3);
    if (colon >= 0 && colon < at)
        spans.append({colon + 1, at - colon - 1});
    // Each name= of an option, as a query or libpq's keyword form writes it; a value that may be a
    // password runs to the next '&' or the end, blanks and all.
    static const QRegularExpression option(QStringLiteral(R"(([^\s=&?]+)\s*=\s*)"));
    for (const QRegularExpressionMatch& match : option.globalMatch(text)) {
        const qsizetype value = match.capturedEnd(0);
        const qsizetype ampersand = text.indexOf(u'&', value);
        const qsizetype end = ampersand < 0 ? text.size() : ampersand;
        if (end > value && !showsValueOf(match.capturedView(1)))
            spans.append({value, end - value});
    }
    return spans;
}

QString withSpansHidden(QString text, QList<Span> spans)
{
    // From the end, so that each span's place stands; spans that overlap are hidden as one.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start > b.start; });
    qsizetype hiddenFrom = text.size();
    for (const Span& span : std::as_const(spans)) {
        const qsizetype end = std::min(span.start + span.length, hiddenFrom);
        if (end > span.start)
            text.replace(span.start, end - span.start, QStringLiteral("***"));
        hiddenFrom = std::min(hiddenFrom, span.start);
    }
    return text;
}

} // namespace

bool isPostgresUrl(const QString& text)
{
    return text.startsWith(QLatin1String("postgresql://")) || text.startsWith(QLatin1String("postgres://"));
}

QString unclearPassword(const QString& url)
{
    const UrlPasswords passwords = passwordsOf(url);
    if (passwords.strayAt)
        return QStringLiteral("holds an '@' or '/' that is not percent-encoded before the '@' of its host: write "
                              "them as %40 and %2F");
    if (passwords.loosePiece)
        return QStringLiteral("holds a piece of its query that is not name=value: write an '&' inside a value as %26");
    return {};
}

std::optional<QString> urlForMessage(const QString& url)
{
    if (url.startsWith(QLatin1String("sqlite:")))
        return textWithoutPassword(url);
    if (!isPostgresUrl(url) || !unclearPassword(url).isEmpty())
        return std::nullopt;
    return withSpansHidden(url, passwordsOf(url).spans);
}

QString textWithoutPassword(const QString& text)
{
    if (isPostgresUrl(text) && unclearPassword(text).isEmpty())
        return withSpansHidden(text, passwordsOf(text).spans);
    return withSpansHidden(text, likelyPasswordsOf(text));
}

QString messageWithoutPassword(const QString& message, const QString& url)
{
    if (url.isEmpty())
        return message;
    QStringList secrets;
    for (const Span& span : passwordsOf(url).spans)
        secrets.append(url.mid(span.start, span.length));
    QStringList pieces = message.split(url);
    for (QString& piece : pieces) {
        for (const QString& secret : std::as_const(secrets))
            piece.replace(secret, QStringLiteral("***"));
    }
    return pieces.join(withSpansHidden(url, passwordsOf(url).spans));
}

QString notShown(const QString& what)
{
    return QStringLiteral("%1 (not shown, as it may hold a password)").arg(what);
}

} // namespace pelmora::db
