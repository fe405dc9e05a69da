#pragma once
// A text document that loads what its text refers to by its own rules instead of the
// toolkit's: pictures only from the document's folder or below it, and only files that are
// pictures; no style sheet, nothing from the network or an absolute path. HTML files are
// imported into one, and the text view's document is one (with no folder) so that pasted
// HTML cannot bring the user's files along either.
#include <QHash>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace rt {

// A picture the document refused to load stands as a small image carrying this text key,
// so that drawing it never falls back to reading the name as a file; a save keeps no data of it.
inline constexpr const char* kRefusedPictureKey = "rt-refused";

class ConfinedDocument : public QTextDocument {
public:
    // folder: where the file lies; empty when it has none (no picture is loaded then).
    explicit ConfinedDocument(const QString& folder, QObject* parent = nullptr);
    // The document whose own pictures (held under the names the program gives them, never
    // files) the text may name: a copy from the text view or a drag within it.
    void setKnownPictures(const QTextDocument* known) { known_ = known; }
    // Sentences for the user about pictures that limits left out.
    const QStringList& leftOut() const { return leftOut_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QVariant picture(const QUrl& name);
    QVariant pictureFile(const QString& path);
    QString folder_;
    const QTextDocument* known_ = nullptr;
    QHash<QUrl, QVariant> loaded_;
    QHash<QString, QVariant> byPath_;
    QStringList leftOut_;
};

} // namespace rt
