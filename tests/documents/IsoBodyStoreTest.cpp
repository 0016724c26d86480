/*
 * Saves and deletes accreditation bodies through the general master table store, set up with the
 * table description from isoBodyTable. The tests cover the field checks, the order numbers 1 to 5
 * that active bodies share, the roles, the bodies still in use and the logo, which reaches the
 * store through a callback. The last test saves from two threads at once to see that the numbers
 * hold across connections.
 */
#include "db/DbError.h"
#include "db/Query.h"
#include "documents/IsoBodyTable.h"
#include "support/ConcurrentDatabase.h"
#include "support/TestDatabase.h"
#include "support/WorkflowJobs.h"
#include "workflow/MasterTableStore.h"

#include <QSet>
#include <mutex>
#include <thread>

using namespace pelmora;
using namespace pelmora::documents;
using workflow::MasterSaveOutcome;
using workflow::MasterValues;
using workflow::MasterWarning;
using Result = workflow::MasterSaveOutcome::Result;

namespace {

// Builds a complete set of field values. The remark has outer blanks and an apostrophe in every
// body, so each save also passes through trimming and quoting.
MasterValues body(const QString& name, const QString& shortName, const QString& mark,
                  const QString& status = QStringLiteral("Active"))
{
    return {{QStringLiteral("iso_name"), name},
            {QStringLiteral("short_name"), shortName},
            {QStringLiteral("specify_mark"), mark},
            {QStringLiteral("remarks"), QStringLiteral("  It's accredited  ")},
            {QStringLiteral("status"), status}};
}

class IsoBodyStoreTest : public test::DbTest {
protected:
    MasterSaveOutcome save(const MasterValues& values, std::optional<qint64> id = std::nullopt,
                           QString role = QStringLiteral("SSD"))
    {
        // A new store is built for each save. The callback reads the logo member when the store
        // asks for it, so a test sets or clears the logo before saving.
        workflow::MasterTableStore store(db(), isoBodyTable([this] { return logo; }),
                                         {pelmora::common::Role::fromStored(std::move(role)), 1});
        return store.save(values, id);
    }
    // For saves that must succeed. It returns a value, which rules out a fatal ASSERT, so a
    // refusal is reported with its word and the test goes on.
    qint64 saved(const MasterValues& values, std::optional<qint64> id = std::nullopt)
    {
        const MasterSaveOutcome outcome = save(values, id);
        EXPECT_EQ(outcome.result, Result::Saved)
            << (outcome.refusal ? outcome.refusal->word.toStdString() : std::string());
        return outcome.id;
    }
    // Expects an existing id, since the result is dereferenced without a check.
    int orderOf(qint64 id)
    {
        return db::Query(db(), QStringLiteral("SELECT order_no FROM iso_master WHERE id = %1").arg(id))
            .scalar()
            ->toInt();
    }

    // Empty stands for no file chosen, which is not the same as an empty file.
    std::optional<QByteArray> logo;
};

TEST_F(IsoBodyStoreTest, SaveChecksInTheScreensOrder)
{
    // Supplies the name, short name and mark that the last three cases collide with.
    saved(body("Bureau", "BLAC", "*"));
    struct Case {
        MasterValues values;
        QString field;
        MasterWarning warning;
        QString word;
    };
    // Each case breaks one rule, with the other fields valid. Lower-case "active" is not a known
    // status, while "bureau" collides with "Bureau", so names are compared without regard to case.
    const Case cases[] = {
        {body("", "ABCD", "#"), "iso_name", MasterWarning::PleaseEnter, "Accreditation Body Name"},
        {body("Other", "", "#"), "short_name", MasterWarning::PleaseEnter, "Short Name"},
        {body("Other", "ABC", "#"), "short_name", MasterWarning::Exclamation, "Please enter Short Name in 4 charecter"},
        {body("Other", "ABCDE", "#"), "short_name", MasterWarning::Exclamation,
         "Please enter Short Name in 4 charecter"},
        {body("Other", "ABCD", ""), "specify_mark", MasterWarning::PleaseEnter, "Specify Mark"},
        {body("Other", "ABCD", "#", "active"), "status", MasterWarning::PleaseEnter, "Status"},
        {body("bureau", "ABCD", "#"), "iso_name", MasterWarning::AlreadyExisted, "Accreditation Body Name"},
        {body("Other", "BLAC", "#"), "short_name", MasterWarning::AlreadyExisted, "short name"},
        {body("Other", "ABCD", "*"), "specify_mark", MasterWarning::AlreadyExisted, "Specify mark"},
    };
    for (const Case& c : cases) {
        const MasterSaveOutcome outcome = save(c.values);
        // Fatal, because the lines below read the refusal, which a saved outcome need not have.
        ASSERT_EQ(outcome.result, Result::Refused) << c.word.toStdString();
        EXPECT_EQ(outcome.refusal->field, c.field) << c.word.toStdString();
        EXPECT_EQ(outcome.refusal->warning, c.warning) << c.word.toStdString();
        EXPECT_EQ(outcome.refusal->word, c.word);
    }
    // Four characters with a blank pass; the remark is stored trimmed, apostrophe and all.
    const qint64 id = saved(body("Other", "ABC ", "#"));
    EXPECT_EQ(
        db::Query(db(), QStringLiteral("SELECT remarks FROM iso_master WHERE id = %1").arg(id)).scalar()->toString(),
        "It's accredited");
    // Bureau and Other: none of the refused saves left a row.
    EXPECT_EQ(count("SELECT count(*) FROM iso_master"), 2);
}

TEST_F(IsoBodyStoreTest, AnActiveBodyTakesTheLowestFreeOrderNumber)
{
    const qint64 first = saved(body("One", "AAAA", "1"));
    const qint64 second = saved(body("Two", "BBBB", "2"));
    const qint64 third = saved(body("Three", "CCCC", "3"));
    const qint64 fourth = saved(body("Four", "DDDD", "4"));
    EXPECT_EQ(QList<int>({orderOf(first), orderOf(second), orderOf(third), orderOf(fourth)}), QList<int>({1, 2, 3, 4}));
    // Going inactive sets the number to 0 and gives 3 back to the others.
    saved(body("Three", "CCCC", "3", "Inactive"), third);
    EXPECT_EQ(orderOf(third), 0);
    // 1, 2 and 4 taken: a new body gets 3, and so does re-saving 4 while 3 is free.
    const qint64 fifth = saved(body("Five", "EEEE", "5"));
    EXPECT_EQ(orderOf(fifth), 3);
    // Frees 3 once more, so that the next save can move Four from 4 down to 3.
    saved(body("Five", "EEEE", "5", "Inactive"), fifth);
    saved(body("Four", "DDDD", "4"), fourth);
    EXPECT_EQ(orderOf(fourth), 3);
    // Own name, short name and mark pass.
    saved(body("Four", "DDDD", "4"), fourth);
    // One, Two and Four are active at this point; Six and Seven bring the count to five and use up
    // the numbers.
    saved(body("Six", "FFFF", "6"));
    saved(body("Seven", "GGGG", "7"));
    // The eighth name but the sixth active body, so no number from 1 to 5 is left.
    const MasterSaveOutcome sixth = save(body("Eight", "HHHH", "8"));
    ASSERT_EQ(sixth.result, Result::Refused);
    EXPECT_EQ(sixth.refusal->word, " Limit Over Flow   ");
    EXPECT_EQ(sixth.refusal->title, "Warning");
    // The same values pass as inactive, because an inactive body has the number 0 and takes none
    // of the five.
    EXPECT_EQ(orderOf(saved(body("Eight", "HHHH", "8", "Inactive"))), 0);
}

TEST_F(IsoBodyStoreTest, TheLabManagerSavesAndDeletesNoBody)
{
    // Saved under the default role SSD, so that there is a row for the lab manager to try to
    // delete.
    const qint64 id = saved(body("One", "AAAA", "1"));
    EXPECT_EQ(save(body("Two", "BBBB", "2"), std::nullopt, "LM").result, Result::NotAllowed);
    workflow::MasterTableStore store(db(), isoBodyTable({}),
                                     {pelmora::common::Role::fromStored(QStringLiteral("LM")), 1});
    EXPECT_EQ(store.remove(id), workflow::MasterDeleteOutcome::NotAllowed);
    // Still one body: neither the refused save nor the refused delete changed the table.
    EXPECT_EQ(count("SELECT count(*) FROM iso_master"), 1);
}

TEST_F(IsoBodyStoreTest, ABodyThatAnItemOrALineCarriesIsNotDeleted)
{
    test::WorkflowJobs jobs(db());
    // Each of the two used bodies is tied through a different table, iso_item or iso_sample, so
    // both lookups are needed to refuse them. The third has no reference and shows that the delete
    // itself works.
    const qint64 byItem = saved(body("One", "AAAA", "1"));
    const qint64 byLine = saved(body("Two", "BBBB", "2"));
    const qint64 free = saved(body("Three", "CCCC", "3", "Inactive"));
    // Borrows an item that the test database already has; there must be at least one.
    const qint64 item = db::Query(db(), "SELECT id FROM item_maintance ORDER BY id LIMIT 1").scalar()->toLongLong();
    db::execute(db(), "INSERT INTO iso_item (iso_master_id, item_maintance_id) VALUES (:body, :item)",
                {{":body", byItem}, {":item", item}});
    const qint64 line = jobs.addItemLine(jobs.addJob("58/00001"), "58-00001", "P");
    db::execute(db(), "INSERT INTO iso_sample (iso_master_id, sample_regis_group_id) VALUES (:body, :line)",
                {{":body", byLine}, {":line", line}});
    workflow::MasterTableStore store(db(), isoBodyTable({}),
                                     {pelmora::common::Role::fromStored(QStringLiteral("SSD")), 1});
    EXPECT_EQ(store.remove(byItem), workflow::MasterDeleteOutcome::InUse);
    EXPECT_EQ(store.remove(byLine), workflow::MasterDeleteOutcome::InUse);
    EXPECT_EQ(store.remove(free), workflow::MasterDeleteOutcome::Deleted);
}

TEST_F(IsoBodyStoreTest, TheLogoIsStoredWithTheBodyOrNotAtAll)
{
    // The length is given because the data has zero bytes, at which a plain C string would end: 6
    // letters, 7 raw bytes and the comma make 14. The later 0xfe and 0x80 are not valid text, so a
    // logo handled as a string would not come back equal.
    QByteArray bytes("GIF89a\x01\x00\x01\x00\x00\xff\x00,", 14);
    bytes.append('\0').append("\xfe\x80 tail", 7);
    logo = bytes;
    const qint64 id = saved(body("One", "AAAA", "1"));
    EXPECT_EQ(storedLogo(db(), id), bytes);
    // Saved again without a chosen file, the logo stays.
    logo.reset();
    saved(body("One", "AAAA", "1"), id);
    EXPECT_EQ(storedLogo(db(), id), bytes);

    // A failure after the body's insert leaves no body.
    workflow::MasterTableStore failing(
        db(), isoBodyTable([]() -> std::optional<QByteArray> { throw std::runtime_error("unreadable"); }),
        {pelmora::common::Role::SystemSupport, 1});
    // The callback's own exception reaches the caller with its type kept, rather than being turned
    // into an outcome.
    EXPECT_THROW(failing.save(body("Two", "BBBB", "2"), std::nullopt), std::runtime_error);
    EXPECT_EQ(count("SELECT count(*) FROM iso_master"), 1);
}

TEST_F(IsoBodyStoreTest, BodiesSavedAtOnceNeverShareANumberNorPassFive)
{
    test::ConcurrentDatabase shared(database());
    std::mutex lock;
    QStringList failures;
    // Each thread uses its own connection and tries four bodies. That makes eight tries for five
    // numbers, so some must be refused for the limit.
    const auto user = [&](int who) {
        auto connection = shared.connect();
        for (int i = 0; i < 4; ++i) {
            // Thread 0 starts with the tag "A0", giving "Body A0", the short name "A0xy" of
            // exactly four characters and the mark "A0". No two tries share a value, so a
            // duplicate is never the reason for a refusal.
            const QString tag = QStringLiteral("%1%2").arg(QChar('A' + who)).arg(i);
            workflow::MasterTableStore store(*connection, isoBodyTable({}),
                                             {pelmora::common::Role::fromStored(QStringLiteral("SSD")), 1});
            // An exception leaving a thread's function would end the whole program, so a database
            // error is recorded as a failure instead.
            try {
                const MasterSaveOutcome outcome = store.save(body("Body " + tag, tag + "xy", tag), std::nullopt);
                // Running out of numbers is expected here; another refusal is a failure.
                if (outcome.result == Result::Refused && outcome.refusal->word != " Limit Over Flow   ") {
                    // Both threads append to the same list, so each append holds the lock.
                    std::lock_guard guard(lock);
                    failures << outcome.refusal->word;
                }
            } catch (const db::DbError& error) {
                std::lock_guard guard(lock);
                failures << error.driverText();
            }
        }
    };
    std::thread first(user, 0);
    std::thread second(user, 1);
    // After both joins no thread writes to the list any more, and it can be read without the lock.
    first.join();
    second.join();
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    db::Query q(shared.db(), "SELECT order_no FROM iso_master WHERE status = 'Active'");
    q.exec();
    // A set drops repeats, so it is compared together with the row count: five active rows and
    // five different numbers mean that none is shared.
    QSet<int> numbers;
    int active = 0;
    while (q.next()) {
        ++active;
        numbers.insert(q.value(0).toInt());
    }
    EXPECT_EQ(active, 5);
    EXPECT_EQ(numbers, QSet<int>({1, 2, 3, 4, 5}));
}

} // namespace
