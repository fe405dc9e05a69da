#pragma once
// Spelling through Hunspell, with every dictionary installed in the dictionary
// folder (en_US at least). A word is right when one dictionary knows it. Only
// words in Latin letters are checked: CJK and other scripts are left alone, and
// so are words inside web and mail addresses. Answers are remembered per word.
// The dictionaries load on the first question, not before.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

class Hunspell;

namespace appkit {

class SpellChecker {
public:
    struct Range {
        int start, length;
        bool operator==(const Range&) const = default;
    };

    static SpellChecker& Shared();
    ~SpellChecker();

    bool hasDictionary();
    bool isCorrect(const QString& word);
    // Best first; empty when the word is right or nothing comes close.
    QStringList suggestions(const QString& word, int most = 8);
    // The word is right from now on (for this run).
    void learn(const QString& word);
    void ignore(const QString& word);

    // The checkable words of text[from, to), in order.
    static std::vector<Range> words(const QString& text, int from = 0, int to = -1);
    // The misspelt ones among them.
    std::vector<Range> misspellings(const QString& text, int from = 0, int to = -1);

private:
    SpellChecker();
    void load();
    struct Dictionary;
    std::vector<std::unique_ptr<Dictionary>> dictionaries_;
    bool loaded_ = false;
    std::string loadedFrom_;   // the folder of the dictionaries loaded
    QHash<QString, bool> known_;
    QSet<QString> ignored_;
};

} // namespace appkit
