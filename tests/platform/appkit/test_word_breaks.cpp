// Words as the editor's word steps see them: Japanese and Chinese divided by the
// dictionary, punctuation always a segment of its own, Latin words as before, and the
// same words in a long paragraph as in a short one.
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "platform/appkit/WordBreaks.h"

namespace {

using appkit::WordBreaks;

QString segmentText(const QString& s, int index) {
    const WordBreaks::Span w = WordBreaks::segmentAt(s, index);
    return s.mid(w.start, w.end - w.start);
}

struct SegmentCase {
    const char16_t* text;
    const char16_t* at;   // the first occurrence of this is the index looked up
    const char16_t* word;
};

TEST(WordBreaksTest, TheSegmentAtACharacterIsItsDictionaryWordAndNeverCrossesPunctuation) {
    const SegmentCase cases[] = {
        // Japanese
        {u"これは日本語の文です。次の文。English word", u"本", u"日本語"},
        {u"これは日本語の文です。次の文。English word", u"は", u"は"},
        {u"これは日本語の文です。次の文。English word", u"す", u"です"},
        {u"これは日本語の文です。次の文。English word", u"。", u"。"},
        {u"これは日本語の文です。次の文。English word", u"次", u"次"},
        {u"これは日本語の文です。次の文。English word", u"gl", u"English"},
        {u"日本語の文章です。", u"章", u"文章"},
        {u"今日は良い天気ですね", u"気", u"天気"},
        {u"彼は「はい」と言った。", u"い」", u"はい"},
        {u"彼は「はい」と言った。", u"「", u"「"},
        // Chinese
        {u"我们是中国人，你好。", u"国", u"中国人"},
        {u"我们是中国人，你好。", u"好", u"你好"},
        {u"我们是中国人，你好。", u"，", u"，"},
        // Mixed scripts
        {u"私はTokyoに住んでいます", u"ky", u"Tokyo"},
        {u"私はTokyoに住んでいます", u"に", u"に"},
        {u"「東京都」、大阪府", u"京", u"東京"},
        {u"「東京都」、大阪府", u"、", u"、"},
        // Latin words keep their apostrophes and numbers their points
        {u"it's 3.14 here", u"'", u"it's"},
        {u"it's 3.14 here", u"1", u"3.14"},
        {u"two  spaces", u" ", u"  "},
    };
    for (const SegmentCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const int index = int(text.indexOf(QString::fromUtf16(c.at)));
        ASSERT_GE(index, 0) << text.toStdString();
        EXPECT_EQ(segmentText(text, index), QString::fromUtf16(c.word))
            << text.toStdString() << " at " << index << " gave " << segmentText(text, index).toStdString();
    }
    EXPECT_EQ(WordBreaks::segmentAt(QString(), 0), (WordBreaks::Span{0, 0}));
}

TEST(WordBreaksTest, WordStepsStopAtEveryWordAndPunctuationMarkAndSkipSpaces) {
    const QString text = QString::fromUtf16(u"これは日本語の文です。次の文。English word");
    // Forward: to the start of the next word (past the spaces); backward: to a word's start.
    const std::vector<int> forward = {2, 3, 6, 7, 8, 10, 11, 12, 13, 14, 15, 23, 27};
    const std::vector<int> backward = {23, 15, 14, 13, 12, 11, 10, 8, 7, 6, 3, 2, 0};
    std::vector<int> went;
    for (int p = 0; p < text.size();) went.push_back(p = WordBreaks::nextWordStart(text, p));
    EXPECT_EQ(went, forward);
    went.clear();
    for (int p = int(text.size()); p > 0;) went.push_back(p = WordBreaks::previousWordStart(text, p));
    EXPECT_EQ(went, backward);
    // From inside a word and from inside the spaces.
    EXPECT_EQ(WordBreaks::nextWordStart(u"alpha   beta", 2), 8);
    EXPECT_EQ(WordBreaks::previousWordStart(u"alpha   beta", 7), 0);
    EXPECT_EQ(WordBreaks::nextWordStart(u"end", 3), 3);
    EXPECT_EQ(WordBreaks::previousWordStart(u"   x", 2), 0);
}

struct WholeCase {
    const char16_t* text;
    int start, end;
    bool whole;
};

TEST(WordBreaksTest, WholeWordsStartAndEndOnBoundaries) {
    const WholeCase cases[] = {
        {u"日本語と日本", 0, 2, false},   // 日本 inside 日本語
        {u"日本語と日本", 4, 6, true},
        {u"日本語と日本", 0, 4, true},    // 日本語と: two words, whole
        {u"words word", 0, 4, false},
        {u"words word", 6, 10, true},
        {u"foo_bar", 0, 3, false},
        {u"a  b", 2, 3, false},           // between two spaces
        {u"x\u0301y", 1, 3, false},      // before a combining mark
        {u"「はい」", 1, 3, true},
    };
    for (const WholeCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(WordBreaks::isWholeWords(text, c.start, c.end), c.whole)
            << text.toStdString() << " [" << c.start << ", " << c.end << ")";
    }
}

TEST(WordBreaksTest, ALongParagraphHasTheWordsOfAShortOne) {
    const QString sentence =
        QString::fromUtf16(u"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。");
    QString long1m;
    while (long1m.size() < (1 << 20)) long1m += sentence;
    const int base = int(sentence.size()) * 20000;
    for (int i = 0; i < sentence.size(); ++i) {
        const WordBreaks::Span s = WordBreaks::segmentAt(sentence, i), l = WordBreaks::segmentAt(long1m, base + i);
        EXPECT_EQ(l.start - base, s.start) << i;
        EXPECT_EQ(l.end - base, s.end) << i;
        EXPECT_EQ(WordBreaks::isBoundary(long1m, base + i), WordBreaks::isBoundary(sentence, i)) << i;
    }
    // Without a single mark to cut at, a word is still found around the character.
    const QString run(300000, QChar(0x732B));   // 猫猫猫...
    const WordBreaks::Span s = WordBreaks::segmentAt(run, 150000);
    EXPECT_LE(s.start, 150000);
    EXPECT_GT(s.end, 150000);
}

} // namespace
