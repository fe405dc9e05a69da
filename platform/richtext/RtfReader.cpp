/*
 * Gives each read a fresh RtfBuilder and clears the old message first. The free functions wrap one
 * reader for one input.
 */
#include "platform/richtext/RtfReader.h"

#include "platform/richtext/RtfBuilder.h"

namespace rt {

bool RtfReader::read(Document& out) {
    rtf::RtfBuilder builder(data_, loader_);
    error_.clear();
    return builder.run(out, error_);
}

bool ReadRTF(QByteArrayView data, Document& out, QString* error) {
    RtfReader r(data);
    bool ok = r.read(out);
    if (!ok && error) *error = r.errorString();
    return ok;
}

Document ReadRTF(QByteArrayView data) {
    Document d;
    // Drops whatever a failed read left in d.
    if (!ReadRTF(data, d)) d = Document();
    return d;
}

} // namespace rt
