/*
 * One constant table pairs captions with voice names, and the lookups go by row position or by
 * name, so the row order gives an index its meaning.
 */
#include "app/Voices.h"

#include <strings.h>

namespace Voices {

namespace {

struct Row { const char* caption; const char* name; };

// Keep kCount rows: one more does not compile, one fewer leaves null pointers.
const Row kRows[kCount] = {
    {"日本語男(Otoya)", "Otoya"},      {"日本語女(Kyoko)", "Kyoko"},     {"英語男(Alex)", "Alex"},
    {"英語男(Tom)", "Tom"},            {"英語女(Samansa)", "Samansa"},   {"英語女(Susan)", "Susan"},
    {"中国語(Ting-Ting)", "Ting-Ting"}, {"韓国(Yuna)", "Yuna"},           {"フランス男(Tomas)", "Tomas"},
    {"フランス女(Audrey)", "Audrey"},   {"ドイツ男(Markus)", "Markus"},   {"イタリア男(Luca)", "Luca"},
    {"イタリア女(Alice)", "Alice"},     {"スペイン男(Jorge)", "Jorge"},   {"ポルトガル女(Joana)", "Joana"},
    {"ロシヤ男(Yuri)", "Yuri"},         {"ロシヤ女(Milena)", "Milena"},   {"アラビア語(Maged)", "Maged"},
};

} // namespace

std::string NameAt(int index) {
    // The -1 of IndexOf also ends here.
    if (index < 0 || index >= kCount) return "Kyoko";
    return kRows[index].name;
}

int IndexOf(const std::string& name) {
    // The names are ASCII, so an ASCII comparison without case is exact.
    for (int i = 0; i < kCount; ++i)
        if (strcasecmp(kRows[i].name, name.c_str()) == 0) return i;
    return -1;
}

std::string CaptionAt(int index) {
    // No default voice here: -1 or 18 gives an empty caption.
    if (index < 0 || index >= kCount) return {};
    return kRows[index].caption;
}

} // namespace Voices
