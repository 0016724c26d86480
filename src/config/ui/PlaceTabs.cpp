/*
 * Describes the country and city panels, which share the same four list columns and the same code
 * and name limits. The city panel adds a country choice, and its list is narrowed to that country
 * after a save. Both are plain data apart from the one function that turns saved values into new
 * search criteria.
 */
#include "config/ui/ConfigTabs.h"

#include "config/ConfigTables.h"

namespace pelmora::config::ui {

shell::MasterTabDeclaration countryTab()
{
    using widgets::ListSortType;
    // The ID and No columns sort as numbers, which puts 9 before 10; sorted as text, 10 would come
    // first.
    return {
        .table = countryTable(),
        .frameCaption = QStringLiteral("Country"),
        .boxes = {{.field = "code", .objectName = "txt_con_code", .label = "Code", .maxLength = 10},
                  {.field = "name", .objectName = "txt_con_name", .label = "Name", .maxLength = 50}},
        .columns = {{.field = "id", .header = "ID", .width = 40, .sort = ListSortType::LongNumber},
                    {.field = "no", .header = "  No", .width = 40, .sort = ListSortType::LongNumber},
                    {.field = "code", .header = "Code", .width = 60},
                    {.field = "name", .header = "Name", .width = 140}},
        .names = {.list = "dgcountry",
                  .newButton = "cmd_con_new",
                  .search = "cmd_con_search",
                  .save = "cmd_con_save",
                  .remove = "cmd_con_delete"},
        .rules = {.rowChangeSetsSave = false},
    };
}

shell::MasterTabDeclaration cityTab()
{
    using shell::MasterBoxKind;
    using widgets::ListSortType;
    // The country can be chosen in a box but has no list column, so the rows themselves do not
    // tell which country a city belongs to. The box sets keptAfterSave, in line with the list that
    // is refilled for the same country.
    return {
        .table = cityTable(),
        .frameCaption = QStringLiteral("City"),
        .boxes = {{.field = "code", .objectName = "txt_city_code", .label = "Code", .maxLength = 10},
                  {.field = "name", .objectName = "txt_city_name", .label = "Name", .maxLength = 50},
                  {.field = "country_id",
                   .objectName = "db_city_country",
                   .kind = MasterBoxKind::Choice,
                   .label = "Country",
                   .listColumn = "country",
                   .keptAfterSave = true}},
        .columns = {{.field = "id", .header = "ID", .width = 40, .sort = ListSortType::LongNumber},
                    {.field = "no", .header = "  No", .width = 40, .sort = ListSortType::LongNumber},
                    {.field = "code", .header = "Code", .width = 60},
                    {.field = "name", .header = "Name", .width = 140}},
        .names = {.list = "dgcity",
                  .newButton = "cmd_city_new",
                  .search = "cmd_city_search",
                  .save = "cmd_city_save",
                  .remove = "cmd_city_delete"},
        .rules = {.rowChangeSetsSave = false},
        // After SAVE the list shows the cities of the country just chosen.
        .refillAfterSave =
            [](const workflow::MasterValues& saved) {
                // The criterion is named of_country although the saved field is country_id: a city
                // saved with country_id 7 gives of_country = 7. No other saved value narrows the
                // list.
                return workflow::MasterValues{{"of_country", saved.value("country_id")}};
            },
    };
}

} // namespace pelmora::config::ui
