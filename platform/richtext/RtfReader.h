#pragma once
// RTF reader: bytes in, Document out.
#include "platform/richtext/Document.h"

#include <QByteArrayView>
#include <functional>

namespace rt {

class RtfReader {
public:
    // Gives the bytes of an attachment named in the text (RTFD packages);
    // sets found to false when there is no such file.
    using AttachmentLoader = std::function<QByteArray(const QString& name, bool& found)>;

    // Groups nested deeper than this are read as part of the deepest one.
    static constexpr int kMaxDepth = 400;

    explicit RtfReader(QByteArrayView data) : data_(data) {}
    void setAttachmentLoader(AttachmentLoader loader) { loader_ = std::move(loader); }

    // Reads the whole input. Damaged input (truncated, unbalanced braces, bad
    // hex) gives what could be read; only input that is not RTF at all fails.
    bool read(Document& out);
    QString errorString() const { return error_; }

private:
    QByteArrayView data_;
    AttachmentLoader loader_;
    QString error_;
};

// The RTF of `data` as a document; false (and a message in *error) when data is not RTF.
bool ReadRTF(QByteArrayView data, Document& out, QString* error = nullptr);
// Convenience form: an empty document when data is not RTF.
Document ReadRTF(QByteArrayView data);

} // namespace rt
