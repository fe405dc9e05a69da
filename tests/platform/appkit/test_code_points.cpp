// Characters against UTF-16 units, kept up to date through edits without rescanning.
#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <random>
#include <vector>

#include "platform/appkit/CodePointIndex.h"

namespace {

using appkit::CodePointIndex;

const QString kFace = QString::fromUtf8("😀");   // one character, two units

// Counts the characters of the first `units` units of s the slow way.
int64_t slowCount(const QString& s, int units) { return s.left(units).toUcs4().size(); }

// Walks every unit offset, both ends included, and checks the index in both directions against
// counts taken from the string itself. A failed ASSERT here returns from this helper only, not
// from the test that called it.
void expectMatches(const CodePointIndex& index, const QString& s) {
    ASSERT_EQ(index.utf16Length(), s.size());
    ASSERT_EQ(index.characterCount(), int64_t(s.toUcs4().size())) << s.toStdString();
    for (int u = 0; u <= s.size(); ++u) {
        // An offset between the two halves of a pair has no character count of its own, so the
        // round trip below cannot hold there. A lone half does not match this condition and is
        // counted as one character.
        if (u > 0 && u < s.size() && s[u - 1].isHighSurrogate() && s[u].isLowSurrogate()) {
            EXPECT_TRUE(index.insidePair(u));
            continue;
        }
        EXPECT_FALSE(index.insidePair(u)) << u;
        const int64_t c = index.charactersBefore(u);
        EXPECT_EQ(c, slowCount(s, u)) << "units " << u << " of " << s.toStdString();
        EXPECT_EQ(index.utf16Offset(c), u) << "character " << c;
        EXPECT_EQ(index.lineBreaksBefore(u), s.left(u).count(QChar::LineSeparator)) << u;
    }
}

// Positions and lengths are in UTF-16 units of the text before the edit, so an edit may start or
// end in the middle of a pair.
struct Edit {
    const char* name;
    QString before;
    int at, removed;
    QString inserted;
};

class CodePointEdits : public ::testing::TestWithParam<Edit> {};

TEST_P(CodePointEdits, MatchAFreshCountAfterTheEdit) {
    const Edit& e = GetParam();
    CodePointIndex index;
    index.reset(e.before);
    QString after = e.before;
    after.replace(e.at, e.removed, e.inserted);
    // The index is told of the edit after the text has changed: the last number is the new total
    // length, and the callback reads from the new text.
    index.update(e.at, e.removed, int(e.inserted.size()), int(after.size()),
                 [&](int from, int length) { return after.mid(from, length); });
    expectMatches(index, after);
}

// ReplaceAcrossPairs, traced: nine units lose units 1 to 7, which leaves the first emoji's high
// half, Z and the last emoji's low half, three characters in three units. JoinHalves goes the
// other way: removing the dash makes four units into three and four characters into two.
INSTANTIATE_TEST_SUITE_P(
    Seams, CodePointEdits,
    ::testing::Values(
        Edit{"TypeAfterEmoji", "a" + kFace, 3, 0, "b"},
        Edit{"TypeEmojiBetweenEmoji", kFace + kFace, 2, 0, kFace},
        Edit{"DeleteWholeEmoji", "x" + kFace + "y", 1, 2, ""},
        // Deleting one half leaves the other alone, and it no longer counts as a pair.
        Edit{"DeleteHighHalf", "x" + kFace + "y", 1, 1, ""},
        Edit{"DeleteLowHalf", "x" + kFace + "y", 2, 1, ""},
        // Halves that come together form a pair.
        Edit{"JoinHalves", QString("x") + kFace[0] + "-" + kFace[1], 2, 1, ""},
        Edit{"ReplaceAcrossPairs", kFace + "abc" + kFace + kFace, 1, 7, "Z"},
        Edit{"InsertAtStartShiftsAll", kFace + "日本" + kFace, 0, 0, QString("ab") + kFace},
        Edit{"ReplaceEverything", kFace + kFace, 0, 4, "plain"},
        Edit{"LineBreaksShiftAndGo", QString("a\u2028b\u2028c"), 1, 2, QString("\u2028\u2028x")},
        Edit{"LineBreakBesideTheEdit", QString("a\u2028b"), 2, 0, "zz"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePointIndex, RandomEditsOfMixedTextStayExact) {
    const QString pieces[] = {"a", "日", kFace, QString(QChar::LineSeparator), "b c", QString::fromUtf8("𠮷野家")};
    // The fixed seed gives the same edits on every run, so the step number in a failure can be
    // reproduced.
    std::mt19937 rng(11);
    QString s;
    CodePointIndex index;
    index.reset(s);
    for (int step = 0; step < 400; ++step) {
        const int at = s.isEmpty() ? 0 : int(rng() % (s.size() + 1));
        // The modulus keeps the removal inside the text and at four units at most. With 6 units
        // and at = 4 it is min(5, 3) = 3, so 0 to 2 units go; at the very end it is 1, so nothing
        // goes.
        const int removed = s.isEmpty() ? 0 : int(rng() % std::min<qsizetype>(5, s.size() - at + 1));
        QString inserted;
        for (int k = int(rng() % 3); k > 0; --k) inserted += pieces[rng() % 6];
        s.replace(at, removed, inserted);
        index.update(at, removed, int(inserted.size()), int(s.size()), [&](int from, int length) { return s.mid(from, length); });
        // Only the total is compared at each step; the check of every offset, which recounts the
        // prefix each time, runs once on the final text.
        ASSERT_EQ(index.characterCount(), int64_t(s.toUcs4().size())) << "step " << step;
    }
    expectMatches(index, s);
}

// Object characters drawn as nothing are followed through insertions before them,
// removals around them, and format changes that hide or show them (a change of
// format comes as the units' removal and addition).
TEST(CodePointIndex, UnseenObjectsStayExactThroughEditsAndFormatChanges) {
    const QChar object = QChar::ObjectReplacementCharacter;
    std::mt19937 rng(5);
    QString s;
    // Runs parallel to s, so each text edit must be spliced into it at the same units.
    std::vector<bool> hidden;   // of each unit
    CodePointIndex index;
    index.reset(s);
    auto textOf = [&](int from, int length) { return s.mid(from, length); };
    // The flag alone is not enough, because the format steps below also set it on ordinary
    // characters. Both lambdas read s and hidden by reference, so these must be changed before
    // update is called.
    auto unseen = [&](int offset) { return s.at(offset) == object && hidden[size_t(offset)]; };
    for (int step = 0; step < 400; ++step) {
        const int at = s.isEmpty() ? 0 : int(rng() % (s.size() + 1));
        const int span = s.isEmpty() ? 0 : int(rng() % std::min<qsizetype>(5, s.size() - at + 1));
        // About a quarter of the steps change only the flags, reported as span units removed and
        // span added with the text length unchanged.
        if (rng() % 4 == 0) {
            for (int k = at; k < at + span; ++k) hidden[size_t(k)] = rng() % 2;
            index.update(at, span, span, int(s.size()), textOf, unseen);
        } else {
            QString inserted;
            std::vector<bool> flags;
            for (int k = int(rng() % 3); k > 0; --k) {
                const int piece = int(rng() % 4);
                const QString text = piece == 0 ? QString("a") : piece == 3 ? kFace : QString(object);
                inserted += text;
                // One flag per unit, so an emoji adds two. Piece 1 is a hidden object and piece 2
                // a shown one.
                flags.insert(flags.end(), size_t(text.size()), piece == 1);
            }
            s.replace(at, span, inserted);
            hidden.erase(hidden.begin() + at, hidden.begin() + at + span);
            hidden.insert(hidden.begin() + at, flags.begin(), flags.end());
            index.update(at, span, int(inserted.size()), int(s.size()), textOf, unseen);
        }
        int64_t expected = 0;
        for (int k = 0; k < s.size(); ++k) expected += unseen(k) ? 1 : 0;
        ASSERT_EQ(index.unseenCount(), expected) << "step " << step;
        // Hidden objects still count as characters; unseenCount is a separate tally.
        ASSERT_EQ(index.characterCount(), int64_t(s.toUcs4().size())) << "step " << step;
    }
}

// The text has four units and three characters, so a position past the end gives 4 in one
// direction and 3 in the other, and negative ones give 0.
TEST(CodePointIndex, ClampsOutsideTheText) {
    CodePointIndex index;
    index.reset("ab" + kFace);
    EXPECT_EQ(index.utf16Offset(-3), 0);
    EXPECT_EQ(index.utf16Offset(99), 4);
    EXPECT_EQ(index.charactersBefore(99), 3);
    EXPECT_EQ(index.charactersBefore(-1), 0);
}

} // namespace
