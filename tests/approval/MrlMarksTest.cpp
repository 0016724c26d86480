/*
 * Checks how a result text is turned into a number, which marks and detection number MrlMarks::of
 * derives from a line, and which marked lines a MarkFilter lets through. The builder functions
 * fill in just the inputs that a case depends on and leave the rest at their defaults. The two
 * tables then run through parameterized tests, and the filter cases set their marks by hand, so
 * they don't depend on how marks are derived.
 */
#include "approval/MrlMarks.h"

#include <gtest/gtest.h>

namespace pelmora::approval {
namespace {

// One leading "<" is dropped and blanks around the number are accepted, so "< 0.5 " gives 0.5. A
// second "<", a thousands comma, a word, a dash or an empty text gives no number at all, which is
// different from zero.
TEST(ResultNumberTest, ReadsPlainNumbersAfterOneLeadingLessThan)
{
    EXPECT_EQ(ResultNumber(QStringLiteral("0.06")), 0.06);
    EXPECT_EQ(ResultNumber(QStringLiteral("<0.01")), 0.01);
    EXPECT_EQ(ResultNumber(QStringLiteral("< 0.5 ")), 0.5);
    EXPECT_FALSE(ResultNumber(QStringLiteral("<<0.01")));
    EXPECT_FALSE(ResultNumber(QStringLiteral("-")));
    EXPECT_FALSE(ResultNumber(QStringLiteral("Not Detected")));
    EXPECT_FALSE(ResultNumber(QString()));
    EXPECT_FALSE(ResultNumber(QStringLiteral("1,000")));
}

// One line with the marks expected for it. An empty detectionNumber means that no number is shown,
// while "0" is a number that is shown.
struct MarkCase {
    const char* name;
    MrlInputs line;
    bool caution;
    bool detection;
    bool firstDetection;
    bool unitNotice;
    const char* detectionNumber;
};

// Builds a line on which detection applies but the MRL rule is not switched on, so no caution is
// expected from it. An absent loq or tmp stands for a NULL in the data, which the cases treat
// differently from zero.
MrlInputs detecting(const char* status, const char* result, std::optional<double> loq, std::optional<qint64> tmp,
                    const char* halfMrl = "N")
{
    MrlInputs line;
    line.status = QString::fromLatin1(status);
    line.result = QString::fromLatin1(result);
    line.applyDetection = true;
    line.loq = loq;
    line.tmpDetectedValue = tmp;
    line.halfMrl = QLatin1String(halfMrl) == QLatin1String("Y");
    return line;
}

// Builds a line on which the MRL rule applies and detection is not switched on. With halfMrl the
// limit is half the MRL: for 0.1 it is 0.05, so 0.06 cautions, while against the full 0.1 it
// doesn't.
MrlInputs cautioning(const char* result, double mrl, bool halfMrl)
{
    MrlInputs line;
    line.status = QStringLiteral("RE");
    line.result = QString::fromLatin1(result);
    line.applyMrl = true;
    line.mrlValue = mrl;
    line.halfMrl = halfMrl;
    return line;
}

// The result ND is no number, so neither caution nor detection can interfere with the unit notice.
// The notice needs both units present, different from each other, and the MRL rule switched on.
MrlInputs withUnits(std::optional<QString> unit, std::optional<QString> unitValue, bool applyMrl)
{
    MrlInputs line;
    line.status = QStringLiteral("RE");
    line.result = QStringLiteral("ND");
    line.unit = std::move(unit);
    line.unitValue = std::move(unitValue);
    line.applyMrl = applyMrl;
    return line;
}

// The result 0.2 is above the loq of 0.01, so the line counts as detected, and the cases differ
// just in the status and the two counts.
MrlInputs approved(const char* status, std::optional<qint64> detectedValue, std::optional<qint64> tmp)
{
    MrlInputs line = detecting(status, "0.2", 0.01, tmp);
    line.detectedValue = detectedValue;
    return line;
}

class MrlMarksCases : public ::testing::TestWithParam<MarkCase> {};

// Checks the five outputs together, so a case that targets one mark also proves that the others
// stay as they should.
TEST_P(MrlMarksCases, MarksAndDetectionNumber)
{
    const MarkCase& c = GetParam();
    const MrlMarks marks = MrlMarks::of(c.line);
    EXPECT_EQ(marks.caution, c.caution);
    EXPECT_EQ(marks.detection, c.detection);
    EXPECT_EQ(marks.firstDetection, c.firstDetection);
    EXPECT_EQ(marks.unitNotice, c.unitNotice);
    EXPECT_EQ(marks.detectionNumber, QString::fromLatin1(c.detectionNumber));
}

// A result equal to the loq counts as detected, and so does "<0.01" at 0.01. Under RE the number
// shown is the temporary count, and a count of null, 0 or 1 makes a first detection while 2
// doesn't. Under A and FA the stored detected value is shown and no first detection is marked.
// Under RM the number is the temporary count plus one: 4 gives "5", and null gives "1". The name
// of a case becomes part of the test name, so it must be unique and contain no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Lines, MrlMarksCases,
    ::testing::Values(
        MarkCase{"LessThanLoqCountsAsDetected", detecting("RE", "<0.01", 0.01, 0), false, true, true, false, "0"},
        MarkCase{"BelowLoqIsNoDetection", detecting("RE", "0.009", 0.01, 0), false, false, false, false, "0"},
        MarkCase{"DashIsNoNumber", detecting("RE", "-", 0.01, 0), false, false, false, false, "0"},
        MarkCase{"NullLoqWithHalfMrlDetects", detecting("RE", "0.3", std::nullopt, 1, "Y"), false, true, true, false,
                 "1"},
        MarkCase{"NullLoqWithoutHalfMrlDoesNot", detecting("RE", "0.3", std::nullopt, 1), false, false, false, false,
                 "1"},
        MarkCase{"NullCountIsFirstDetection", detecting("RE", "0.3", 0.01, std::nullopt), false, true, true, false, ""},
        MarkCase{"CountOneIsFirstDetection", detecting("RE", "0.3", 0.01, 1), false, true, true, false, "1"},
        MarkCase{"CountTwoIsNoFirstDetection", detecting("RE", "0.3", 0.01, 2), false, true, false, false, "2"},
        MarkCase{"HalfMrlCautionAtSixHundredths", cautioning("0.06", 0.1, true), true, false, false, false, ""},
        MarkCase{"FullMrlNoCautionAtSixHundredths", cautioning("0.06", 0.1, false), false, false, false, false, ""},
        MarkCase{"ResultAtMrlCautions", cautioning("<0.1", 0.1, false), true, false, false, false, ""},
        MarkCase{"UnitsDifferUnderMrl", withUnits(QStringLiteral("mg/kg"), QStringLiteral("µg/kg"), true), false, false,
                 false, true, ""},
        MarkCase{"NullUnitGivesNoNotice", withUnits(std::nullopt, QStringLiteral("µg/kg"), true), false, false, false,
                 false, ""},
        MarkCase{"UnitsDifferWithoutRule", withUnits(QStringLiteral("mg/kg"), QStringLiteral("µg/kg"), false), false,
                 false, false, false, ""},
        MarkCase{"ApprovedShowsItsDetectionNumber", approved("A", 3, 7), false, true, false, false, "3"},
        MarkCase{"ApprovedWithoutNumber", approved("FA", std::nullopt, 7), false, true, false, false, ""},
        MarkCase{"ReworkedByManagerCountsOn", approved("RM", 3, 4), false, true, false, false, "5"},
        MarkCase{"ReworkedByManagerFirstCount", approved("RM", std::nullopt, std::nullopt), false, true, true, false,
                 "1"},
        MarkCase{"ApprovedWithoutDetectionIsEmpty", detecting("A", "ND", 0.01, 1), false, false, false, false, ""}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

struct FilterCase {
    const char* name;
    MarkFilter filter;
    MrlMarks marks;
    bool listed;
};

// Sets the marks directly, which allows combinations to be tested without finding a line that
// produces them.
MrlMarks marked(bool caution, bool detection, bool firstDetection, bool unitNotice)
{
    MrlMarks marks;
    marks.caution = caution;
    marks.detection = detection;
    marks.firstDetection = firstDetection;
    marks.unitNotice = unitNotice;
    return marks;
}

class MarkFilterCases : public ::testing::TestWithParam<FilterCase> {};

TEST_P(MarkFilterCases, ListsTheLinesTheBoxesAskFor)
{
    EXPECT_EQ(GetParam().filter.passes(GetParam().marks), GetParam().listed);
}

// These stand for the boxes ticked above the list. Members that aren't named keep their defaults,
// and the empty filter lists a line without marks.
constexpr MarkFilter kNothing{};
constexpr MarkFilter kEither{.either = true};
constexpr MarkFilter kCaution{.caution = true};
constexpr MarkFilter kFirst{.firstDetection = true};
constexpr MarkFilter kBoth{.caution = true, .firstDetection = true};

// "Either" accepts a caution, a first detection or a unit notice, but not a detection that is no
// longer the first. Ticking caution and first detection together narrows the list: a line with a
// caution and a later detection fails, because both marks are required.
INSTANTIATE_TEST_SUITE_P(
    Rows, MarkFilterCases,
    ::testing::Values(FilterCase{"NothingTickedListsAll", kNothing, marked(false, false, false, false), true},
                      FilterCase{"EitherHidesUnmarked", kEither, marked(false, false, false, false), false},
                      FilterCase{"EitherKeepsCaution", kEither, marked(true, false, false, false), true},
                      FilterCase{"EitherKeepsFirstDetection", kEither, marked(false, true, true, false), true},
                      FilterCase{"EitherKeepsUnitNotice", kEither, marked(false, false, false, true), true},
                      FilterCase{"EitherDropsLaterDetection", kEither, marked(false, true, false, false), false},
                      FilterCase{"CautionKeepsCaution", kCaution, marked(true, false, false, false), true},
                      FilterCase{"CautionDropsUnitNotice", kCaution, marked(false, false, false, true), false},
                      FilterCase{"FirstKeepsFirstDetection", kFirst, marked(false, true, true, false), true},
                      FilterCase{"FirstDropsLaterDetection", kFirst, marked(false, true, false, false), false},
                      FilterCase{"BothNeedBoth", kBoth, marked(true, true, false, false), false},
                      FilterCase{"BothKeepBoth", kBoth, marked(true, true, true, false), true}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace pelmora::approval
