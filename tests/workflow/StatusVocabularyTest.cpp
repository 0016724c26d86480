/*
 * Pins a status vocabulary with tables of inputs and expected outputs, covering code to word, word
 * to code, and the word shown for a sample. The two directions are not inverses: a word that one
 * produces may be unknown to the other, and an empty result means no match. The loops stream their
 * input into the failure message, so a failing row can be identified.
 */
#include "workflow/StatusVocabulary.h"

#include <gtest/gtest.h>

using namespace pelmora::workflow;

namespace {

struct CodeCase {
    const char* code;
    const char* word;       // what StatusCodeToText gives
    // Empty where the word does not turn back: RJ gives "Reworked By Japan", but the reverse
    // lookup matches only a lowercase "by".
    const char* codeOfWord; // what StatusTextToCode gives for that word
};

// Every code both ways: the word of each code, and the code that word turns back into.
const CodeCase kCodes[] = {
    {"N", "Normal", "N"},
    {"A", "Approved", "A"},
    {"P", "Processing", "P"},
    {"F", "Finished", "F"},
    {"E", "Expired", "E"},
    {"C", "Canceled", "C"},
    {"R", "Reworked", ""},
    {"SE", "Sample Entered", "SE"},
    {"AA", "Approved Assignment", "AA"},
    {"CA", "Canceled Assignment", "CA"},
    {"WA", "Wait for Approval", "WA"},
    {"WF", "Wait for Final Approval", "WF"},
    {"FA", "Final Approved", "FA"},
    {"AR", "Approved Result", "AR"},
    {"RE", "Result Entered", "RE"},
    {"RR", "Reworked Result", "RR"},
    {"RM", "Reworked By Manager", "RM"},
    {"RJ", "Reworked By Japan", ""},
    {"CR", "Changed Result", ""},
    {"CM", "Changed Method", ""},
    {"NA", "Not Approved", "NA"},
    {"Y", "", ""},
};

} // namespace

TEST(StatusVocabulary, EveryCodeBothWays)
{
    for (const CodeCase& c : kCodes) {
        EXPECT_EQ(StatusCodeToText(c.code), c.word) << c.code;
        // Feeds the real output of the first conversion into the second, so one wrong word can
        // fail both checks.
        EXPECT_EQ(StatusTextToCode(StatusCodeToText(c.code)), c.codeOfWord) << c.code;
    }
}

TEST(StatusVocabulary, CodeToTextTrimsBlanksButMatchesCaseExactly)
{
    EXPECT_EQ(StatusCodeToText(" A "), "Approved");
    EXPECT_EQ(StatusCodeToText("SE  "), "Sample Entered");
    EXPECT_EQ(StatusCodeToText("a"), "");
    EXPECT_EQ(StatusCodeToText(""), "");
    EXPECT_EQ(StatusCodeToText("XX"), "");
}

TEST(StatusVocabulary, TextToCodeKnowsItsOwnWordsAndTrimsNothing)
{
    // Several words share a code: "Inactive" gives N, which turns back into "Normal", not
    // "Inactive".
    const std::pair<const char*, const char*> cases[] = {
        {"Active", "A"},
        {"Inactive", "N"},
        {"No", "N"},
        {"Yes", "Y"},
        {"Cancel", "C"},
        {"Rework", "R"},
        {"Reworked by Japan", "RJ"},
        {"Change Result", "CR"},
        {"Change Method", "CM"},
        {"approved", ""},
        {" Approved", ""},
        {"Reworked By Japan", ""},
        {"Reworked", ""},
        {"", ""},
    };
    for (const auto& [word, code] : cases)
        EXPECT_EQ(StatusTextToCode(word), code) << word;
}

TEST(StatusVocabulary, SampleWordShowsInProgressCodesAsProcessing)
{
    // Five codes collapse into one word, while RJ, FA and CR keep their StatusCodeToText word.
    const std::pair<const char*, const char*> cases[] = {
        {"P", "Processing"},      {"AR", "Processing"},     {"RE", "Processing"}, {"RR", "Processing"},
        {"RM", "Processing"},     {" RE ", "Processing"},   {"re", ""},           {"RJ", "Reworked By Japan"},
        {"FA", "Final Approved"}, {"CR", "Changed Result"},
    };
    for (const auto& [code, word] : cases)
        EXPECT_EQ(SampleStatusWord(code), word) << code;
}
