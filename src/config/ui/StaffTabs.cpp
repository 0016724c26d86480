/*
 * Describes the section panel and the staff panel, and supplies the functions that build the staff
 * report and the search criteria. Whether the user is the administrator is settled once, when the
 * staff panel is declared, and then steers the report, the search and the refill after a delete.
 * Other users get hiddenAccountCriteria added to their searches. The signature source passed in
 * goes straight on to the staff table.
 */
#include "config/ui/StaffTabs.h"

#include "common/AppState.h"
#include "config/StaffListing.h"
#include "config/StaffRoles.h"
#include "shell/MasterBoxes.h"

namespace pelmora::config::ui {

namespace {

bool isAdministrator(const common::AppState& state)
{
    // The whole name has to match, in any letter case: "ADMINISTRATOR" counts, while
    // "Administrator 2" or a name with a trailing blank does not.
    return state.CurrentStaffName.compare(QLatin1String("Administrator"), Qt::CaseInsensitive) == 0;
}

// Collects the report's input from the boxes as they stand at the time of the call. The
// administrator flag comes from the caller, because the boxes do not hold the user.
reporting::BatchDocument staffListingOf(const shell::MasterBoxes& boxes, bool administrator)
{
    // The section is passed on twice, as the text shown and as the id behind it. When nothing is
    // chosen the id becomes nullopt and not 0, so the listing can tell "no section" from a real
    // id.
    const QVariant section = boxes.chosenId(QStringLiteral("db_section"));
    return staffListing({
        .code = boxes.shownText(QStringLiteral("txt_staff_code")),
        .name = boxes.shownText(QStringLiteral("txt_staff_name")),
        .groupText = boxes.shownText(QStringLiteral("cbo_staff_group")),
        .sectionText = boxes.shownText(QStringLiteral("db_section")),
        .sectionId =
            section.isValid() && !section.isNull() ? std::optional<qint64>(section.toLongLong()) : std::nullopt,
        .status = boxes.shownText(QStringLiteral("cbo_staff_active")),
        .systemAccounts = administrator,
    });
}

} // namespace

shell::MasterTabDeclaration sectionTab()
{
    using widgets::ListSortType;
    // The section report is named by a report file, whereas the staff report below is built by a
    // function. The doubled backslash stands for a single one in the path. The No column has an
    // empty field because it sets rowNumber and takes nothing from the table.
    return {
        .table = sectionTable(),
        .frameCaption = QStringLiteral("Section"),
        .boxes = {{.field = "code", .objectName = "txt_sec_code", .label = "Code", .maxLength = 10},
                  {.field = "name", .objectName = "txt_sec_name", .label = "Name", .maxLength = 50}},
        .columns = {{.field = {}, .header = " No", .width = 40, .rowNumber = true},
                    {.field = "code", .header = "Code", .width = 70},
                    {.field = "name", .header = "Name", .width = 180}},
        .names = {.list = "dgsection",
                  .newButton = "cmd_sec_new",
                  .search = "cmd_sec_search",
                  .save = "cmd_sec_save",
                  .remove = "cmd_sec_delete",
                  .report = "cmd_sec_report"},
        .listing = shell::MasterListing{.reportName = "Master\\section.rpt"},
        .rules = {.saveReloadsSearch = true, .emptySearchClears = true},
    };
}

shell::MasterTabDeclaration staffTab(const common::AppState& state, PendingSignature pendingSignature)
{
    using shell::MasterBoxKind;
    // Kept as a plain bool so that the lambdas below can copy it. They are called after this
    // function has returned and hold no reference to state. A later change of CurrentStaffName
    // therefore has no effect on this declaration; a new one has to be built.
    const bool administrator = isAdministrator(state);
    // The group column trims the stored code before looking up its text, so padding blanks do not
    // reach GroupTextFromCode. The group box sets showsById and the section box names section_name
    // as its list column, so the two choices are not declared alike. The object names are also
    // used by SectionStaffPage and staffListingOf, which have to change along with them.
    return {
        .table = staffTable(std::move(pendingSignature)),
        .frameCaption = QStringLiteral("Staff Information"),
        .boxes =
            {{.field = "code", .objectName = "txt_staff_code", .label = "Code", .maxLength = 10, .reportMark = true},
             {.field = "name", .objectName = "txt_staff_name", .label = "Name", .maxLength = 50, .reportMark = true},
             // Neither password box cuts a longer entry: SAVE refuses it and names the limit.
             {.field = "passwd", .objectName = "txt_staff_passwd", .label = "Password", .secret = true},
             {.field = "repasswd",
              .objectName = "txt_staff_repasswd",
              .label = "Confirm Password",
              .secret = true,
              .emptiedWhenRefused = true},
             {.field = "group_staff",
              .objectName = "cbo_staff_group",
              .kind = MasterBoxKind::Choice,
              .label = "Group",
              .reportMark = true,
              .keys = false,
              .showsById = true},
             {.field = "remarks",
              .objectName = "txt_staff_remark",
              .kind = MasterBoxKind::Lines,
              .label = "Remark",
              .maxLength = 255},
             {.field = "active",
              .objectName = "cbo_staff_active",
              .kind = MasterBoxKind::Status,
              .label = "Status",
              .reportMark = true},
             {.field = "positions",
              .objectName = "txt_staff_pos",
              .label = "Position",
              .maxLength = 200,
              .keys = false},
             {.field = "section_id",
              .objectName = "db_section",
              .kind = MasterBoxKind::Choice,
              .label = "Section",
              .listColumn = "section_name",
              .reportMark = true,
              .keptAfterDelete = true},
             {.field = "iso_authorize",
              .objectName = "chk_iso_authorize",
              .kind = MasterBoxKind::Check,
              .label = "Authorized to sign on ISO report"}},
        .columns = {{.field = {}, .header = " No", .width = 40, .rowNumber = true},
                    {.field = "code", .header = "Code", .width = 70},
                    {.field = "name", .header = "Name", .width = 180},
                    {.field = "group_staff",
                     .header = "Group",
                     .width = 140,
                     .format = [](const QVariant& code) { return GroupTextFromCode(code.toString().trimmed()); }},
                    {.field = "section_name", .header = "Section", .width = 140},
                    {.field = "active_word", .header = "Active", .width = 60},
                    {.field = "section_code", .header = "se_code", .width = 60}},
        .names = {.list = "dgstaff",
                  .count = "lbl_staff_count",
                  .newButton = "cmd_staff_new",
                  .search = "cmd_staff_search",
                  .save = "cmd_staff_save",
                  .remove = "cmd_staff_delete",
                  .report = "cmd_staff_report"},
        .listing = shell::MasterListing{.build = [administrator](const shell::MasterBoxes& boxes,
                                                                 bool) { return staffListingOf(boxes, administrator); },
                                        .searchFirst = true},
        // After SAVE the list shows the members of the saved member's section with his status.
        .refillAfterSave =
            [](const workflow::MasterValues& saved) {
                // These are the same keys that SectionStaffPage uses when a section row is chosen.
                // A member saved with section_id 4 gives of_section = 4, and the saved active
                // value is handed over as it is, with no conversion from the status text.
                return workflow::MasterValues{{"of_section", saved.value("section_id")},
                                              {"active", saved.value("active")}};
            },
        // A DELETE that leaves no member listed lists the section shown before it (by its name, as
        // the search finds it), never the whole staff.
        .refillWhenEmptied =
            [administrator](const shell::MasterBoxes& before) {
                // Starts from the same criteria that searchAdds supplies, so that this refill does
                // not list accounts which a search would hide from the same user.
                workflow::MasterValues criteria = administrator ? workflow::MasterValues() : hiddenAccountCriteria();
                // Read from the boxes as they were before the delete. This is the section's name,
                // though it goes under section_id; the refill after a save uses of_section with
                // the id instead.
                const QString section = before.shownText(QStringLiteral("db_section"));
                if (section.isEmpty())
                    criteria.setUnreadable(QStringLiteral("section_id"), section);
                else
                    criteria.set(QStringLiteral("section_id"), section);
                // The criteria always carry an entry for section_id, either the name or the
                // unreadable mark. If an empty section were just skipped, an administrator's
                // criteria would be completely empty and would no longer narrow the list.
                return criteria;
            },
        .searchAdds = [administrator] { return administrator ? workflow::MasterValues() : hiddenAccountCriteria(); },
    };
}

} // namespace pelmora::config::ui
