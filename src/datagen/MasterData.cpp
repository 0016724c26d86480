#include "datagen/MasterData.h"

#include "datagen/BulkInsert.h"
#include "datagen/Random.h"
#include "datagen/Tally.h"
#include "db/Database.h"
#include "db/Query.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

namespace pelmora::datagen {

namespace {

constexpr int kCustomers = 2000;
constexpr int kItems = 800;
constexpr int kGroups = 120;
constexpr int kMatrices = 16;
constexpr int kApprovedOnEntryType = 23;

const QStringList kFirstNames = {
    QStringLiteral("Somchai"),  QStringLiteral("Nattaya"),   QStringLiteral("Anan"),      QStringLiteral("Kanya"),
    QStringLiteral("Wichai"),   QStringLiteral("Malee"),     QStringLiteral("Ratana"),    QStringLiteral("Suda"),
    QStringLiteral("Porntip"),  QStringLiteral("Krit"),      QStringLiteral("Jirapa"),    QStringLiteral("Pranee"),
    QStringLiteral("Somsak"),   QStringLiteral("Arunee"),    QStringLiteral("Boonsri"),   QStringLiteral("Chaiwat"),
    QStringLiteral("Duangjai"), QStringLiteral("Ekkachai"),  QStringLiteral("Kannika"),   QStringLiteral("Lamai"),
    QStringLiteral("Manop"),    QStringLiteral("Niran"),     QStringLiteral("Orathai"),   QStringLiteral("Pichit"),
    QStringLiteral("Rattana"),  QStringLiteral("Sasithorn"), QStringLiteral("Thanakorn"), QStringLiteral("Umaporn"),
    QStringLiteral("Wanida"),   QStringLiteral("Yupin"),
};
const QStringList kLastNames = {
    QStringLiteral("Srisuk"),     QStringLiteral("Wongsa"),   QStringLiteral("Chaiyaporn"), QStringLiteral("Thongdee"),
    QStringLiteral("Prasert"),    QStringLiteral("Boonmee"),  QStringLiteral("Suksawat"),   QStringLiteral("Kaewkla"),
    QStringLiteral("Chanthra"),   QStringLiteral("Saelim"),   QStringLiteral("Phongsri"),   QStringLiteral("Inthong"),
    QStringLiteral("Rattanakul"), QStringLiteral("Sombat"),   QStringLiteral("Jaidee"),     QStringLiteral("Kongkaew"),
    QStringLiteral("Meesuk"),     QStringLiteral("Noppakun"), QStringLiteral("Pattana"),    QStringLiteral("Siriwan"),
    QStringLiteral("Tangsiri"),   QStringLiteral("Wattana"),  QStringLiteral("Yodsri"),     QStringLiteral("Charoen"),
    QStringLiteral("Detkham"),    QStringLiteral("Harnpong"), QStringLiteral("Intarasuk"),  QStringLiteral("Klinsukon"),
    QStringLiteral("Limsakul"),   QStringLiteral("Maneerat"),
};
const QStringList kCompanyWords = {
    QStringLiteral("Siam"),    QStringLiteral("Golden"),  QStringLiteral("Royal"),       QStringLiteral("Eastern"),
    QStringLiteral("Mekong"),  QStringLiteral("Lotus"),   QStringLiteral("Chao Phraya"), QStringLiteral("Northern"),
    QStringLiteral("Pacific"), QStringLiteral("Jasmine"), QStringLiteral("Harvest"),     QStringLiteral("Evergreen"),
    QStringLiteral("Andaman"), QStringLiteral("Isan"),    QStringLiteral("Orchid"),
};
const QStringList kTrades = {
    QStringLiteral("Rice Export"), QStringLiteral("Agro Industry"), QStringLiteral("Food Products"),
    QStringLiteral("Seafood"),     QStringLiteral("Grain Trading"), QStringLiteral("Fruit Export"),
    QStringLiteral("Feed Mill"),   QStringLiteral("Spices"),
};
const QStringList kThaiCompanies = {
    QStringLiteral("บริษัท ข้าวทองสยาม จำกัด"),    QStringLiteral("ห้างหุ้นส่วนจำกัด เกษตรรุ่งเรือง"),
    QStringLiteral("บริษัท ผลไม้ไทย ส่งออก จำกัด"), QStringLiteral("บริษัท อาหารทะเลอันดามัน จำกัด"),
    QStringLiteral("สหกรณ์การเกษตรทุ่งกุลา จำกัด"),
};

struct Place {
    const char* code;
    const char* name;
};
const Place kCountries[] = {
    {"TH", "Thailand"},    {"JP", "Japan"},         {"SG", "Singapore"},      {"DE", "Germany"},
    {"CN", "China"},       {"VN", "Vietnam"},       {"MY", "Malaysia"},       {"ID", "Indonesia"},
    {"PH", "Philippines"}, {"US", "United States"}, {"GB", "United Kingdom"}, {"NL", "Netherlands"},
    {"FR", "France"},      {"AU", "Australia"},     {"KR", "Korea"},          {"HK", "Hong Kong"},
};
const Place kSections[] = {
    {"GREC", "Reception"},  {"GCSV", "Client Service"}, {"GCER", "Certificates"},
    {"GMGT", "Management"}, {"GQA", "Quality"},         {"GIT", "Support"},
};
const Place kLabSections[] = {
    {"GPES", "Residues"},   {"GMET", "Metals"},   {"GMIC", "Micro"},
    {"GMYC", "Mycotoxins"}, {"GPHY", "Physical"}, {"GNUT", "Nutrition"},
};
const char* const kUnits[] = {"mg/kg", "µg/kg", "%", "CFU/g", "MPN/g", "g/100g", "ppm", "ppb"};
const Place kCommodities[] = {
    {"RIC", "Rice"},     {"BRN", "Brown rice"},  {"GLU", "Glutinous rice"},
    {"MAI", "Maize"},    {"TAP", "Tapioca"},     {"SUG", "Sugar"},
    {"SHR", "Shrimp"},   {"TUN", "Tuna"},        {"DUR", "Durian"},
    {"MNG", "Mango"},    {"LON", "Longan"},      {"PEP", "Pepper"},
    {"SOY", "Soybean"},  {"COF", "Coffee"},      {"TEA", "Tea"},
    {"CAS", "Cashew"},   {"CHI", "Chilli"},      {"GAR", "Garlic"},
    {"PAL", "Palm oil"}, {"FEE", "Animal feed"}, {"FLO", "Rice flour"},
    {"NOO", "Noodles"},  {"COC", "Coconut"},     {"PIN", "Pineapple"},
};

QDateTime at(const QDate& day, int minutes)
{
    return QDateTime(day, QTime(8, 0).addSecs(minutes * 60));
}

QString code(const char* prefix, int number, int digits)
{
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0'));
}

class MasterWriter {
public:
    MasterWriter(db::Database& db, Random& random, const QDate& from, const QDate& until, Tally& tally)
        : m_db(db), m_random(random), m_from(from), m_until(until), m_tally(tally), m_stamp(at(from.addDays(-1), 0))
    {
    }

    Catalogue write()
    {
        writeSections();
        writeStaff();
        writePlaces();
        writeCustomers();
        writeHolidays();
        writeLaboratoryKit();
        writeItems();
        writeGroups();
        writeTeams();
        writeMatrices();
        writeIsoMarks();
        return std::move(m_catalogue);
    }

private:
    void done(BulkInsert& insert)
    {
        insert.flush();
        m_tally.add(insert.table(), insert.rows());
    }

    void writeSections()
    {
        BulkInsert sections(m_db, QStringLiteral("section"),
                            {QStringLiteral("id"), QStringLiteral("code"), QStringLiteral("name")});
        qint64 id = NextId(m_db, QStringLiteral("section"));
        for (const Place& s : kSections) {
            sections.add({id, QString::fromUtf8(s.code), QString::fromUtf8(s.name)});
            m_officeSections << id++;
        }
        for (const Place& s : kLabSections) {
            sections.add({id, QString::fromUtf8(s.code), QString::fromUtf8(s.name)});
            m_catalogue.labSections << id++;
        }
        done(sections);
    }

    void writeStaff()
    {
        BulkInsert staff(m_db, QStringLiteral("staff"),
                         {QStringLiteral("id"), QStringLiteral("code"), QStringLiteral("name"),
                          QStringLiteral("positions"), QStringLiteral("section_id"), QStringLiteral("active"),
                          QStringLiteral("group_staff"), QStringLiteral("team_leader"),
                          QStringLiteral("section_manager"), QStringLiteral("lab_manager"),
                          QStringLiteral("japan_manager"), QStringLiteral("iso_authorize"), QStringLiteral("leader")});
        qint64 id = NextId(m_db, QStringLiteral("staff"));
        int person = 0;
        using enum common::Role::Code;
        auto add = [&](common::Role role, qint64 section, int labSection, std::optional<qint64> leader = std::nullopt) {
            const QString name = kFirstNames.at(person % kFirstNames.size()) + QLatin1Char(' ')
                                 + kLastNames.at((person / kFirstNames.size() + person) % kLastNames.size());
            const auto flag = [&](common::Role r) { return role == r ? QStringLiteral("Y") : QStringLiteral("N"); };
            staff.add({id, code("g", person + 1, 3), name, role.storedCode(), section, QStringLiteral("A"),
                       role.storedCode(), flag(TeamLeader), flag(SectionManager), flag(LabManager),
                       flag(AssistantGeneralManager), role == Chemist ? QStringLiteral("N") : QStringLiteral("Y"),
                       leader ? QVariant(*leader) : QVariant()});
            m_catalogue.staff.append({id, role, labSection});
            ++person;
            return id++;
        };
        const struct {
            common::Role role;
            int section;
            int count;
        } office[] = {{Receptionist, 0, 4},
                      {CustomerService, 1, 3},
                      {Certificate, 2, 3},
                      {CertificateManager, 2, 1},
                      {LabManager, 3, 1},
                      {AssistantLabManager, 3, 1},
                      {AssistantGeneralManager, 3, 1},
                      {QualityManager, 4, 2},
                      {SystemSupport, 5, 1}};
        for (const auto& o : office) {
            for (int i = 0; i < o.count; ++i)
                add(o.role, m_officeSections.at(o.section), -1);
        }
        for (int s = 0; s < m_catalogue.labSections.size(); ++s) {
            const qint64 section = m_catalogue.labSections.at(s);
            add(SectionManager, section, s);
            for (int t = 0; t < 2; ++t) {
                const qint64 leader = add(TeamLeader, section, s);
                for (int c = 0; c < 3; ++c)
                    add(Chemist, section, s, leader);
            }
        }
        done(staff);
    }

    void writePlaces()
    {
        BulkInsert countries(m_db, QStringLiteral("country"),
                             {QStringLiteral("id"), QStringLiteral("code"), QStringLiteral("name")});
        BulkInsert cities(
            m_db, QStringLiteral("city"),
            {QStringLiteral("id"), QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("country_id")});
        cities.sendAfter({&countries});
        qint64 countryId = NextId(m_db, QStringLiteral("country"));
        qint64 cityId = NextId(m_db, QStringLiteral("city"));
        for (const Place& c : kCountries) {
            countries.add({countryId, QLatin1Char('G') + QString::fromUtf8(c.code), QString::fromUtf8(c.name)});
            m_countries << countryId;
            for (int i = 1; i <= 4; ++i) {
                cities.add({cityId, QLatin1Char('G') + QString::fromUtf8(c.code) + QString::number(i),
                            QString::fromUtf8(c.name) + QStringLiteral(" City ") + QString::number(i), countryId});
                m_cities << std::pair(cityId, countryId);
                ++cityId;
            }
            ++countryId;
        }
        done(countries);
        done(cities);

        BulkInsert currencies(m_db, QStringLiteral("currency"),
                              {QStringLiteral("id"), QStringLiteral("code"), QStringLiteral("name"),
                               QStringLiteral("ex_rate"), QStringLiteral("country"), QStringLiteral("active")});
        qint64 currencyId = NextId(m_db, QStringLiteral("currency"));
        m_currencies = {1, 2};
        m_currencyRates = {{1, 1.0}}; // the seed's US dollar has no rate
        const struct {
            const char* code;
            const char* name;
            double rate;
            const char* country;
        } money[] = {{"GJPY", "JAPANESE YEN", 0.235, "JAPAN"},
                     {"GEUR", "EURO", 36.8, "EUROPEAN UNION"},
                     {"GCNY", "YUAN", 4.85, "CHINA"},
                     {"GSGD", "SINGAPORE DOLLAR", 25.1, "SINGAPORE"}};
        for (const auto& m : money) {
            currencies.add({currencyId, QString::fromLatin1(m.code), QString::fromLatin1(m.name), m.rate,
                            QString::fromLatin1(m.country), QStringLiteral("A")});
            m_currencyRates.insert(currencyId, m.rate);
            m_currencies << currencyId++;
        }
        done(currencies);
    }

    void writeCustomers()
    {
        BulkInsert customers(m_db, QStringLiteral("customer"),
                             {QStringLiteral("id"), QStringLiteral("code"), QStringLiteral("name"),
                              QStringLiteral("name2"), QStringLiteral("contact_name"), QStringLiteral("address"),
                              QStringLiteral("tel"), QStringLiteral("email"), QStringLiteral("post_code"),
                              QStringLiteral("city_id"), QStringLiteral("country_id"), QStringLiteral("currency_id"),
                              QStringLiteral("active"), QStringLiteral("special_discount"),
                              QStringLiteral("system_staff"), QStringLiteral("system_date"),
                              QStringLiteral("update_staff"), QStringLiteral("update_date")});
        qint64 id = NextId(m_db, QStringLiteral("customer"));
        for (int i = 0; i < kCustomers; ++i) {
            const bool thai = i % 6 == 0;
            const QString english = QStringLiteral("%1 %2 No. %3 Co., Ltd.")
                                        .arg(m_random.pick(kCompanyWords), m_random.pick(kTrades))
                                        .arg(i + 1);
            const QString name =
                thai ? kThaiCompanies.at(i % kThaiCompanies.size()) + QStringLiteral(" สาขา ") + QString::number(i + 1)
                     : english;
            // Most customers are Thai companies paying in baht.
            const auto& [city, country] =
                m_random.percent(70) ? m_cities.at(m_random.between(0, 3)) : m_random.pick(m_cities);
            const qint64 currency = m_random.percent(80) ? 1 : m_random.pick(m_currencies);
            customers.add(
                {id, code("GC", i + 1, 5), name, thai ? english : QStringLiteral(""),
                 m_random.pick(kFirstNames) + QLatin1Char(' ') + m_random.pick(kLastNames),
                 QStringLiteral("%1/%2 Industrial Road").arg(m_random.between(1, 999)).arg(m_random.between(1, 99)),
                 QStringLiteral("+66 2 %1").arg(m_random.between(1000000, 9999999)),
                 QStringLiteral("lab%1@customer.example").arg(i + 1), QString::number(m_random.between(10000, 99999)),
                 city, country, currency, i % 50 == 49 ? QStringLiteral("N") : QStringLiteral("A"),
                 m_random.percent(10) ? QVariant(m_random.decimal(1, 10, 1)) : QVariant(), 1, m_stamp, 1, m_stamp});
            m_catalogue.customers << id++;
            m_catalogue.customerBilling << BillingIn(currency, m_currencyRates.contains(currency)
                                                                   ? std::optional(m_currencyRates.value(currency))
                                                                   : std::nullopt);
        }
        done(customers);
    }

    void writeHolidays()
    {
        BulkInsert holidays(m_db, QStringLiteral("holiday"),
                            {QStringLiteral("id"), QStringLiteral("holiday"), QStringLiteral("holiday_desc"),
                             QStringLiteral("system_staff"), QStringLiteral("system_date")});
        const struct {
            int month;
            int day;
            const char* name;
        } fixed[] = {{1, 1, "New Year's Day"},     {4, 6, "Chakri Memorial Day"}, {4, 13, "Songkran Festival"},
                     {4, 14, "Songkran Festival"}, {4, 15, "Songkran Festival"},  {5, 1, "Labour Day"},
                     {7, 28, "King's Birthday"},   {8, 12, "Mother's Day"},       {10, 23, "Chulalongkorn Day"},
                     {12, 5, "National Day"},      {12, 10, "Constitution Day"},  {12, 31, "New Year's Eve"}};
        qint64 id = NextId(m_db, QStringLiteral("holiday"));
        for (int year = m_from.year(); year <= m_until.year() + 1; ++year) {
            for (const auto& h : fixed) {
                const QDate day(year, h.month, h.day);
                holidays.add({id++, day, QString::fromUtf8(h.name), 1, m_stamp});
                m_catalogue.holidays << day;
            }
        }
        done(holidays);
    }

    // Units, commodities, sample types, containers, instruments, methods and item types.
    void writeLaboratoryKit()
    {
        BulkInsert units(m_db, QStringLiteral("unit"),
                         {QStringLiteral("id"), QStringLiteral("code"), QStringLiteral("name")});
        qint64 unitId = NextId(m_db, QStringLiteral("unit"));
        for (const char* unit : kUnits) {
            units.add({unitId, code("GU", int(m_units.size()) + 1, 2), QString::fromUtf8(unit)});
            m_units << std::pair(unitId++, QString::fromUtf8(unit));
        }
        done(units);

        BulkInsert commodities(m_db, QStringLiteral("commodity"),
                               {QStringLiteral("id"), QStringLiteral("bkk_code"), QStringLiteral("name"),
                                QStringLiteral("active"), QStringLiteral("unit_id")});
        BulkInsert samples(m_db, QStringLiteral("sample"),
                           {QStringLiteral("id"), QStringLiteral("code"), QStringLiteral("name"),
                            QStringLiteral("active"), QStringLiteral("commodity_id")});
        samples.sendAfter({&commodities});
        qint64 commodityId = NextId(m_db, QStringLiteral("commodity"));
        qint64 sampleId = NextId(m_db, QStringLiteral("sample"));
        for (const Place& c : kCommodities) {
            commodities.add({commodityId, QLatin1Char('G') + QString::fromUtf8(c.code), QString::fromUtf8(c.name),
                             QStringLiteral("A"), m_units.first().first});
            const char* const forms[] = {"raw", "milled", "processed"};
            for (int f = 0; f < 3; ++f) {
                samples.add({sampleId, QLatin1Char('G') + QString::fromUtf8(c.code) + QString::number(f + 1),
                             QString::fromUtf8(c.name) + QLatin1Char(' ') + QString::fromLatin1(forms[f]),
                             QStringLiteral("A"), commodityId});
                m_catalogue.sampleTypes << sampleId++;
                m_catalogue.sampleCommodity << commodityId;
            }
            ++commodityId;
        }
        done(commodities);
        done(samples);

        BulkInsert containers(m_db, QStringLiteral("container"),
                              {QStringLiteral("id"), QStringLiteral("code"), QStringLiteral("container_type")});
        qint64 containerId = NextId(m_db, QStringLiteral("container"));
        const char* const kinds[] = {"Plastic bag", "Glass jar",   "Sterile bottle", "Paper bag",
                                     "Cool box",    "Vacuum pack", "Aluminium can",  "Cloth sack"};
        for (int i = 0; i < 8; ++i)
            containers.add({containerId++, code("GK", i + 1, 2), QString::fromLatin1(kinds[i])});
        done(containers);

        BulkInsert instruments(
            m_db, QStringLiteral("instrument"),
            {QStringLiteral("id"), QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("entry_date")});
        qint64 instrumentId = NextId(m_db, QStringLiteral("instrument"));
        const char* const machines[] = {"GC-MS/MS", "LC-MS/MS",  "ICP-MS",         "AAS",
                                        "HPLC",     "Incubator", "Moisture meter", "Kjeldahl unit"};
        for (int i = 0; i < 24; ++i) {
            instruments.add({instrumentId, code("GN", i + 1, 3),
                             QStringLiteral("%1 unit %2").arg(QString::fromUtf8(machines[i % 8])).arg(i / 8 + 1),
                             m_from.addYears(-3)});
            m_instruments << instrumentId++;
        }
        done(instruments);

        BulkInsert methods(m_db, QStringLiteral("method"),
                           {QStringLiteral("id"), QStringLiteral("code"), QStringLiteral("name"),
                            QStringLiteral("short_name"), QStringLiteral("active"), QStringLiteral("instrument_id")});
        qint64 methodId = NextId(m_db, QStringLiteral("method"));
        for (int i = 0; i < 60; ++i) {
            const int section = i % int(m_catalogue.labSections.size());
            const QString methodCode = QStringLiteral("%1-M%2")
                                           .arg(QString::fromUtf8(kLabSections[section].code).mid(1))
                                           .arg(i + 1, 2, 10, QLatin1Char('0'));
            const QString name =
                QStringLiteral("%1 method %2").arg(QString::fromUtf8(kLabSections[section].name)).arg(i + 1);
            const qint64 instrument = m_instruments.at((section * 4 + i / 6) % m_instruments.size());
            methods.add({methodId, methodCode, name, methodCode, QStringLiteral("A"), instrument});
            m_methods.append({methodId++, section, methodCode, name, instrument});
        }
        done(methods);

        BulkInsert types(m_db, QStringLiteral("item_type"),
                         {QStringLiteral("id"), QStringLiteral("code"), QStringLiteral("name")});
        const char* const typeNames[] = {"Residue", "Metal", "Microbe", "Toxin", "Physical", "Nutrient"};
        qint64 typeId = NextId(m_db, QStringLiteral("item_type"));
        for (int i = 0; i < 6; ++i) {
            types.add({typeId, code("GT", i + 1, 2), QString::fromLatin1(typeNames[i])});
            m_itemTypes << typeId++;
        }
        done(types);
    }

    void writeItems()
    {
        BulkInsert items(m_db, QStringLiteral("item_maintance"),
                         {QStringLiteral("id"), QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("mdl"),
                          QStringLiteral("loq"), QStringLiteral("u_value"), QStringLiteral("mdlunit"),
                          QStringLiteral("loqunit"), QStringLiteral("price"), QStringLiteral("method_id"),
                          QStringLiteral("unit_id"), QStringLiteral("staff_id"), QStringLiteral("item_type_id"),
                          QStringLiteral("active"), QStringLiteral("flag_group"), QStringLiteral("item_visible"),
                          QStringLiteral("font_style"), QStringLiteral("system_staff"), QStringLiteral("system_date")});
        qint64 id = NextId(m_db, QStringLiteral("item_maintance"));
        for (int i = 0; i < kItems; ++i) {
            const Method& method = m_methods.at(m_random.between(0, int(m_methods.size()) - 1));
            const QList<qint64> analysts = m_catalogue.staffOfRole(common::Role::Chemist, method.section);
            CatalogueItem item;
            item.id = id++;
            item.methodId = method.id;
            item.methodCode = method.code;
            item.methodName = method.name;
            item.instrumentId = method.instrument;
            item.analystId = m_random.pick(analysts);
            item.price = m_random.between(3, 50) * 100;
            item.mdl = m_random.decimal(1, 50, 1000);
            item.loq = item.mdl * 2;
            const auto& [unitId, unitName] = m_units.at(m_random.between(0, int(m_units.size()) - 1));
            item.unit = unitName;
            item.approvedOnEntry = i % 40 == 39;
            const qint64 type = item.approvedOnEntry ? kApprovedOnEntryType : m_itemTypes.at(method.section);
            items.add({item.id, code("GI-", i + 1, 4), QStringLiteral("Analyte %1 (%2)").arg(i + 1).arg(method.code),
                       item.mdl, item.loq, item.mdl / 2, unitName, unitName, item.price, method.id, unitId,
                       item.analystId, type, QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("Y"), 0, 1,
                       m_stamp});
            m_catalogue.items << item;
        }
        done(items);
    }

    void writeGroups()
    {
        BulkInsert groups(m_db, QStringLiteral("group_item_maintance"),
                          {QStringLiteral("id"), QStringLiteral("code"), QStringLiteral("name"),
                           QStringLiteral("price"), QStringLiteral("method_id"), QStringLiteral("staff_id"),
                           QStringLiteral("item_type_id"), QStringLiteral("group_category_id"),
                           QStringLiteral("active"), QStringLiteral("group_visible"),
                           QStringLiteral("group_method_visible"), QStringLiteral("price_visible"),
                           QStringLiteral("system_staff"), QStringLiteral("system_date")});
        BulkInsert members(m_db, QStringLiteral("grouping"),
                           {QStringLiteral("group_item_id"), QStringLiteral("item_id")});
        members.sendAfter({&groups});
        qint64 id = NextId(m_db, QStringLiteral("group_item_maintance"));
        for (int g = 0; g < kGroups; ++g) {
            CatalogueGroup group;
            group.id = id++;
            const int size = m_random.between(3, 10);
            // Members are consecutive items from a random start: distinct, and in catalogue order.
            const int start = m_random.between(0, kItems - size);
            double sum = 0;
            for (int m = 0; m < size; ++m) {
                group.members << start + m;
                sum += m_catalogue.items.at(start + m).price;
            }
            group.chargedAsGroup = m_random.percent(70);
            group.price = double(qRound(sum * 0.8 / 100) * 100);
            const CatalogueItem& first = m_catalogue.items.at(start);
            groups.add({group.id, code("GG-", g + 1, 4), QStringLiteral("Panel %1 of %2 analytes").arg(g + 1).arg(size),
                        group.price, first.methodId, first.analystId, 1, 1, QStringLiteral("A"), QStringLiteral("Y"),
                        QStringLiteral("Y"), QStringLiteral("Y"), 1, m_stamp});
            for (int member : std::as_const(group.members))
                members.add({group.id, m_catalogue.items.at(member).id});
            m_catalogue.groups << group;
        }
        done(groups);
        done(members);
    }

    // Each method belongs to a team leader of its section.
    void writeTeams()
    {
        BulkInsert leaders(m_db, QStringLiteral("team_leader"),
                           {QStringLiteral("id"), QStringLiteral("leader_id"), QStringLiteral("sdms"),
                            QStringLiteral("system_staff"), QStringLiteral("system_date"),
                            QStringLiteral("update_staff"), QStringLiteral("update_date")});
        BulkInsert teamMethods(m_db, QStringLiteral("team_method"),
                               {QStringLiteral("id"), QStringLiteral("team_id"), QStringLiteral("team_leader_id"),
                                QStringLiteral("method_id"), QStringLiteral("system_staff"),
                                QStringLiteral("system_date")});
        teamMethods.sendAfter({&leaders});
        qint64 teamId = NextId(m_db, QStringLiteral("team_leader"));
        qint64 linkId = NextId(m_db, QStringLiteral("team_method"));
        QList<std::pair<qint64, qint64>> teams; // team id, leader id; by section, two each
        for (const StaffMember& member : std::as_const(m_catalogue.staff)) {
            if (member.role == common::Role::TeamLeader) {
                leaders.add({teamId, member.id, QStringLiteral("Y"), 1, m_stamp, 1, m_stamp});
                teams.append({teamId++, member.id});
            }
        }
        for (int i = 0; i < m_methods.size(); ++i) {
            const auto& [team, leader] = teams.at(m_methods.at(i).section * 2 + i % 2);
            teamMethods.add({linkId++, team, leader, m_methods.at(i).id, 1, m_stamp});
        }
        done(leaders);
        done(teamMethods);
    }

    void writeMatrices()
    {
        const QStringList columns = {QStringLiteral("matrix_mrl_id"), QStringLiteral("item_id"),
                                     QStringLiteral("system_staff"), QStringLiteral("system_date")};
        BulkInsert matrices(m_db, QStringLiteral("matrix_mrl"),
                            {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("description"),
                             QStringLiteral("currency_id"), QStringLiteral("country"), QStringLiteral("status"),
                             QStringLiteral("half_mrl"), QStringLiteral("system_staff"),
                             QStringLiteral("system_date")});
        BulkInsert itemLinks(m_db, QStringLiteral("matrix_mrl_item_individual"), columns);
        BulkInsert itemValues(m_db, QStringLiteral("matrix_mrl_item_individual_values"),
                              {QStringLiteral("id"), QStringLiteral("matrix_mrl_id"), QStringLiteral("item_id"),
                               QStringLiteral("mrl"), QStringLiteral("hq_loq"), QStringLiteral("unit"),
                               QStringLiteral("apply_detection"), QStringLiteral("apply_mrl"),
                               QStringLiteral("half_mrl"), QStringLiteral("system_staff"),
                               QStringLiteral("system_date")});
        BulkInsert groupLinks(m_db, QStringLiteral("matrix_mrl_item_group"),
                              {QStringLiteral("matrix_mrl_id"), QStringLiteral("group_item_id"),
                               QStringLiteral("item_id"), QStringLiteral("system_staff"),
                               QStringLiteral("system_date")});
        BulkInsert groupValues(m_db, QStringLiteral("matrix_mrl_item_group_values"),
                               {QStringLiteral("id"), QStringLiteral("matrix_mrl_id"), QStringLiteral("group_item_id"),
                                QStringLiteral("item_id"), QStringLiteral("mrl"), QStringLiteral("hq_loq"),
                                QStringLiteral("unit"), QStringLiteral("apply_detection"), QStringLiteral("apply_mrl"),
                                QStringLiteral("half_mrl"), QStringLiteral("system_staff"),
                                QStringLiteral("system_date")});
        for (BulkInsert* child : {&itemLinks, &itemValues, &groupLinks, &groupValues})
            child->sendAfter({&matrices});
        qint64 id = NextId(m_db, QStringLiteral("matrix_mrl"));
        qint64 itemValueId = NextId(m_db, QStringLiteral("matrix_mrl_item_individual_values"));
        qint64 groupValueId = NextId(m_db, QStringLiteral("matrix_mrl_item_group_values"));
        const char* const markets[] = {"EUROPEAN UNION", "JAPAN", "CHINA", "USA"};
        for (int m = 0; m < kMatrices; ++m) {
            MrlMatrix matrix;
            matrix.id = id++;
            const QString market = QString::fromLatin1(markets[m % 4]);
            matrices.add(
                {matrix.id, QStringLiteral("%1 limits %2").arg(QString::fromUtf8(kCommodities[m].name)).arg(m + 1),
                 QStringLiteral("Maximum residue limits for %1").arg(market.toLower()),
                 m_currencies.at(m % 4 == 1 ? 2 : 3), market, QStringLiteral("A"), QStringLiteral("N"), 1, m_stamp});
            for (int i = 0; i < m_catalogue.items.size(); ++i) {
                std::optional<double> value;
                if (m_random.percent(25)) {
                    const CatalogueItem& item = m_catalogue.items.at(i);
                    value = m_random.decimal(1, 500, 100);
                    itemLinks.add({matrix.id, item.id, 1, m_stamp});
                    itemValues.add({itemValueId++, matrix.id, item.id, *value, item.loq, item.unit, QStringLiteral("Y"),
                                    QStringLiteral("Y"), QStringLiteral("N"), 1, m_stamp});
                }
                matrix.itemValues << value;
            }
            for (int g = m; g < m_catalogue.groups.size(); g += 4) {
                const CatalogueGroup& group = m_catalogue.groups.at(g);
                for (int member : group.members) {
                    const CatalogueItem& item = m_catalogue.items.at(member);
                    groupLinks.add({matrix.id, group.id, item.id, 1, m_stamp});
                    groupValues.add({groupValueId++, matrix.id, group.id, item.id, m_random.decimal(1, 500, 100),
                                     item.loq, item.unit, QStringLiteral("Y"), QStringLiteral("Y"), QStringLiteral("N"),
                                     1, m_stamp});
                }
                matrix.groups << g;
            }
            m_catalogue.matrices << matrix;
        }
        for (BulkInsert* insert : {&matrices, &itemLinks, &itemValues, &groupLinks, &groupValues})
            done(*insert);
    }

    void writeIsoMarks()
    {
        BulkInsert marks(m_db, QStringLiteral("iso_master"),
                         {QStringLiteral("id"), QStringLiteral("iso_name"), QStringLiteral("short_name"),
                          QStringLiteral("specify_mark"), QStringLiteral("status"), QStringLiteral("order_no")});
        BulkInsert markItems(
            m_db, QStringLiteral("iso_item"),
            {QStringLiteral("id"), QStringLiteral("iso_master_id"), QStringLiteral("item_maintance_id")});
        const struct {
            const char* name;
            const char* shortName;
            const char* mark;
            int percent;
        } kinds[] = {{"Accredited testing laboratory", "GACC", "*", 45},
                     {"Recognised food testing laboratory", "GREC", "#", 20},
                     {"Proficiency programme participant", "GPRO", "^", 10}};
        markItems.sendAfter({&marks});
        qint64 id = NextId(m_db, QStringLiteral("iso_master"));
        qint64 linkId = NextId(m_db, QStringLiteral("iso_item"));
        int order = 1;
        for (const auto& kind : kinds) {
            marks.add({id, QString::fromLatin1(kind.name), QString::fromLatin1(kind.shortName),
                       QString::fromLatin1(kind.mark), QStringLiteral("Active"), order++});
            for (CatalogueItem& item : m_catalogue.items) {
                if (m_random.percent(kind.percent)) {
                    markItems.add({linkId++, id, item.id});
                    item.isoMarks << id;
                }
            }
            ++id;
        }
        done(marks);
        done(markItems);
    }

    struct Method {
        qint64 id;
        int section;
        QString code;
        QString name;
        qint64 instrument;
    };

    db::Database& m_db;
    Random& m_random;
    QDate m_from;
    QDate m_until;
    Tally& m_tally;
    QDateTime m_stamp;
    Catalogue m_catalogue;
    QList<qint64> m_officeSections;
    QList<qint64> m_countries;
    QList<std::pair<qint64, qint64>> m_cities; // city, country
    QList<qint64> m_currencies;
    QHash<qint64, double> m_currencyRates;
    QList<std::pair<qint64, QString>> m_units;
    QList<qint64> m_instruments;
    QList<Method> m_methods;
    QList<qint64> m_itemTypes;
};

} // namespace

qint64 NextId(db::Database& db, const QString& table)
{
    // The table name is one of the generator's own.
    return db::Query(db, QStringLiteral("SELECT coalesce(max(id), 0) + 1 FROM ") + table).scalar()->toLongLong();
}

Catalogue WriteMasterData(db::Database& db, Random& random, const QDate& from, const QDate& until, Tally& tally)
{
    return MasterWriter(db, random, from, until, tally).write();
}

} // namespace pelmora::datagen
