/*
 * Tests the quotation store against a database: numbering, saving new and existing quotations,
 * loading, approver lists, deleting, and the reference search and catalogue reads that go with it.
 * The fixture supplies the catalogue, staff and customers, most quotations are saved through the
 * store itself, and the results are read back by direct SQL or by a load. Several tests make the
 * database refuse a write halfway and then check that nothing of the operation remains. One test
 * runs two connections side by side to check the numbering.
 */
#include "commerce/QuotationStore.h"
#include "QuotationFixture.h"
#include "commerce/QuotationCatalogue.h"
#include "commerce/QuotationReferences.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "support/ConcurrentDatabase.h"
#include "support/RefusedWrites.h"
#include "support/TestDatabase.h"

#include <barrier>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace pelmora;
using namespace pelmora::commerce;

namespace {

using test::refuseWrites;

class QuotationStoreTest : public test::DbTest {
protected:
    QuotationSaveOutcome saveNew(const QString& date, const QList<workflow::TestLineRecord>& lines = {})
    {
        // An empty list means the default Moisture line, so this helper cannot save a quotation
        // without lines. Staff 1 is the one who saves.
        return store.save(fixture.draft(lines.isEmpty() ? QList<workflow::TestLineRecord>{moisture()} : lines, date), 1,
                          pelmora::common::Role::CustomerService);
    }
    workflow::TestLineRecord moisture() { return fixture.itemLine(moistureId, QStringLiteral("Moisture"), 100); }
    QString text(const QString& sql, qint64 id)
    {
        // The SQL has to contain :id and is read for a single value. If there is none, the text
        // NULL is returned, so callers can compare plain strings.
        db::Query q(db(), sql);
        q.bind(QStringLiteral(":id"), id);
        const auto value = q.scalar();
        return value ? value->toString() : QStringLiteral("NULL");
    }
    // The stored lines of a quotation: group, item, amount and price type of each row.
    QStringList storedLines(qint64 id)
    {
        // Single items have no group and show as 0. Sorting by id gives the rows in the order in
        // which they were inserted, so a test can compare them with the order of the draft.
        db::Query q(
            db(),
            QStringLiteral(
                "SELECT coalesce(group_item_maintance_id, 0), item_maintance_id, amount, pircegrouptype, method_detail"
                " FROM quotation_detail WHERE quotation_id = :id ORDER BY id"));
        q.bind(QStringLiteral(":id"), id).exec();
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1/%2/%3/%4/%5")
                        .arg(q.int64(0))
                        .arg(q.int64(1))
                        .arg(q.real(2))
                        .arg(q.text(3).trimmed(), q.text(4));
        return rows;
    }

    // The order of these members matters: the initializer of moistureId already calls the fixture,
    // so the fixture must be built before it.
    test::QuotationFixture fixture{db()};
    QuotationStore store{db()};
    qint64 moistureId = fixture.addItem(QStringLiteral("Moisture"), 100);
};

} // namespace

TEST_F(QuotationStoreTest, NewQuotationsAreNumberedInTheFiscalYearOfTheirDate)
{
    struct Case {
        const char* date;
        const char* number;
    };
    // The year turns on 1 April: 31-03-2016 still counts in 62, and the next day opens 63 at
    // 00001. Each year has its own count, so the last case goes on with 63/00002 although a 61
    // number was given in between.
    const Case cases[] = {
        {"01-04-2015", "62/00001"}, {"15-08-2015", "62/00002"}, {"31-03-2016", "62/00003"},
        {"01-04-2016", "63/00001"}, {"31-03-2015", "61/00001"}, {"02-04-2016", "63/00002"},
    };
    for (const Case& c : cases) {
        const QuotationSaveOutcome saved = saveNew(QString::fromLatin1(c.date));
        ASSERT_EQ(saved.result, QuotationSaveOutcome::Result::Saved) << c.date;
        EXPECT_EQ(saved.qtNo, c.number) << c.date;
        EXPECT_EQ(text("SELECT qt_no FROM quotation WHERE id = :id", saved.id), c.number);
    }
}

TEST_F(QuotationStoreTest, ADateMovedIntoAnotherYearKeepsItsNumberAndItsCreator)
{
    const QuotationSaveOutcome first = saveNew(QStringLiteral("01-04-2015"));
    // Read before the second save, so that it can be compared with the value left afterwards.
    const QString created = text("SELECT system_date FROM quotation WHERE id = :id", first.id);
    // As a new quotation this date would be numbered in 63. With the Id set below it is a change
    // of the stored one, which keeps 62/00001.
    QuotationDraft draft = fixture.draft({moisture()}, QStringLiteral("05-05-2016"));
    draft.Id = first.id;
    const QuotationSaveOutcome again = store.save(draft, 7, pelmora::common::Role::CustomerService);
    ASSERT_EQ(again.result, QuotationSaveOutcome::Result::Saved);
    EXPECT_EQ(again.qtNo, "62/00001");
    EXPECT_EQ(text("SELECT qt_no FROM quotation WHERE id = :id", first.id), "62/00001");
    // The creator stays staff 1, while the second save by staff 7 shows in update_staff and
    // qt_staff_id.
    EXPECT_EQ(text("SELECT system_staff FROM quotation WHERE id = :id", first.id), "1");
    EXPECT_EQ(text("SELECT system_date FROM quotation WHERE id = :id", first.id), created);
    EXPECT_EQ(text("SELECT update_staff FROM quotation WHERE id = :id", first.id), "7");
    EXPECT_EQ(text("SELECT qt_staff_id FROM quotation WHERE id = :id", first.id), "7");
}

TEST_F(QuotationStoreTest, EmptyRatesAreStoredAsNullAndEmptySamplesAsOne)
{
    QuotationDraft draft = fixture.draft({moisture()});
    draft.DiscountText.clear();
    draft.VatText.clear();
    draft.SamplesText.clear();
    // The apostrophes here and in the remarks would break an SQL text that had the values pasted
    // in.
    draft.Address = QStringLiteral("99 O'Brien's Lane");
    draft.Remarks = QStringLiteral("Customer's own bags");
    const QuotationSaveOutcome saved = store.save(draft, 1, pelmora::common::Role::CustomerService);
    ASSERT_EQ(saved.result, QuotationSaveOutcome::Result::Saved);
    // The -1 stands for NULL, so a stored 0 would not pass as an empty rate.
    EXPECT_EQ(text("SELECT coalesce(discount, -1) FROM quotation WHERE id = :id", saved.id).toDouble(), -1);
    EXPECT_EQ(text("SELECT coalesce(vat, -1) FROM quotation WHERE id = :id", saved.id).toDouble(), -1);
    EXPECT_EQ(text("SELECT sample_pax FROM quotation WHERE id = :id", saved.id), "1");
    EXPECT_EQ(text("SELECT status FROM quotation WHERE id = :id", saved.id).trimmed(), "N");
    EXPECT_EQ(text("SELECT address FROM quotation WHERE id = :id", saved.id), "99 O'Brien's Lane");
    EXPECT_EQ(text("SELECT remarks FROM quotation WHERE id = :id", saved.id), "Customer's own bags");
}

TEST_F(QuotationStoreTest, AGroupIsOneRowPerMemberWithTheGroupsAmount)
{
    const qint64 lead = fixture.addItem(QStringLiteral("Lead"), 1500);
    const qint64 cadmium = fixture.addItem(QStringLiteral("Cadmium"), 1500);
    const qint64 arsenic = fixture.addItem(QStringLiteral("Arsenic"), 1500);
    const qint64 metals = fixture.addGroup(QStringLiteral("Heavy metals"), 4500, {lead, cadmium, arsenic});
    workflow::TestLineRecord single = moisture();
    // Deliberately unlike the 'Y' that the stored row is expected to hold.
    single.PirceGroupType = QStringLiteral("N");
    const QList<workflow::TestLineRecord> lines = {
        fixture.groupLine(metals, "Heavy metals", 4500, "N",
                          {{lead, "Lead"}, {cadmium, "Cadmium"}, {arsenic, "Arsenic"}}),
        single};
    const QuotationSaveOutcome saved = saveNew(QStringLiteral("01-04-2015"), lines);
    const QString g = QString::number(metals);
    // The group's 4500 is repeated on each of its three rows. Adding up the rows of a quotation
    // would therefore count the group three times, as 13500.
    EXPECT_EQ(storedLines(saved.id), (QStringList{g + "/" + QString::number(lead) + "/4500/N/ICP-MS",
                                                  g + "/" + QString::number(cadmium) + "/4500/N/ICP-MS",
                                                  g + "/" + QString::number(arsenic) + "/4500/N/ICP-MS",
                                                  "0/" + QString::number(moistureId) + "/100/Y/AOAC 999.10"}))
        << "a single item is stored as 'Y' whatever it holds";
}

TEST_F(QuotationStoreTest, ARefusedDraftOrRoleWritesNothing)
{
    QuotationDraft draft = fixture.draft({moisture()});
    // Two things are wrong with this draft, and only the first one, the date, is reported.
    draft.DateText = QStringLiteral("__-__-____");
    draft.CustomerId.reset();
    const QuotationSaveOutcome refused = store.save(draft, 1, pelmora::common::Role::CustomerService);
    EXPECT_EQ(refused.result, QuotationSaveOutcome::Result::Refused);
    EXPECT_EQ(refused.refusal->word, "Date");
    // These drafts pass every check, so only the role can stop them.
    for (const QString role : {"TL", "AstLM", "AsstGM"})
        EXPECT_EQ(store.save(fixture.draft({moisture()}), 1, pelmora::common::Role::fromStored(role)).result,
                  QuotationSaveOutcome::Result::NotAllowed)
            << role.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM quotation"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM quotation_detail"), 0);
}

TEST_F(QuotationStoreTest, AFailingLineKeepsTheStoredQuotationAsItWas)
{
    const QuotationSaveOutcome first = saveNew(QStringLiteral("01-04-2015"));
    const QStringList before = storedLines(first.id);
    // The refusal hits the new lines, not the quotation row. The changed address and the replaced
    // lines both have to be undone when the save fails.
    refuseWrites(db(), QStringLiteral("INSERT"), QStringLiteral("quotation_detail"));
    QuotationDraft draft = fixture.draft({fixture.itemLine(moistureId, "Moisture", 250)});
    draft.Id = first.id;
    draft.Address = QStringLiteral("New address");
    EXPECT_THROW(store.save(draft, 2, pelmora::common::Role::CustomerService), db::DbError);
    EXPECT_EQ(storedLines(first.id), before);
    EXPECT_EQ(text("SELECT address FROM quotation WHERE id = :id", first.id), "12 Rice Road");
    // The same failure on a new quotation: its own row must go again as well, which leaves only
    // the first.
    EXPECT_THROW(saveNew(QStringLiteral("02-04-2015")), db::DbError);
    EXPECT_EQ(count("SELECT count(*) FROM quotation"), 1) << "a new quotation whose lines fail is not kept either";
}

TEST_F(QuotationStoreTest, AQuotationDeletedMeanwhileIsNotWrittenAgain)
{
    const QuotationSaveOutcome first = saveNew(QStringLiteral("01-04-2015"));
    // Deletes just the quotation row, behind the store's back. The count of 0 at the end needs the
    // old line to go along with it, and the late save to add none.
    db::execute(db(), QStringLiteral("DELETE FROM quotation WHERE id = :id"), {{":id", first.id}});
    QuotationDraft draft = fixture.draft({moisture()});
    draft.Id = first.id;
    EXPECT_EQ(store.save(draft, 1, pelmora::common::Role::CustomerService).result, QuotationSaveOutcome::Result::Gone);
    EXPECT_EQ(count("SELECT count(*) FROM quotation_detail"), 0);
}

TEST_F(QuotationStoreTest, ALoadShowsItemsByNameThenGroupsByIdWithTodaysCatalogue)
{
    const qint64 zinc = fixture.addItem(QStringLiteral("zinc"), 200);
    const qint64 ash = fixture.addItem(QStringLiteral("Ash"), 80);
    const qint64 lead = fixture.addItem(QStringLiteral("Lead"), 1500);
    const qint64 cadmium = fixture.addItem(QStringLiteral("Cadmium"), 1200.5);
    const qint64 dyes = fixture.addGroup(QStringLiteral("Dyes"), 900, {ash});
    const qint64 metals = fixture.addGroup(QStringLiteral("Heavy metals"), 4500, {lead, cadmium});
    // Stored in any order: a later group first, its members backwards, the items unsorted.
    const QuotationSaveOutcome saved = saveNew(
        QStringLiteral("01-04-2015"),
        {fixture.groupLine(metals, "old name", 2700, "N", {{lead, "Lead"}, {cadmium, "Cadmium"}}),
         fixture.itemLine(zinc, "zinc", 210), fixture.groupLine(dyes, "Dyes", 900, "Y", {{ash, "Ash"}}), moisture()});
    // The catalogue changes after the save. The load must show the new name and list price 5000,
    // but still the stored charge of 2700.
    db::execute(
        db(),
        QStringLiteral("UPDATE group_item_maintance SET name = 'Heavy metals (ICP)', price = 5000 WHERE id = :id"),
        {{":id", metals}});
    fixture.setItemPrice(cadmium, 1300.5);

    // The first number of the year is known in advance, since this test saves only one quotation.
    const std::optional<StoredQuotation> loaded = store.load(QStringLiteral("62/00001"));
    ASSERT_TRUE(loaded);
    QStringList shown;
    for (const workflow::TestLineRecord& line : loaded->Lines) {
        // Single items are saved with the flag "i" and come back with "I". They have no price
        // type, which leaves two spaces before the 0 in the expected text. Zinc keeps its stored
        // 210 although the catalogue says 200.
        shown << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(line.Flag, line.Name)
                     .arg(line.Amount)
                     .arg(line.PirceGroupType)
                     .arg(line.PriceGroup);
        for (const workflow::TestDetailRecord& member : line.Details)
            shown << QStringLiteral("  %1 %2 %3").arg(member.ItemName).arg(member.Amount).arg(member.MethodDetail);
    }
    // Cadmium comes before Lead although it was saved after it and has the higher id, so the
    // members are sorted by name.
    EXPECT_EQ(shown, (QStringList{"I Moisture 100  0", "I zinc 210  0", "g Dyes 900 Y 900", "  Ash 80 ICP-MS",
                                  "g Heavy metals (ICP) 2700 N 5000", "  Cadmium 1300 ICP-MS", "  Lead 1500 ICP-MS"}))
        << "members at today's price (1300.5 to the even 1300), the group at its stored amount";
    // Confirms that the expected order of the two groups is also the order of their ids.
    EXPECT_LT(dyes, metals);
    EXPECT_EQ(loaded->Id, saved.id);
}

TEST_F(QuotationStoreTest, ALoadFillsTheHeaderFromTheStoredRow)
{
    // The customer has two names and the draft is addressed to the second. The load must give back
    // the addressee as saved, and both catalogue names separately.
    const qint64 customer = fixture.addCustomer(QStringLiteral("C002"), QStringLiteral("Siam Grain"),
                                                QStringLiteral("A"), QStringLiteral("Siam Grain Export"));
    QuotationDraft draft = fixture.draft({moisture()}, QStringLiteral("15-06-2015"));
    draft.CustomerId = customer;
    draft.Name = QStringLiteral("Siam Grain Export");
    draft.Tel = QStringLiteral("02-555");
    draft.Validity = QStringLiteral("30 days");
    draft.Remarks = QStringLiteral("Rush");
    draft.DiscountText = QStringLiteral("12.5");
    draft.VatText.clear();
    draft.SamplesText = QStringLiteral("3");
    draft.PrintMdl = true;
    // The approver also does the saving, so the staff name and the approver name are both expected
    // to be "Section Manager".
    const QuotationSaveOutcome saved = store.save(draft, fixture.approverId(), pelmora::common::Role::CustomerService);
    const StoredQuotation loaded = *store.load(saved.qtNo);
    EXPECT_EQ(loaded.QtNo, "62/00001");
    EXPECT_EQ(loaded.QuotationDate, QDate(2015, 6, 15));
    EXPECT_EQ(loaded.CustomerId, customer);
    EXPECT_EQ(loaded.CustomerCode, "C002");
    EXPECT_EQ(loaded.Name, "Siam Grain Export");
    EXPECT_EQ(loaded.Customer.Name, "Siam Grain");
    EXPECT_EQ(loaded.Customer.Name2, "Siam Grain Export");
    EXPECT_EQ(loaded.Customer.ContactName, "Khun Somchai");
    EXPECT_EQ(loaded.Tel, "02-555");
    EXPECT_EQ(loaded.Validity, "30 days");
    EXPECT_EQ(loaded.Remarks, "Rush");
    EXPECT_EQ(loaded.StaffName, "Section Manager");
    EXPECT_EQ(loaded.SectionName, "Chemistry");
    EXPECT_EQ(loaded.LabStaff, fixture.approverId());
    EXPECT_EQ(loaded.ApproverName, "Section Manager");
    EXPECT_EQ(loaded.Discount, 12.5);
    // An emptied VAT box comes back as no value, not as 0.
    EXPECT_EQ(loaded.Vat, std::nullopt);
    EXPECT_EQ(loaded.SamplePax, 3);
    EXPECT_TRUE(loaded.PrintMdl);
    EXPECT_EQ(loaded.SystemStaff, fixture.approverId());

    struct Case {
        QVariant stored;
        bool ticked;
    };
    // Only the stored "N" clears the tick here; a row with NULL counts as ticked. The update needs
    // no condition because there is just one quotation.
    for (const Case& c : {Case{QVariant(), true}, Case{QStringLiteral("Y"), true}, Case{QStringLiteral("N"), false}}) {
        db::execute(db(), QStringLiteral("UPDATE quotation SET print_mdl = :mdl"), {{":mdl", c.stored}});
        EXPECT_EQ(store.load(saved.qtNo)->PrintMdl, c.ticked) << c.stored.toString().toStdString();
    }
    // A number that was never given out loads as nothing instead of throwing.
    EXPECT_EQ(store.load(QStringLiteral("62/00002")), std::nullopt);
}

TEST_F(QuotationStoreTest, ApproversAreTheManagersOfTheSectionOrEveryManagerAfterALoad)
{
    const qint64 older = fixture.approverId();
    const qint64 newer = fixture.addManager(QStringLiteral("LM01"), QStringLiteral("Lab Manager"), fixture.sectionId());
    fixture.addManager(QStringLiteral("SM09"), QStringLiteral("Retired Manager"), fixture.sectionId(),
                       QStringLiteral("N"));
    const qint64 other = fixture.addManager(QStringLiteral("SM02"), QStringLiteral("Other Manager"),
                                            fixture.addSection("MICRO", "Micro"));
    // Lists the active managers of the section, oldest first, and leaves out the retired one. The
    // default approver below is the newest of them.
    EXPECT_EQ(store.sectionApprovers(fixture.sectionId()),
              (QList<ApproverChoice>{{older, "Section Manager"}, {newer, "Lab Manager"}}));
    EXPECT_EQ(store.defaultApprover(fixture.sectionId()), (ApproverChoice{newer, "Lab Manager"}));
    EXPECT_EQ(store.defaultApprover(-1), std::nullopt);
    // Five entries: the four managers stored so far, including the retired one, and staff 1, who
    // is passed in as the stored approver.
    const QList<ApproverChoice> all = store.approversWith(1);
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all.first().Id, other) << "newest first";
    EXPECT_EQ(all.last(), (ApproverChoice{1, "ADMINISTRATOR"})) << "the stored approver, though no manager";
    // A section without an active manager of its own (customer service) is offered every active
    // manager; a new quotation there starts without an approver, for the user to pick.
    const qint64 service = fixture.addSection("CS", "Customer Service");
    fixture.addManager(QStringLiteral("SM08"), QStringLiteral("Former CS Manager"), service, QStringLiteral("N"));
    EXPECT_EQ(store.sectionApprovers(service),
              (QList<ApproverChoice>{{older, "Section Manager"}, {newer, "Lab Manager"}, {other, "Other Manager"}}));
    EXPECT_EQ(store.defaultApprover(service), std::nullopt);
}

TEST_F(QuotationStoreTest, TwoUsersSavingAtOnceGetTwoNumbersEachWithItsOwnLines)
{
    test::ConcurrentDatabase shared(database());
    // On SQLite the users share a database file of their own; on PostgreSQL the test's schema.
    std::optional<test::QuotationFixture> fileFixture;
    // A separate database has none of the rows the test class inserted, so it gets a fixture of
    // its own. When the database is the same one, the existing fixture is used and nothing is
    // inserted twice.
    if (&shared.db() != &db())
        fileFixture.emplace(shared.db());
    test::QuotationFixture& sharedFixture = fileFixture ? *fileFixture : fixture;
    const qint64 items[] = {sharedFixture.addItem(QStringLiteral("Moisture A"), 10),
                            sharedFixture.addItem(QStringLiteral("Moisture B"), 20)};
    const QuotationDraft drafts[] = {sharedFixture.draft({sharedFixture.itemLine(items[0], "Moisture A", 10)}),
                                     sharedFixture.draft({sharedFixture.itemLine(items[1], "Moisture B", 20)})};
    constexpr int kRounds = 10;
    // Both threads wait here with their connections already open, so that their saves overlap as
    // much as possible.
    std::barrier start(2);
    QStringList failures;
    std::mutex failuresLock;
    auto user = [&](int index) {
        // Every thread has its own connection and its own store; they share only the database and
        // the drafts, which they just read.
        const auto connection = shared.connect();
        QuotationStore userStore(*connection);
        start.arrive_and_wait();
        for (int i = 0; i < kRounds; ++i) {
            // An exception that leaves a thread's function ends the whole program, so failures are
            // collected as text under the lock and checked after the threads have ended.
            try {
                const auto saved = userStore.save(drafts[index], 1, pelmora::common::Role::CustomerService);
                if (saved.result != QuotationSaveOutcome::Result::Saved)
                    throw std::runtime_error("not saved");
            } catch (const std::exception& e) {
                const std::lock_guard guard(failuresLock);
                failures << QString::fromUtf8(e.what());
            }
        }
    };
    std::thread first(user, 0);
    std::thread second(user, 1);
    // Both threads must be finished before the list is read, because the check below takes no
    // lock.
    first.join();
    second.join();
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    // Two users with ten saves each make 20 quotations. Twenty different numbers with 62/00020 as
    // the highest mean that none was given twice and none was skipped.
    db::Query numbers(shared.db(), QStringLiteral("SELECT count(DISTINCT qt_no), max(qt_no) FROM quotation"));
    numbers.exec();
    ASSERT_TRUE(numbers.next());
    EXPECT_EQ(numbers.int64(0), 2 * kRounds);
    EXPECT_EQ(numbers.text(1), "62/00020");
    // Counts the quotations that do not have exactly one line, or whose amount does not fit their
    // item: 10 for Moisture A and 20 for Moisture B.
    db::Query mixed(
        shared.db(),
        QStringLiteral(
            "SELECT count(*) FROM quotation q WHERE (SELECT count(*) FROM quotation_detail d"
            " WHERE d.quotation_id = q.id) <> 1 OR (SELECT min(d.amount) FROM quotation_detail d WHERE d.quotation_id = q.id)"
            " <> (SELECT CASE WHEN d.item_maintance_id = :a THEN 10 ELSE 20 END FROM quotation_detail d"
            " WHERE d.quotation_id = q.id)"));
    mixed.bind(":a", items[0]);
    EXPECT_EQ(mixed.scalar()->toLongLong(), 0) << "every quotation holds exactly its own line";
}

TEST_F(QuotationStoreTest, DeleteRemovesTheQuotationWithItsLinesOrNothing)
{
    const QuotationSaveOutcome first = saveNew(QStringLiteral("01-04-2015"));
    const QuotationSaveOutcome second = saveNew(QStringLiteral("02-04-2015"));
    for (const QString role : {"TL", "AstLM", "AsstGM"})
        EXPECT_EQ(store.remove(first.id, pelmora::common::Role::fromStored(role)), QuotationDeleteOutcome::NotAllowed)
            << role.toStdString();
    // Refuses the delete of the quotation row itself, the step that comes after its lines are
    // gone.
    refuseWrites(db(), QStringLiteral("DELETE"), QStringLiteral("quotation"));
    EXPECT_THROW(store.remove(first.id, pelmora::common::Role::CustomerService), db::DbError);
    EXPECT_EQ(count("SELECT count(*) FROM quotation"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM quotation_detail"), 2) << "the lines deleted first come back";
    test::dropRefusal(db(), QStringLiteral("quotation"));
    EXPECT_EQ(store.remove(first.id, pelmora::common::Role::CustomerService), QuotationDeleteOutcome::Deleted);
    EXPECT_EQ(count("SELECT count(*) FROM quotation"), 1);
    EXPECT_EQ(storedLines(first.id), QStringList{});
    // The other quotation must keep its line, so the delete of the lines is limited to one
    // quotation.
    EXPECT_EQ(storedLines(second.id).size(), 1);
    // A second delete of the same id is reported as Gone and does not throw.
    EXPECT_EQ(store.remove(first.id, pelmora::common::Role::CustomerService), QuotationDeleteOutcome::Gone);
}

TEST_F(QuotationStoreTest, TheReferenceSearchTakesItsPatternsAsTyped)
{
    const qint64 obrien = fixture.addCustomer(QStringLiteral("C002"), QStringLiteral("O'Brien Rice"));
    saveNew(QStringLiteral("01-04-2015"));
    QuotationDraft draft = fixture.draft({moisture()}, QStringLiteral("01-05-2015"));
    draft.CustomerId = obrien;
    store.save(draft, 1, pelmora::common::Role::CustomerService);
    saveNew(QStringLiteral("01-04-2016"));
    // Sorts what it finds, so these comparisons say only which quotations match. The order of the
    // list is checked separately below.
    const auto numbers = [](db::Query q) {
        QStringList found;
        while (q.next())
            found << q.text("qt_no");
        found.sort();
        return found;
    };
    EXPECT_EQ(numbers(listQuotations(db())), (QStringList{"62/00001", "62/00002", "63/00001"}));
    db::Query all = listQuotations(db());
    ASSERT_TRUE(all.next());
    EXPECT_EQ(all.text("qt_no"), "63/00001") << "highest number first";
    struct Case {
        const char* number;
        const char* customer;
        QStringList found;
    };
    // A pattern has to match the whole text, and only a typed % widens it: "62" finds nothing
    // while "62/%" finds both numbers of that year, and "O'Brien" misses "O'Brien Rice". Upper and
    // lower case make no difference for the customer, and an empty box sets no limit.
    const Case cases[] = {
        {"62/%", "", {"62/00001", "62/00002"}},
        {"62/00002", "", {"62/00002"}},
        {"62", "", {}},
        {"", "o'brien rice", {"62/00002"}},
        {"", "O'Brien", {}},
        {"", "%rice%", {"62/00001", "62/00002", "63/00001"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers(searchQuotations(db(), c.number, c.customer)), c.found) << c.number << " " << c.customer;
}

TEST_F(QuotationStoreTest, TheCatalogueIsReadForManyLinesAtOnce)
{
    // Lead is both inactive and without a price, so one item covers both cases below.
    const qint64 lead = fixture.addItem(QStringLiteral("Lead"), std::nullopt, QStringLiteral("N"));
    const qint64 cadmium = fixture.addItem(QStringLiteral("Cadmium"), 1200);
    const qint64 metals = fixture.addGroup(QStringLiteral("Heavy metals"), 4500, {lead, cadmium});
    QuotationCatalogue catalogue(db());
    // 9999 belongs to no item. It is simply absent from the result, so callers must expect fewer
    // entries than ids they asked for.
    const QHash<qint64, CatalogueEntry> items = catalogue.items({lead, cadmium, 9999});
    ASSERT_EQ(items.size(), 2);
    EXPECT_FALSE(items.value(lead).active);
    EXPECT_EQ(items.value(lead).price, 0) << "no price counts as 0";
    EXPECT_EQ(items.value(cadmium).method, "AOAC 999.10");
    // groupRows counts both members, while the active count leaves out Lead and gives 1. The
    // difference between the two shows that a group has inactive members.
    EXPECT_EQ(catalogue.groups({metals}).value(metals).groupRows, 2);
    EXPECT_EQ(catalogue.activeMemberCounts({metals}).value(metals), 1);
}
