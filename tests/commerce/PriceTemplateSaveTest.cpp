/*
 * Saves price template drafts through the store into a test database, then reads the tables back
 * with plain SQL instead of trusting the returned outcome alone. A draft and a user go into save;
 * a result, a refusal reason and a code come out. The tests cover the numbering of codes, the
 * order of refusals, the rewriting of rows on update, a write that fails halfway and two
 * connections saving at once. New codes depend on the templates already stored, so the order of
 * inserts and saves within a test matters.
 */
#include "PriceListFixture.h"
#include "commerce/PriceTemplateStore.h"
#include "db/DbError.h"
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

// The group id is left unset, and storedRows shows such a row with group 0, as in g0i5 for item 5.
PriceRow itemRow(qint64 itemId, const QString& note = {})
{
    PriceRow row;
    row.kind = PriceRowKind::Item;
    row.itemId = itemId;
    row.note = note;
    return row;
}

PriceRow groupRow(qint64 groupId, const QString& name)
{
    PriceRow row;
    row.kind = PriceRowKind::Group;
    row.groupId = groupId;
    row.groupName = name;
    row.name = name;
    return row;
}

// Built from the group row, so the name stays the group's and not the item's. The checks read back
// only ids and notes, so this does not affect them.
PriceRow memberRow(qint64 groupId, const QString& groupName, qint64 itemId)
{
    PriceRow row = groupRow(groupId, groupName);
    row.kind = PriceRowKind::Member;
    row.itemId = itemId;
    return row;
}

// The role stored as SSD may save default templates and may update a template created by someone
// else; the tests below show the role RC being refused a default one.
const PriceListUser kSupport{1, pelmora::common::Role::fromStored(QStringLiteral("SSD"))};

class PriceTemplateSaveTest : public test::DbTest {
protected:
    PriceTemplateSaveTest() : fixture(db()), store(db())
    {
        const qint64 metals = fixture.addCategory(QStringLiteral("Metals"));
        lead = fixture.addItem(QStringLiteral("PB-01"), QStringLiteral("Lead"), metals);
        arsenic = fixture.addItem(QStringLiteral("AS-01"), QStringLiteral("Arsenic"), metals);
        // Both groups hold the same two items, so an item id alone never tells which group a
        // stored member belongs to.
        metalsA = fixture.addGroup(QStringLiteral("G-A"), QStringLiteral("Metals A"), metals, QStringLiteral("Y"),
                                   {lead, arsenic});
        metalsB = fixture.addGroup(QStringLiteral("G-B"), QStringLiteral("Metals B"), metals, QStringLiteral("Y"),
                                   {lead, arsenic});
        creator = fixture.addStaff(QStringLiteral("RC07"), QStringLiteral("Creator Seven"));
    }
    // Fills in the rows only. A fresh draft counts as new and as default, so tests that need an
    // update set templateId and tests that need a temporary template clear isDefault.
    PriceTemplateDraft newDefault(const QList<PriceRow>& rows)
    {
        PriceTemplateDraft draft;
        draft.rows = rows;
        return draft;
    }
    PriceTemplateDraft copyOf(qint64 baseId)
    {
        PriceTemplateDraft draft = newDefault({itemRow(lead)});
        draft.isDefault = false;
        draft.baseTemplateId = baseId;
        return draft;
    }
    // Returns an empty string when no template has this id.
    QString codeOf(qint64 id)
    {
        db::Query q(db(), QStringLiteral("SELECT code FROM price_template WHERE id = :id"));
        return q.bind(QStringLiteral(":id"), id).scalar().value_or(QVariant()).toString();
    }
    QStringList storedRows(qint64 id)
    {
        // Flattens both tables into comparable strings. A member shows its own group id and that
        // of the group row it hangs on: m7i2under7 is in place, m7i2under8 would hang on the wrong
        // parent. The coalesce calls are needed because one NULL would turn the whole joined
        // string into NULL.
        db::Query q(
            db(),
            QStringLiteral(
                "SELECT 'g' || coalesce(group_item_id, 0) || 'i' || coalesce(item_id, 0) || ':' || note FROM price_group WHERE template_id = :id"
                " UNION ALL SELECT 'm' || d.group_item_id || 'i' || d.item_id || 'under' || g.group_item_id || ':' || d.note"
                " FROM price_detail d JOIN price_group g ON g.id = d.price_group_id WHERE d.template_id = :id"));
        q.bind(QStringLiteral(":id"), id).exec();
        QStringList rows;
        while (q.next())
            rows << q.text(0);
        // UNION ALL promises no order, so the rows are sorted here and the expectations go through
        // sorted() to match.
        rows.sort();
        return rows;
    }
    static QStringList sorted(QStringList rows)
    {
        rows.sort();
        return rows;
    }

    test::PriceListFixture fixture;
    PriceTemplateStore store;
    qint64 lead = 0, arsenic = 0, metalsA = 0, metalsB = 0, creator = 0;
};

} // namespace

TEST_F(PriceTemplateSaveTest, CodesOfDefaultAndTemporaryTemplates)
{
    // With no template stored yet, numbering starts at PL001.
    const TemplateSaveOutcome first = store.save(newDefault({itemRow(lead)}), kSupport);
    ASSERT_EQ(first.result, TemplateWrite::Done);
    EXPECT_EQ(first.code, QStringLiteral("PL001"));
    EXPECT_EQ(codeOf(first.templateId), QStringLiteral("PL001"));

    for (const char* code : {"PL002", "PL003", "PL004", "PL003-0001", "PL004-0007"})
        fixture.addTemplate(QString::fromLatin1(code), 1, QStringLiteral("N"));
    // The highest main number is 4, so the next default code is PL005. The codes with a suffix,
    // such as PL004-0007, neither raise the main number nor count as separate templates in it.
    EXPECT_EQ(store.save(newDefault({itemRow(lead)}), kSupport).code, QStringLiteral("PL005"));

    const qint64 pl002 = fixture.addTemplate(QStringLiteral("PL012"), 1);
    // Suffixes count separately for each base. PL012 has no copies yet, so its first is 0001 and
    // the second 0002.
    EXPECT_EQ(store.save(copyOf(pl002), {creator, pelmora::common::Role::fromStored(QStringLiteral("RC"))}).code,
              QStringLiteral("PL012-0001"));
    EXPECT_EQ(store.save(copyOf(pl002), {creator, pelmora::common::Role::fromStored(QStringLiteral("RC"))}).code,
              QStringLiteral("PL012-0002"));
    db::Query temporary(db(), QStringLiteral("SELECT id FROM price_template WHERE code = 'PL003-0001'"));
    const TemplateSaveOutcome copyOfCopy = store.save(
        copyOf(temporary.scalar()->toLongLong()), {creator, pelmora::common::Role::fromStored(QStringLiteral("RC"))});
    // The base here already carries a suffix. The new code must go back to PL003 and take the next
    // number there, giving PL003-0002 and not a second suffix behind the first.
    EXPECT_EQ(copyOfCopy.code, QStringLiteral("PL003-0002"))
        << "a copy of a temporary template counts in its base's series";
}

TEST_F(PriceTemplateSaveTest, RefusalsInTheirOrderAndTheNoteLimitInPlainCharacters)
{
    struct Case {
        const char* name;
        PriceTemplateDraft draft;
        TemplateRefusal expected;
    };
    // Breaks three rules at once: no base, a note of 300 characters and no rows. The missing base
    // must be reported first.
    PriceTemplateDraft temporaryFromNothing = newDefault({});
    temporaryFromNothing.isDefault = false;
    temporaryFromNothing.note = QString(300, QLatin1Char('x'));
    PriceTemplateDraft apostrophes = newDefault({itemRow(lead)});
    // 244 plus 6 makes 250 characters, which is accepted. Counting each apostrophe twice, as in
    // escaped SQL text, would give 256 and a refusal.
    apostrophes.note = QString(244, QLatin1Char('x')) + QString(6, QLatin1Char('\''));
    // The draft has no rows either, so this also pins that the note length is checked before the
    // rows.
    PriceTemplateDraft tooLong = newDefault({});
    tooLong.note = QString(256, QLatin1Char('x'));
    PriceTemplateDraft stored = newDefault({});
    stored.templateId = 1;
    const QList<Case> cases{
        {"a temporary template without a base", temporaryFromNothing, TemplateRefusal::TemporaryWithoutBase},
        {"250 characters with six apostrophes", apostrophes, TemplateRefusal::None},
        {"256 characters", tooLong, TemplateRefusal::NoteTooLong},
        {"a stored template without rows", stored, TemplateRefusal::NoRows},
    };
    // Each draft goes through the check alone and through save, so the two cannot drift apart in
    // what they refuse.
    for (const Case& c : cases) {
        EXPECT_EQ(CheckTemplateDraft(c.draft), c.expected) << c.name;
        const TemplateSaveOutcome outcome = store.save(c.draft, kSupport);
        EXPECT_EQ(outcome.refusal, c.expected) << c.name;
    }
    EXPECT_EQ(count("SELECT count(*) FROM price_template"), 1) << "only the accepted draft was written";
    EXPECT_EQ(TemplateRefusalText(TemplateRefusal::TemporaryWithoutBase),
              QStringLiteral("Please select template to create temporay template"));
}

TEST_F(PriceTemplateSaveTest, AnUpdateRewritesTheRowsAndKeepsCodeAndCreation)
{
    const qint64 id = fixture.addTemplate(QStringLiteral("PL007"), creator, QStringLiteral("N"));
    fixture.addItemRow(id, arsenic, QStringLiteral("old"));
    // A creation date far in the past makes it visible if an update were to overwrite it with the
    // current time.
    db::execute(db(), QStringLiteral("UPDATE price_template SET system_date = '2015-01-01 08:00:00' WHERE id = :id"),
                {{":id", id}});
    PriceTemplateDraft draft =
        newDefault({itemRow(lead, QStringLiteral("  per lot  ")), groupRow(metalsA, QStringLiteral("Metals A")),
                    memberRow(metalsA, QStringLiteral("Metals A"), arsenic)});
    // A set template id turns the save into an update of that template, which must leave its code
    // alone.
    draft.templateId = id;
    draft.isDefault = false;
    draft.active = false;
    // The template's own note keeps its outer blanks, unlike the notes of the rows, which are
    // stored trimmed.
    draft.note = QStringLiteral("  kept as typed ");
    ASSERT_EQ(store.save(draft, {creator, pelmora::common::Role::fromStored(QStringLiteral("RC"))}).result,
              TemplateWrite::Done);
    db::Query q(
        db(),
        QStringLiteral(
            "SELECT code, system_staff, system_date, update_staff, update_date, status, note FROM price_template WHERE id = :id"));
    q.bind(QStringLiteral(":id"), id).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(0), QStringLiteral("PL007"));
    EXPECT_EQ(q.int64(1), creator);
    EXPECT_EQ(q.dateTime(2), QDateTime(QDate(2015, 1, 1), QTime(8, 0)));
    EXPECT_EQ(q.int64(3), creator);
    EXPECT_FALSE(q.isNull(4));
    EXPECT_EQ(q.text(5), QStringLiteral("N"));
    EXPECT_EQ(q.text(6), QStringLiteral("  kept as typed "));
    // The old arsenic row must be gone and only the draft's three rows left. QString::arg fills
    // both places of %1 in one call, so the member's group and its parent show the same id.
    EXPECT_EQ(storedRows(id), sorted({QStringLiteral("g%1i0:").arg(metalsA), QStringLiteral("g0i%1:per lot").arg(lead),
                                      QStringLiteral("m%1i%2under%1:").arg(metalsA).arg(arsenic)}));
}

TEST_F(PriceTemplateSaveTest, MembersOfTwoGroupsOfOneNameStayUnderTheirOwnGroup)
{
    // Grid order of two groups shown under one name: each group row followed by its own members.
    const TemplateSaveOutcome saved = store.save(
        newDefault({groupRow(metalsA, QStringLiteral("Metals")), memberRow(metalsA, QStringLiteral("Metals"), lead),
                    groupRow(metalsB, QStringLiteral("Metals")), memberRow(metalsB, QStringLiteral("Metals"), arsenic),
                    memberRow(metalsA, QStringLiteral("Metals"), arsenic)}),
        kSupport);
    // The last draft row belongs to metalsA but stands after metalsB. Its parent therefore has to
    // be found by group id: the nearest group row above would be the wrong one, and the shared
    // name fits both.
    EXPECT_EQ(storedRows(saved.templateId),
              sorted({QStringLiteral("g%1i0:").arg(metalsA), QStringLiteral("g%1i0:").arg(metalsB),
                      QStringLiteral("m%1i%2under%1:").arg(metalsA).arg(lead),
                      QStringLiteral("m%1i%2under%1:").arg(metalsA).arg(arsenic),
                      QStringLiteral("m%1i%2under%1:").arg(metalsB).arg(arsenic)}));
}

TEST_F(PriceTemplateSaveTest, AFailedWriteKeepsTheStoredRowsAndTheRightsAreAskedAgain)
{
    const qint64 id = fixture.addTemplate(QStringLiteral("PL007"), creator, QStringLiteral("N"));
    fixture.addItemRow(id, arsenic, QStringLiteral("old"));
    PriceTemplateDraft draft = newDefault({itemRow(lead)});
    draft.templateId = id;
    draft.isDefault = false;

    // The save replaces the stored rows, so it fails here while writing the new ones. The old row
    // must still be there afterwards, which requires removal and insertion to succeed or fail as
    // one.
    test::refuseWrites(db(), QStringLiteral("INSERT"), QStringLiteral("price_group"));
    EXPECT_THROW(store.save(draft, {creator, pelmora::common::Role::fromStored(QStringLiteral("RC"))}), db::DbError);
    EXPECT_EQ(storedRows(id), QStringList{QStringLiteral("g0i%1:old").arg(arsenic)});
    // The block has to go before the next saves, or a save that reaches the insert would throw and
    // not return a result.
    test::dropRefusal(db(), QStringLiteral("price_group"));

    const TemplateSaveOutcome other =
        store.save(draft, {fixture.addStaff(QStringLiteral("RC09"), QStringLiteral("Other")),
                           pelmora::common::Role::fromStored(QStringLiteral("RC"))});
    // This user has the same role as the creator but another staff id, and the draft is the same
    // one. The store must compare the user with the stored creator at save time.
    EXPECT_EQ(other.result, TemplateWrite::ChangedByOthers);
    EXPECT_EQ(storedRows(id), QStringList{QStringLiteral("g0i%1:old").arg(arsenic)});
    // Neither the failed nor the rejected save may leave its mark as the last update.
    EXPECT_EQ(count("SELECT count(*) FROM price_template WHERE update_staff IS NOT NULL"), 0);

    EXPECT_EQ(
        store.save(newDefault({itemRow(lead)}), {creator, pelmora::common::Role::fromStored(QStringLiteral("RC"))})
            .result,
        TemplateWrite::Refused)
        << "only system support makes default templates";
    EXPECT_EQ(store.save(draft, kSupport).result, TemplateWrite::Done);
}

TEST_F(PriceTemplateSaveTest, TwoUsersSavingAtOnceGetTwoCodesAndTheirOwnRows)
{
    test::ConcurrentDatabase shared(database());
    std::optional<test::PriceListFixture> fileFixture;
    // The concurrent database may be the test's own or a separate one. A separate one needs its
    // own fixture for the category and items; otherwise the existing fixture is reused.
    if (&shared.db() != &db())
        fileFixture.emplace(shared.db());
    test::PriceListFixture& sharedFixture = fileFixture ? *fileFixture : fixture;
    const qint64 type = sharedFixture.addCategory(QStringLiteral("Shared"));
    const qint64 items[] = {sharedFixture.addItem(QStringLiteral("S-1"), QStringLiteral("One"), type),
                            sharedFixture.addItem(QStringLiteral("S-2"), QStringLiteral("Two"), type)};
    constexpr int kRounds = 8;
    // Both threads wait here until the other has its connection open, so that their saves overlap
    // and do not simply run one after the other.
    std::barrier start(2);
    QStringList failures;
    std::mutex failuresLock;
    auto user = [&](int index) {
        // Each thread opens its own connection and store; the threads share only the database, the
        // item ids and the locked failure list.
        const auto connection = shared.connect();
        PriceTemplateStore userStore(*connection);
        start.arrive_and_wait();
        for (int i = 0; i < kRounds; ++i) {
            // An exception leaving a thread function would end the whole program through
            // std::terminate, so failures are collected as text and checked after the joins.
            try {
                if (userStore.save(newDefault({itemRow(items[index])}), kSupport).result != TemplateWrite::Done)
                    throw std::runtime_error("not saved");
            } catch (const std::exception& e) {
                const std::lock_guard guard(failuresLock);
                failures << QString::fromUtf8(e.what());
            }
        }
    };
    std::thread first(user, 0);
    std::thread second(user, 1);
    // Both threads must be finished before the failure list is read without its lock and before
    // the codes are counted.
    first.join();
    second.join();
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    db::Query codes(shared.db(), QStringLiteral("SELECT count(DISTINCT code), max(code) FROM price_template"));
    codes.exec();
    ASSERT_TRUE(codes.next());
    // Two users times eight rounds makes 16 templates. Sixteen distinct codes show that no number
    // was given out twice, and a highest code of PL016 that none was skipped. The text maximum
    // works because the numbers are padded to equal length.
    EXPECT_EQ(codes.int64(0), 2 * kRounds);
    EXPECT_EQ(codes.text(1), QStringLiteral("PL016"));
    // Looks for templates whose number of rows is not one, which would appear if one save had lost
    // its row or had picked up a row from the other user.
    db::Query mixed(shared.db(),
                    QStringLiteral("SELECT count(*) FROM price_template t WHERE (SELECT count(*) FROM price_group p"
                                   " WHERE p.template_id = t.id) <> 1"));
    EXPECT_EQ(mixed.scalar()->toLongLong(), 0) << "every template holds exactly its own row";
}
