#pragma once
// NSURL: a URL; file URLs answer their path. The constructors hand their new
// object to the caller; a string that is no URL gives nil.
#include <QUrl>
#include <string>

#include "platform/objc/Object.h"
#include "platform/objc/Types.h"

namespace appkit {

class NSURL : public objc::Object {
public:
    NSURL();
    explicit NSURL(QUrl url);
    const QUrl& url() const { return url_; }
    // The local path as bytes, kept here so that a C string of it lives as long as the URL.
    const char* fileSystemRepresentation() const;

private:
    QUrl url_;
    mutable std::string localPath_;
};

objc::Class NSURLClass();

} // namespace appkit
