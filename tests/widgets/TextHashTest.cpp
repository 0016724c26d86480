#include "widgets/TextHash.h"

#include <QString>
#include <gtest/gtest.h>

using namespace pelmora::widgets;

TEST(TextHash, SameTextComparesEveryCharacter)
{
    struct Case {
        const char* left;
        const char* right;
        bool same;
    };
    // Lengths below, at and past the eight bytes read at a time; differences in the first word,
    // in a later word and in the characters after the last whole word.
    for (const Case& c : {Case{"", "", true}, Case{"Pb", "Pb", true}, Case{"Pb", "Pc", false},
                          Case{"Lead", "Lead", true}, Case{"Lead", "Leaf", false}, Case{"Lead", "Lea", false},
                          Case{"J-2015-0001", "J-2015-0001", true}, Case{"J-2015-0001", "J-2015-0002", false},
                          Case{"X-2015-0001", "J-2015-0001", false}, Case{"Chromium (VI)", "Chromium (V)", false}}) {
        const QString left = QString::fromLatin1(c.left);
        const QString right = QString::fromLatin1(c.right);
        EXPECT_EQ(sameText(left, right), c.same) << c.left << " / " << c.right;
        if (c.same) {
            EXPECT_EQ(textHash(left), textHash(right)) << c.left;
        }
    }
    const QString text = QStringLiteral("Sulphate");
    const QString copy = text;
    EXPECT_TRUE(sameText(text, copy)) << "a copy of a text";
}
