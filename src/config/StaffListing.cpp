/*
 * Turns the criteria of the staff tab into a report document. A helper adds each criterion in use
 * to both the selecting condition and the text that names the criteria, so the two stay in
 * agreement. Status is added in every case, and system accounts are excluded unless the filter
 * asks for them.
 */
#include "config/StaffListing.h"

#include "config/StaffRoles.h"
#include "config/StaffTables.h"
#include "workflow/StatusVocabulary.h"

namespace pelmora::config {

namespace {

using reporting::Condition;
using reporting::Selection;

QString likeValue(QString text)
{
    return text.replace(QLatin1Char('%'), QLatin1Char('*')).trimmed();
}

} // namespace

reporting::BatchDocument staffListing(const StaffListingFilter& filter)
{
    Condition selection;
    QString periods;
    // The condition arrives already built even when it is not used, so each argument must be valid
    // for an empty criterion too.
    const auto add = [&](bool used, const Condition& condition, const QString& label, const QString& shown) {
        if (!used)
            return;
        selection = selection && condition;
        periods += label + shown + QStringLiteral("; ");
    };
    add(!filter.code.trimmed().isEmpty(), Selection::field(QStringLiteral("staff.code")).like(likeValue(filter.code)),
        QStringLiteral(" Code : "), filter.code);
    add(!filter.name.trimmed().isEmpty(), Selection::field(QStringLiteral("staff.name")).like(likeValue(filter.name)),
        QStringLiteral(" Name : "), filter.name);
    // A text that matches no group gives an empty code, and the criterion is then left out of both
    // selection and heading.
    const QString group = GroupCodeFromText(filter.groupText);
    add(!group.isEmpty(), Selection::field(QStringLiteral("staff.group_staff")).eq(group), QStringLiteral(" Group : "),
        filter.groupText);
    // Unlike the group, a section text without an id still counts: the empty list matches no row,
    // so the report comes out empty.
    add(!filter.sectionText.isEmpty(),
        filter.sectionId ? Selection::field(QStringLiteral("staff.section_id")).eq(*filter.sectionId)
                         : Selection::field(QStringLiteral("staff.section_id")).in({}),
        QStringLiteral(" Section : "), filter.sectionText);
    selection =
        selection && Selection::field(QStringLiteral("staff.active")).eq(workflow::StatusTextToCode(filter.status));
    if (!filter.systemAccounts) {
        QVariantList hidden;
        for (const QString& code : systemAccountCodes())
            hidden << code;
        // This exclusion is not named in the heading.
        selection = selection && !Selection::field(QStringLiteral("staff.code")).in(hidden);
    }
    periods += QStringLiteral(" Status : ") + filter.status + QLatin1Char(';');
    return {QStringLiteral("Master\\staff.rpt"), selection, {{QStringLiteral("periods"), periods}}, false};
}

} // namespace pelmora::config
