/*
 * Wraps a QUrl as a native object whose URL is fixed at construction. The two class methods check
 * their text before making one and answer nil when it is unusable; the instance methods read the
 * stored QUrl. The file system form of the path is kept in the object, since its caller gets a
 * bare pointer.
 */
#include "platform/appkit/NSURL.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Foundation.h"
#include "platform/objc/String.h"

namespace appkit {

NSURL::NSURL() { setIsa(NSURLClass()); }

NSURL::NSURL(QUrl url) : url_(std::move(url)) { setIsa(NSURLClass()); }

const char* NSURL::fileSystemRepresentation() const {
    // toLocalFile is empty for a URL that is not a local file, so the caller then gets an empty C
    // string and not a null pointer.
    localPath_ = QFile::encodeName(url_.toLocalFile()).toStdString();
    return localPath_.c_str();
}

objc::Class NSURLClass() {
    using objc::id;
    static objc::Class cls = [] {
        objc::ClassBuilder b("NSURL", objc::NSObjectClass());
        b.instanceType<NSURL>()
            .classMethod("fileURLWithPath:", [](objc::Class, const std::string& path) -> id {
                if (path.empty()) return nullptr;
                // A relative path is taken from the current folder, as the file system does.
                const QString p = QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
                // With /tmp as the current folder, "a/../b" becomes /tmp/a/../b and then /tmp/b,
                // and the URL is made from that.
                return new NSURL(QUrl::fromLocalFile(p));
            })
            .ownedResult()
            .classMethod("URLWithString:", [](objc::Class, const std::string& text) -> id {
                // StrictMode makes malformed text invalid where the default mode would try to mend
                // it, so the check below can refuse it.
                QUrl u(QString::fromStdString(text), QUrl::StrictMode);
                if (text.empty() || !u.isValid()) return nullptr;
                return new NSURL(u);
            })
            .ownedResult()
            .method("path", [](NSURL* self) -> id {
                // For other schemes only the path part of the URL is returned, without host or
                // query.
                const QString p = self->url().isLocalFile() ? self->url().toLocalFile() : self->url().path();
                return objc::MakeString(p.toStdString());
            })
            .ownedResult()
            .method("absoluteString", [](NSURL* self) -> id {
                return objc::MakeString(self->url().toString(QUrl::FullyEncoded).toStdString());
            })
            .ownedResult()
            .method("lastPathComponent", [](NSURL* self) -> id {
                return objc::MakeString(self->url().fileName().toStdString());
            })
            .ownedResult()
            .method("scheme", [](NSURL* self) -> id { return objc::MakeString(self->url().scheme().toStdString()); })
            .ownedResult()
            .method("isFileURL", [](NSURL* self) -> objc::BOOL { return self->url().isLocalFile() ? objc::YES : objc::NO; })
            .method("fileSystemRepresentation", [](NSURL* self) { return self->fileSystemRepresentation(); })
            .method("isEqual:", [](NSURL* self, id other) -> objc::BOOL {
                auto* u = dynamic_cast<NSURL*>(other);
                // nil and objects of other classes leave u null and compare as unequal.
                return u && u->url() == self->url() ? objc::YES : objc::NO;
            })
            .method("description", [](NSURL* self) -> id {
                return objc::MakeString(self->url().toString().toStdString());
            })
            .ownedResult()
            .method("copy", [](NSURL* self) -> id { return self->retain(); });
        return b.cls();
    }();
    return cls;
}

} // namespace appkit
