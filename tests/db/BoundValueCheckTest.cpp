#include "db/DbError.h"
#include "db/NumericColumns.h"
#include "db/NumericPlaceholders.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace pelmora;
using pelmora::db::Query;

namespace {

class BoundValueCheckTest : public test::DbTest {
protected:
    // The refusal of binding the value to the statement's placeholder :value, as "operation |
    // reason"; empty when it was taken and the statement ran.
    std::string refusal(const QString& sql, const QVariant& value)
    {
        try {
            Query(db(), sql).bind(":value", value).exec();
            return {};
        } catch (const db::DbError& error) {
            return (error.operation() + " | " + error.driverText()).toStdString();
        }
    }
    // Only the reason of the refusal.
    std::string reason(const QString& sql, const QVariant& value)
    {
        const std::string refused = refusal(sql, value);
        return refused.substr(refused.find(" | ") == std::string::npos ? refused.size() : refused.find(" | ") + 3);
    }

    // The numeric columns of the migrated schema, as "table.column(precision,scale)".
    QStringList schemaNumericColumns()
    {
        QStringList found;
        if (isPostgres()) {
            Query q(
                db(),
                "SELECT c.table_name, c.column_name, c.numeric_precision, c.numeric_scale"
                " FROM information_schema.columns c JOIN information_schema.tables t"
                " ON t.table_schema = c.table_schema AND t.table_name = c.table_name"
                " WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE' AND c.data_type = 'numeric'");
            q.exec();
            while (q.next())
                found << QStringLiteral("%1.%2(%3,%4)").arg(q.text(0), q.text(1), q.text(2), q.text(3));
        } else {
            Query q(db(), "SELECT m.name, p.name, p.type FROM sqlite_schema m JOIN pragma_table_info(m.name) p"
                          " WHERE m.type = 'table' AND lower(p.type) LIKE 'numeric%'");
            q.exec();
            while (q.next())
                found << QStringLiteral("%1.%2%3").arg(q.text(0), q.text(1), q.text(2).remove(QLatin1Char(' ')).mid(7));
        }
        for (QString& column : found)
            column = column.toLower();
        found.sort();
        return found;
    }
};

} // namespace

TEST_F(BoundValueCheckTest, TheNumericColumnsAreThoseOfTheSchema)
{
    QStringList declared;
    for (const db::NumericColumn& c : db::numericColumns())
        declared << QStringLiteral("%1.%2(%3,%4)").arg(c.table, c.column).arg(c.precision).arg(c.scale);
    declared.sort();
    EXPECT_EQ(declared.join('\n').toStdString(), schemaNumericColumns().join('\n').toStdString());
}

TEST_F(BoundValueCheckTest, EveryNumericColumnTakesWhatItKeepsAndRefusesMore)
{
    for (const db::NumericColumn& c : db::numericColumns()) {
        SCOPED_TRACE(QStringLiteral("%1.%2").arg(c.table, c.column).toStdString());
        const QString update = QStringLiteral("UPDATE %1 SET %2 = :value WHERE id = 0").arg(c.table, c.column);
        const QString largest = QString(c.integerDigits(), u'9') + u'.' + QString(c.scale, u'9');
        EXPECT_EQ(refusal(update, largest), "");
        EXPECT_EQ(refusal(update, -99.0), "");
        const QString tooLarge = QStringLiteral("The %1 can have at most %2 digits before the decimal point.")
                                     .arg(c.label)
                                     .arg(c.integerDigits());
        EXPECT_EQ(refusal(update, 1e308),
                  QStringLiteral("accept the %1 1e+308 | %2").arg(c.label, tooLarge).toStdString());
        EXPECT_EQ(reason(update, QStringLiteral("1") + QString(c.integerDigits(), u'0')), tooLarge.toStdString());
    }
}

TEST_F(BoundValueCheckTest, NumbersAreStoredRoundedHalfAwayFromZeroOnBothEngines)
{
    // life_time is numeric(10,2): 8 digits before the point; ex_rate numeric(12,4).
    const QString lifeTime = "UPDATE instrument SET life_time = :value WHERE code = 'N/A'";
    const QString rate = "UPDATE currency SET ex_rate = :value WHERE id = 2";
    const struct {
        const char* what;
        const QString& sql;
        QVariant value;
        double stored;
    } cases[] = {
        {"half a cent up", lifeTime, 0.005, 0.01},
        {"a double just below half, written as half", lifeTime, 2.675, 2.68},
        {"half away from zero below zero", lifeTime, -0.005, -0.01},
        {"below half", lifeTime, 0.0049, 0},
        {"the largest that rounds within the column", lifeTime, 99999999.994, 99999999.99},
        {"a text", lifeTime, QStringLiteral(" 12.345 "), 12.35},
        {"a text with an exponent", lifeTime, QStringLiteral("1.5e3"), 1500},
        {"a whole number", lifeTime, qint64(12345678), 12345678},
        {"a rate", rate, 1.00005, 1.0001},
        {"a rate below its scale", rate, 1e-20, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(refusal(c.sql, c.value), "");
        const QString read = c.sql.startsWith("UPDATE instrument")
                                 ? "SELECT life_time FROM instrument WHERE code = 'N/A'"
                                 : "SELECT ex_rate FROM currency WHERE id = 2";
        EXPECT_EQ(Query(db(), read).scalar()->toDouble(), c.stored);
    }

    const struct {
        const char* what;
        QVariant value;
        const char* reason;
    } refused[] = {
        {"rounds up past the column", 99999999.995,
         "The life time can have at most 8 digits before the decimal point."},
        {"a whole number too long", qint64(123456789),
         "The life time can have at most 8 digits before the decimal point."},
        {"a word", QStringLiteral("ten"), "The life time must be a number."},
        {"an empty text", QStringLiteral(""), "The life time must be a number."},
        {"no number", std::numeric_limits<double>::quiet_NaN(), "The life time must be a number."},
        {"infinity", std::numeric_limits<double>::infinity(), "The life time must be a number."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reason(lifeTime, c.value), c.reason);
    }
    EXPECT_EQ(Query(db(), "SELECT life_time FROM instrument WHERE code = 'N/A'").scalar()->toDouble(), 12345678)
        << "nothing refused was written";
    EXPECT_EQ(refusal(lifeTime, QVariant()), "") << "NULL is no number to check";
}

TEST_F(BoundValueCheckTest, ATextWithANulCharacterIsRefusedWhereverItIsBound)
{
    const QString nul = QStringLiteral("mg") + QChar(u'\0') + QStringLiteral("kg");
    const std::string refused = "accept the text | A text may not contain the NUL character (code 0).";
    EXPECT_EQ(refusal("INSERT INTO unit (code, name) VALUES ('NUL', :value)", nul), refused);
    EXPECT_EQ(count("SELECT count(*) FROM unit WHERE code = 'NUL'"), 0);
    EXPECT_EQ(refusal("SELECT id FROM unit WHERE name = :value", nul), refused);
}

TEST_F(BoundValueCheckTest, ADateThatDoesNotExistIsRefusedInsteadOfStoredAsNull)
{
    const QString insert =
        "INSERT INTO holiday (holiday, holiday_desc, system_staff, system_date) VALUES (:value, 'day off', 1, '2026-01-05')";
    const std::string refused = "accept the date | The date is not a real calendar date (years 1 to 9999).";
    for (const QVariant& date : {QVariant(QDate(2026, 2, 31)), QVariant(QDate(10000, 1, 1)), QVariant(QDateTime()),
                                 QVariant(QDateTime(QDate(2026, 2, 31), QTime(9, 0)))})
        EXPECT_EQ(refusal(insert, date), refused) << date.toString().toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM holiday"), 0);
    EXPECT_EQ(refusal(insert, QDate(2026, 2, 28)), "");
}

TEST(NumericPlaceholders, AreThePlaceholdersThatNumericColumnsTakeAsTheyAre)
{
    const struct {
        const char* sql;
        const char* found; // "placeholder table.column", sorted, joined by "; "
    } cases[] = {
        {"UPDATE sample_regis_group SET result = :result, mdl = :lod, loq = coalesce(:loq, loq), u_value = (:u)"
         " WHERE id = :id AND mdl = :seen",
         ":lod sample_regis_group.mdl; :loq sample_regis_group.loq; :u sample_regis_group.u_value"},
        {"INSERT INTO sample_regis_detail (system_staff, amount, mdl_default) VALUES (:staff_0, :amount_0, CAST(:m_0 AS numeric)),"
         " (:staff_1, :amount_1, :m_1) RETURNING id",
         ":amount_0 sample_regis_detail.amount; :amount_1 sample_regis_detail.amount;"
         " :m_0 sample_regis_detail.mdl_default; :m_1 sample_regis_detail.mdl_default"},
        {"INSERT INTO quotation_detail (quotation_id, amount) SELECT :quotation, :amount FROM quotation WHERE id = :quotation",
         ":amount quotation_detail.amount"},
        {"INSERT INTO currency (code, ex_rate) VALUES (:code, :rate) ON CONFLICT (code) DO UPDATE SET ex_rate = :again",
         ":again currency.ex_rate; :rate currency.ex_rate"},
        {"WITH s AS (SELECT 1) UPDATE SAMPLE_REGIS SET Vat = :vat -- a comment, amount = :no\n WHERE id = :id",
         ":vat sample_regis.vat"},
        {"-- a leading comment\n/* and another */ UPDATE sample_regis SET vat = :vat WHERE id = :id",
         ":vat sample_regis.vat"},
        {"UPDATE t_rull SET note = ':not_a_value', new_lod = x::numeric, new_loq = :loq::numeric",
         ":loq t_rull.new_loq"},
        {"UPDATE currency SET ex_rate = CASE WHEN code = :code THEN nullif(:rate, 0) ELSE CASE WHEN :a THEN 1 ELSE :b END"
         " END",
         ":b currency.ex_rate; :rate currency.ex_rate"},
        {"UPDATE quotation_detail SET amount = amount * :factor, price = round(:p, 2) + 0 WHERE id = :id", ""},
        {"INSERT INTO quotation_detail (quotation_id, amount) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1"
         " FROM n WHERE i < 3) SELECT :quotation, :amount FROM n",
         ":amount quotation_detail.amount"},
        {"SELECT mdl FROM sample_regis_group WHERE mdl = :lod", ""},
        {"DELETE FROM quotation_detail WHERE amount = :amount", ""},
    };
    for (const auto& c : cases) {
        const std::optional<db::NumericPlaceholders> placeholders = db::numericPlaceholders(QString::fromLatin1(c.sql));
        ASSERT_TRUE(placeholders) << c.sql;
        QStringList found;
        for (auto at = placeholders->cbegin(); at != placeholders->cend(); ++at)
            found << QStringLiteral("%1 %2.%3").arg(at.key(), (*at)->table, (*at)->column);
        found.sort();
        EXPECT_EQ(found.join("; ").toStdString(), c.found) << c.sql;
    }
}

TEST_F(BoundValueCheckTest, AWritingStatementThatTheCheckCannotReadIsRefused)
{
    for (const char* sql : {
             "INSERT INTO public.currency (code, ex_rate) VALUES ('X', :value)",
             "INSERT INTO currency VALUES (9, 'X', :value)",
             "INSERT INTO currency (code, ex_rate) SELECT * FROM (SELECT 'X', :value) s",
             "INSERT OR REPLACE INTO currency (code, ex_rate) VALUES ('X', :value)",
             "UPDATE public.currency SET ex_rate = :value",
             "UPDATE ONLY currency SET ex_rate = :value",
             "UPDATE currency SET (code, ex_rate) = ('X', :value)",
             "WITH changed AS (UPDATE currency SET ex_rate = :value RETURNING id) SELECT count(*) FROM changed",
         }) {
        EXPECT_FALSE(db::numericPlaceholders(QString::fromLatin1(sql))) << sql;
        EXPECT_EQ(reason(QString::fromLatin1(sql), 1.23456),
                  "The statement writes rows in a form whose values cannot be checked: name the table without its "
                  "schema, list the columns of an INSERT and set each column of an UPDATE by itself.")
            << sql;
    }
}

TEST_F(BoundValueCheckTest, ANumberThatIsOnlyAPartOfAColumnsValueIsBoundAsGiven)
{
    // ex_rate keeps four decimals: a factor of five is the statement's to use, not the column's value.
    Query(db(), "UPDATE currency SET ex_rate = 10 WHERE id = 2").exec();
    EXPECT_EQ(refusal("UPDATE currency SET ex_rate = ex_rate * :value WHERE id = 2", 1.00005), "");
    EXPECT_EQ(Query(db(), "SELECT ex_rate FROM currency WHERE id = 2").scalar()->toDouble(), 10.0005);
}
