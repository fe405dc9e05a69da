#pragma once
// RTF writer: Document in, 7-bit RTF out.
//
// Everything outside ASCII is written as \uc0\uN (characters above U+FFFF as
// their two surrogates, values above 32767 negative as RTF wants), so the
// bytes are the same in every code page and readable by any RTF reader.
// Each run is a group holding all of its attributes, so nothing has to be
// reset, and CJK faces carry their charset and their runs the language.
#include "platform/richtext/Document.h"

#include <QByteArray>

namespace rt {

class RtfWriter {
public:
    enum class Attachments {
        Embed,      // pictures as \pict (PNG or JPEG data in hex); other files are left out
        Package,    // {{\NeXTGraphic name \widthN \heightN}\'ac} for an RTFD package; names from fileNames
    };
    explicit RtfWriter(const Document& doc) : doc_(doc) {}
    void setAttachments(Attachments mode, std::vector<QString> fileNames = {}) {
        mode_ = mode;
        names_ = std::move(fileNames);
    }
    QByteArray write() const;

private:
    const Document& doc_;
    Attachments mode_ = Attachments::Embed;
    std::vector<QString> names_;   // per attachment, in Document::attachments order
};

// The RTF of a whole document, pictures embedded.
QByteArray WriteRTF(const Document& doc);

} // namespace rt
