/*
 * Asks libpq itself which options exist, which are secret, what their defaults are and what a URL
 * gives, so that no list of keywords is kept here. Each answer is an array that libpq allocates
 * and ParsedOptions frees; what is returned is copied into Qt's types first.
 * driverConnectOptions() goes the other way and writes options as text for Qt's driver.
 */
#include "db/LibpqOptions.h"

#include <QSet>
#include <QStringList>
#include <libpq-fe.h>
#include <memory>

namespace pelmora::db {

namespace {

struct OptionsFree {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};
using ParsedOptions = std::unique_ptr<PQconninfoOption, OptionsFree>;

// libpq's keywords, and those whose values it never shows (their display mark is '*').
struct Keywords {
    QSet<QString> all;
    QSet<QString> secret;
};

// Built at the first call and kept for the life of the process, as the keywords depend only on the
// libpq in use.
const Keywords& keywords()
{
    static const Keywords known = [] {
        Keywords k;
        // An empty connection string gives every option libpq knows, none of them set.
        const ParsedOptions options(PQconninfoParse("", nullptr));
        // The array has no count: an entry with a null keyword ends it.
        for (const PQconninfoOption* option = options.get(); option && option->keyword; ++option) {
            const QString keyword = QString::fromLatin1(option->keyword);
            k.all.insert(keyword);
            if (option->dispchar && option->dispchar[0] == '*')
                k.secret.insert(keyword);
        }
        return k;
    }();
    return known;
}

} // namespace

bool isLibpqKeyword(const QString& keyword)
{
    return keywords().all.contains(keyword);
}

bool isSecretLibpqKeyword(const QString& keyword)
{
    return keywords().secret.contains(keyword);
}

QString libpqDefault(const QString& keyword)
{
    // Read afresh each time, as libpq reads its environment at each connection.
    const ParsedOptions defaults(PQconndefaults());
    // A keyword that libpq does not know gives an empty string, just as one without a default
    // does.
    for (const PQconninfoOption* option = defaults.get(); option && option->keyword; ++option) {
        if (keyword == QLatin1String(option->keyword))
            return option->val ? QString::fromUtf8(option->val) : QString();
    }
    return {};
}

std::optional<LibpqOptions> readLibpqUrl(const QString& url, QString* reason)
{
    char* error = nullptr;
    const ParsedOptions options(PQconninfoParse(url.toUtf8().constData(), &error));
    if (!options) {
        *reason = error ? QString::fromUtf8(error).trimmed() : QStringLiteral("out of memory");
        // libpq allocated the message, so it is freed by libpq's own function, after the copy; a
        // null one is allowed.
        PQfreemem(error);
        return std::nullopt;
    }
    LibpqOptions given;
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        // PQconninfoParse() fills in no defaults, so a null value means that the URL left the
        // option out. One given as empty is kept.
        if (option->val)
            given.insert(QString::fromLatin1(option->keyword), QString::fromUtf8(option->val));
    }
    return given;
}

bool driverPassesOption(const QString& value)
{
    return !value.contains(QLatin1Char(';'));
}

// Each value must have passed driverPassesOption() before, since a ';' inside one is not looked
// for here.
QString driverConnectOptions(const LibpqOptions& options)
{
    QStringList written;
    for (auto option = options.begin(); option != options.end(); ++option) {
        QString value = option.value();
        // Backslashes are doubled first: it's becomes it\'s. In the other order the backslash put
        // before the quote would be doubled too, and the quote would end the value early.
        value.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
        // Both texts go into one arg() call, so that a "%2" within a value is not taken for a
        // place to fill.
        written.append(QStringLiteral("%1='%2'").arg(option.key(), value));
    }
    return written.join(QLatin1Char(';'));
}

} // namespace pelmora::db
