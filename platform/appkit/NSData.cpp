/*
 * Wraps a QByteArray as an NSData object and registers the messages that create, read, slice,
 * compare and save it. None of them changes the bytes of an existing object, which is why copy can
 * hand back the same object with one more reference. Failures come in two forms: an unreadable
 * file or a null buffer with a length gives nil and a failed save gives NO, while a range outside
 * the data throws RangeError.
 */
#include "platform/appkit/NSData.h"

#include <QFile>
#include <cstring>

#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Exceptions.h"
#include "platform/objc/Foundation.h"
#include "platform/objc/String.h"
#include "platform/richtext/AtomicFile.h"

namespace appkit {

namespace {

bool writeFile(const QByteArray& bytes, const std::string& path, bool atomically) {
    const QString p = QString::fromStdString(path);
    if (p.isEmpty()) return false;
    // A new file beside the old one, renamed over it only when it is complete.
    if (atomically) return rt::WriteFileAtomically(p, bytes);
    QFile f(p);
    // Opening already empties the old file, so its contents are gone even if the write then fails;
    // the atomic route avoids that.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // write may store fewer bytes or return -1, and QFile buffers, so a full disk may show only at
    // the flush. Both must succeed.
    return f.write(bytes) == bytes.size() && f.flush();
}

} // namespace

NSData::NSData() { setIsa(NSDataClass()); }

NSData::NSData(QByteArray bytes) : bytes_(std::move(bytes)) { setIsa(NSDataClass()); }

objc::Class NSDataClass() {
    using objc::id;
    using objc::NSUInteger;
    static objc::Class cls = [] {
        objc::ClassBuilder b("NSData", objc::NSObjectClass());
        b.instanceType<NSData>()
            .classMethod("data", [](objc::Class) -> id { return new NSData(); })
            .ownedResult()
            .classMethod("dataWithBytes:length:", [](objc::Class, const void* bytes, NSUInteger length) -> id {
                // Null with length 0 is allowed and gives empty data.
                if (!bytes && length) return nullptr;
                // This QByteArray constructor copies the bytes, so the caller may free or reuse
                // its buffer at once.
                return new NSData(QByteArray(static_cast<const char*>(bytes), qsizetype(length)));
            })
            .ownedResult()
            .classMethod("dataWithContentsOfFile:", [](objc::Class, const std::string& path) -> id {
                QFile f(QString::fromStdString(path));
                // Nil means the file could not be opened; an empty file gives an object of length
                // 0.
                if (!f.open(QIODevice::ReadOnly)) return nullptr;
                return new NSData(f.readAll());
            })
            .ownedResult()
            .classMethod("dataWithData:", [](objc::Class, NSData* other) -> id {
                // Nil gives empty data. Otherwise both objects share one block of bytes, as
                // QByteArray copies only on a write.
                return new NSData(other ? other->bytes() : QByteArray());
            })
            .ownedResult()
            .method("length", [](NSData* self) { return NSUInteger(self->bytes().size()); })
            .method("bytes", [](NSData* self) -> const void* {
                // The pointer leads into the object's own storage, so it is good only while the
                // object lives.
                return self->bytes().isEmpty() ? nullptr : self->bytes().constData();
            })
            // Copies at most `length` bytes, as many as the data holds.
            .method("getBytes:length:", [](NSData* self, void* buffer, NSUInteger length) {
                // Asking for 10 bytes of 4 copies 4 and leaves the rest of the buffer untouched.
                // The count is not reported; callers compare with length.
                const NSUInteger n = std::min<NSUInteger>(length, NSUInteger(self->bytes().size()));
                if (buffer && n) std::memcpy(buffer, self->bytes().constData(), n);
            })
            .method("getBytes:range:", [](NSData* self, void* buffer, objc::NSRange r) {
                const NSUInteger size = NSUInteger(self->bytes().size());
                // Subtracting after the first test avoids location + length, which could wrap
                // round and pass. With 10 bytes, {8, 3} throws because 3 > 2, while {10, 0} is a
                // valid empty range.
                if (r.location > size || r.length > size - r.location)
                    throw objc::RangeError("-[NSData getBytes:range:]: range {" + std::to_string(r.location) + ", " +
                                           std::to_string(r.length) + "} exceeds data length " + std::to_string(size));
                if (buffer && r.length) std::memcpy(buffer, self->bytes().constData() + r.location, r.length);
            })
            .method("subdataWithRange:", [](NSData* self, objc::NSRange r) -> id {
                const NSUInteger size = NSUInteger(self->bytes().size());
                if (r.location > size || r.length > size - r.location)
                    throw objc::RangeError("-[NSData subdataWithRange:]: range exceeds data length " +
                                           std::to_string(size));
                // The slice holds its own bytes and can outlive the data it came from.
                return new NSData(self->bytes().mid(qsizetype(r.location), qsizetype(r.length)));
            })
            .ownedResult()
            .method("isEqualToData:", [](NSData* self, NSData* other) -> objc::BOOL {
                return other && other->bytes() == self->bytes() ? objc::YES : objc::NO;
            })
            .method("isEqual:", [](NSData* self, id other) -> objc::BOOL {
                // Unlike isEqualToData:, the argument may be any object, so its class is checked
                // before the bytes are compared.
                auto* d = dynamic_cast<NSData*>(other);
                return d && d->bytes() == self->bytes() ? objc::YES : objc::NO;
            })
            .method("writeToFile:atomically:", [](NSData* self, const std::string& path, objc::BOOL atomically) -> objc::BOOL {
                return writeFile(self->bytes(), path, atomically) ? objc::YES : objc::NO;
            })
            .method("copy", [](NSData* self) -> id { return self->retain(); });
        return b.cls();
    }();
    return cls;
}

// The array is moved in, so passing a temporary copies no bytes.
NSData* MakeData(QByteArray bytes) { return new NSData(std::move(bytes)); }

// Nil and objects of other classes give an empty array, which a caller cannot tell from empty
// data.
QByteArray BytesOf(const objc::Object* data) {
    auto* d = dynamic_cast<const NSData*>(data);
    return d ? d->bytes() : QByteArray();
}

} // namespace appkit
