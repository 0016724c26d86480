/*
 * Checks moving a line or a group member one place up or down in a job model held in memory. The
 * first test runs a table of moves, each on a new model, and compares the returned row distance
 * and the names in both samples. The second shows that whole records change places and keep their
 * order numbers.
 */
#include "registration/TestLineMoves.h"
#include "JobModelFixtures.h"

#include <gtest/gtest.h>

using namespace pelmora::registration;
using namespace pelmora::workflow;
using namespace pelmora::registration::test;

namespace {

// Sample 0: A, G(x,y,z), B; sample 1: C, D. Order numbers as the save would give them.
JobModel twoSamples()
{
    JobModel model;
    model.JobSamples << sample("one", {itemLine(1, "A", 1),
                                       groupLine(9, "G", {member(2, "x", 2), member(3, "y", 3), member(4, "z", 4)}),
                                       itemLine(5, "B", 5)})
                     << sample("two", {itemLine(6, "C", 1), itemLine(7, "D", 2)});
    return model;
}

enum class Direction { Up, Down };

// The row gives sample, line and member, counted from 0; an empty member means the line itself.
// rowsMoved is signed, negative for up, and 0 when nothing moves. first and second are the lines
// expected in the two samples afterwards.
struct MoveCase {
    const char* name;
    ReceiptRowSource row;
    Direction direction;
    int rowsMoved;
    QStringList first;
    QStringList second;
};

} // namespace

TEST(TestLineMoves, MovesStayInsideTheirSampleAndGroup)
{
    const QStringList firstBefore = {"A", "G(x,y,z)", "B"};
    const QStringList secondBefore = {"C", "D"};
    // A group of three takes four rows, its own and one per member, so B moving up past G gives -4
    // and A moving down past it gives 4. G itself passes a single line and moves by 1.
    const std::vector<MoveCase> cases = {
        {"first line up", {0, 0, {}}, Direction::Up, 0, firstBefore, secondBefore},
        {"last line down", {0, 2, {}}, Direction::Down, 0, firstBefore, secondBefore},
        {"item line up past a group of three", {0, 2, {}}, Direction::Up, -4, {"A", "B", "G(x,y,z)"}, secondBefore},
        {"item line down past a group of three", {0, 0, {}}, Direction::Down, 4, {"G(x,y,z)", "A", "B"}, secondBefore},
        {"group line down past an item line", {0, 1, {}}, Direction::Down, 1, {"A", "B", "G(x,y,z)"}, secondBefore},
        {"group line up past an item line", {0, 1, {}}, Direction::Up, -1, {"G(x,y,z)", "A", "B"}, secondBefore},
        {"first item of a group up", {0, 1, 0}, Direction::Up, 0, firstBefore, secondBefore},
        {"last item of a group down", {0, 1, 2}, Direction::Down, 0, firstBefore, secondBefore},
        {"item up inside its group", {0, 1, 1}, Direction::Up, -1, {"A", "G(y,x,z)", "B"}, secondBefore},
        {"item down inside its group", {0, 1, 1}, Direction::Down, 1, {"A", "G(x,z,y)", "B"}, secondBefore},
        {"first line of the second sample up", {1, 0, {}}, Direction::Up, 0, firstBefore, secondBefore},
        {"line of the second sample down", {1, 0, {}}, Direction::Down, 1, firstBefore, {"D", "C"}},
        {"row outside the model", {2, 0, {}}, Direction::Up, 0, firstBefore, secondBefore},
        {"item of a single-item line", {0, 0, 0}, Direction::Down, 0, firstBefore, secondBefore},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        JobModel model = twoSamples();
        const int moved = c.direction == Direction::Up ? MoveTestLineUp(model, c.row) : MoveTestLineDown(model, c.row);
        EXPECT_EQ(moved, c.rowsMoved);
        EXPECT_EQ(lineNames(model.JobSamples.at(0)), c.first);
        EXPECT_EQ(lineNames(model.JobSamples.at(1)), c.second);
    }
}

TEST(TestLineMoves, RecordsMoveWholeWithTheirOrderNumbers)
{
    JobModel model = twoSamples();
    model.JobSamples[0].Lines[2].Id = 77;
    const TestLineRecord movedLine = model.JobSamples.at(0).Lines.at(2);
    const TestLineRecord passedGroup = model.JobSamples.at(0).Lines.at(1);

    // B goes from place 2 to place 1 and G takes its place. B keeps order number 5, so the numbers
    // no longer follow the list.
    MoveTestLineUp(model, {0, 2, {}});
    EXPECT_EQ(model.JobSamples.at(0).Lines.at(1), movedLine);
    EXPECT_EQ(model.JobSamples.at(0).Lines.at(2), passedGroup);
    EXPECT_EQ(model.JobSamples.at(0).Lines.at(1).OrderNo, 5);

    MoveTestLineDown(model, {0, 2, 0});
    EXPECT_EQ(model.JobSamples.at(0).Lines.at(2).Details.at(1).OrderNo, 2);
    EXPECT_EQ(model.JobSamples.at(0).Lines.at(2).Details.at(0).OrderNo, 3);
}
