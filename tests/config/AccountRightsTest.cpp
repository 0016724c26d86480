#include "config/AccountRights.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace pelmora::test {

namespace {

const QString kRuleTableHeader = QStringLiteral("src/workflow/RuleTable.h");

// A place in the sources as "src/<folder>/<file>:<line>", whether the compiler was given the file
// by an absolute or a relative path, or a header through the folder that exposes it to other
// libraries ("include/pelmora_<library>/<folder>/<file>").
QString place(const QString& file, qsizetype line)
{
    static const QRegularExpression exposed(QStringLiteral("(^|/)include/pelmora_\\w+/"));
    QString path = QDir::fromNativeSeparators(file);
    const QRegularExpressionMatch header = exposed.match(path);
    path = header.hasMatch() ? QStringLiteral("src/") + path.mid(header.capturedEnd())
                             : path.mid(path.lastIndexOf(QLatin1String("src/")));
    return path + QLatin1Char(':') + QString::number(line);
}

// True when the line makes a rule of a rule table (Rules::deny(...), MasterRights::allowOnly(...),
// workflow::RuleTable<Key>::allowOnly(...)); a function of another class that is named so and
// defined on the line ("Outcome Decisions::deny(...)") makes none.
bool makesARule(const QString& line)
{
    static const QRegularExpression call(QStringLiteral(R"(((?:\w+::)*\w+(?:<[^()]*>)?)::(deny|allowOnly)\()"));
    static const QRegularExpression endsInAType(QStringLiteral(R"((\w+)[\s&*]*$)"));
    for (const QRegularExpressionMatch& match : call.globalMatch(line)) {
        const QRegularExpressionMatch before = endsInAType.match(line.left(match.capturedStart()));
        if (!before.hasMatch() || before.captured(1) == QLatin1String("return"))
            return true;
    }
    return false;
}

// Every rule written in the program's sources, found by reading the files themselves.
QSet<QString> rulesWrittenInTheSources()
{
    const QDir root(qEnvironmentVariable("PELMORA_SOURCE_DIR"));
    QSet<QString> written;
    QDirIterator sources(root.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                         QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString path = sources.next();
        if (path.endsWith(kRuleTableHeader))
            continue; // the examples of its comment
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (makesARule(lines.at(i)))
                written.insert(place(root.relativeFilePath(path), i + 1));
        }
    }
    return written;
}

} // namespace

// The account rule compares roles over every rule table of the program: each rule written in the
// sources belongs to a table that it counts. A table left out is named here by its rules.
TEST(AccountRights, EveryRuleTableOfTheProgramIsCounted)
{
    QSet<QString> counted;
    for (const workflow::AnyRuleTable* table : config::ProgramRuleTables()) {
        for (const std::source_location& where : table->ruleOrigins())
            counted.insert(place(QString::fromUtf8(where.file_name()), where.line()));
    }
    const QSet<QString> written = rulesWrittenInTheSources();
    ASSERT_TRUE(written.contains(*counted.constBegin())) << "the sources were not read";

    QStringList leftOut = (written - counted).values();
    leftOut.sort();
    EXPECT_TRUE(leftOut.isEmpty()) << "rules of tables that the account rule does not count:\n"
                                   << qPrintable(leftOut.join(QLatin1Char('\n')));
    QStringList notFound = (counted - written).values();
    notFound.sort();
    EXPECT_TRUE(notFound.isEmpty()) << "counted rules not found in the sources:\n"
                                    << qPrintable(notFound.join(QLatin1Char('\n')));
}

// Roles compared over every rule table: "SSD" holds every right, a code outside the twelve the
// fewest, a manager of certificates every right of the certificate department, and neither the
// team leader nor the section manager the other's approval of results.
TEST(AccountRights, ARoleHoldsNoRightBeyondARoleThatHasEachOfItsRights)
{
    struct Pair {
        const char* role;
        const char* holder;
        bool within;
    };
    for (const Pair p :
         {Pair{"RC", "RC", true}, Pair{"LM", "SSD", true}, Pair{"SSD", "LM", false}, Pair{"Cert", "CertM", true},
          Pair{"CertM", "Cert", false}, Pair{"TL", "SM", false}, Pair{"SM", "TL", false}, Pair{"Chm", "RC", false},
          Pair{"RC", "Chm", false}, Pair{"", "Chm", true}, Pair{"Boss", "RC", true}}) {
        EXPECT_EQ(config::roleHoldsNoRightBeyond(common::Role::fromStored(p.role), common::Role::fromStored(p.holder)),
                  p.within)
            << p.role << " within " << p.holder;
    }
}

} // namespace pelmora::test
