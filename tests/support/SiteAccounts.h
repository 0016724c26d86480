#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::test {

// Accounts of the computer made for one test, under names of their own, and removed with it: the
// group that the users of a site share, and users, each with a group of her own (a user-private
// group, as useradd -U makes). Needs the superuser and the shadow tools (groupadd, useradd).
class SiteAccounts {
public:
    SiteAccounts();
    ~SiteAccounts();
    SiteAccounts(const SiteAccounts&) = delete;
    SiteAccounts& operator=(const SiteAccounts&) = delete;

    // Empty where the accounts could not be made; else the group that the site's users share.
    const QString& group() const { return m_group; }
    // A new user with a group of her own, in the shared group where she is a member; her name,
    // empty where she could not be made.
    QString addUser(const QString& role, bool member);
    // Adds the user to the shared group, as an administrator would; and takes her out again.
    void joinGroup(const QString& user) const;
    void leaveGroup(const QString& user) const;

private:
    QString m_prefix;
    QString m_group;
    QStringList m_users;
};

} // namespace pelmora::test
