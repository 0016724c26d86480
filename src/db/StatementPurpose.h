#pragma once

#include <QString>

namespace pelmora::db {

// Names what the statements that this thread runs are for while it lives: the list they fill, in
// the words its window shows (a list's name or its error title), so that the statement log can say
// which list a slow or cancelled statement served. Scopes nest; the innermost one names. A query
// takes the name that stands when it runs (exec()), also for the rows it reads later.
//
//     const db::StatementPurpose purpose(QStringLiteral("Monitoring"));
//     db::Query rows(db, sql);
//     rows.exec();
class StatementPurpose {
public:
    explicit StatementPurpose(QString name);
    ~StatementPurpose();
    StatementPurpose(const StatementPurpose&) = delete;
    StatementPurpose& operator=(const StatementPurpose&) = delete;

    // The name of this thread's innermost scope; empty outside any.
    static QString current();

private:
    QString m_name;
    const StatementPurpose* m_previous;
};

} // namespace pelmora::db
