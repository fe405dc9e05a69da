#pragma once
// The document an HTML file is imported into. It loads what the page refers to by its own
// rules instead of the toolkit's: pictures only from the page's folder or below it, and
// only files that are pictures; no style sheet, nothing from the network or an absolute path.
#include <QHash>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace rt {

class HtmlPage : public QTextDocument {
public:
    // folder: where the HTML file lies; empty when it has none (no picture is loaded then).
    explicit HtmlPage(const QString& folder);
    // Sentences for the user about pictures that limits left out.
    const QStringList& leftOut() const { return leftOut_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QVariant picture(const QUrl& name);
    QString folder_;
    QHash<QUrl, QVariant> loaded_;
    QStringList leftOut_;
};

} // namespace rt
