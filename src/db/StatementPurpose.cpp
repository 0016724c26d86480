/*
 * Links each thread's open scopes into a stack through t_purpose, so they must end in reverse
 * order on their own thread.
 */
#include "db/StatementPurpose.h"

namespace pelmora::db {

namespace {

thread_local const StatementPurpose* t_purpose = nullptr;

} // namespace

StatementPurpose::StatementPurpose(QString name) : m_name(std::move(name)), m_previous(t_purpose)
{
    t_purpose = this;
}

StatementPurpose::~StatementPurpose()
{
    t_purpose = m_previous;
}

QString StatementPurpose::current()
{
    return t_purpose ? t_purpose->m_name : QString();
}

} // namespace pelmora::db
