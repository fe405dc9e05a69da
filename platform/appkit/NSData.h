#pragma once
// NSData: an immutable run of bytes. The constructors (dataWith..., and the text
// view's RTF and PDF results) hand their new object to the caller.
#include <QByteArray>

#include "platform/objc/Object.h"
#include "platform/objc/Types.h"

namespace appkit {

class NSData : public objc::Object {
public:
    NSData();
    explicit NSData(QByteArray bytes);
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

objc::Class NSDataClass();

// A new data object (one reference, for the caller).
NSData* MakeData(QByteArray bytes);
// The bytes of an object that should be an NSData; empty for nil and other objects.
QByteArray BytesOf(const objc::Object* data);

} // namespace appkit
