// libFuzzer target: the RTF reader and every writer over what it reads.
#include "platform/richtext/HtmlWriter.h"
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::Document doc;
    if (!rt::ReadRTF(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), doc)) return 0;
    // The model's own rules must hold for whatever the input was.
    if (doc.runs.empty() || doc.runs.front().start != 0) std::abort();
    if (doc.paragraphs.size() != size_t(doc.text.count(u'\n')) + 1) std::abort();
    for (const rt::Attachment& a : doc.attachments)
        if (a.position < 0 || a.position >= doc.text.size() || doc.text.at(a.position).unicode() != 0xFFFC) std::abort();
    const QByteArray rtf = rt::WriteRTF(doc);
    rt::Document back;
    if (!rt::ReadRTF(rtf, back)) std::abort();
    // what could not be decoded is saved as U+FFFD itself
    if (QString(back.text).remove(QChar(0xFFFC)) != QString(doc.text).remove(QChar(0xFFFC)))
        std::abort();
    rt::ToHTML(doc);
    rt::ToPlainText(doc);
    return 0;
}
