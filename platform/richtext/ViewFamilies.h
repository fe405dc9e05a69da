#pragma once
// Which of a document's font families the text view is given by name.
//
// Every family Qt cannot find costs the font matcher a search of its own, and every
// distinct font fills Qt's font cache, which it then trims again and again: a file naming
// tens of thousands of fonts would stop the window. Installed and substituted families
// always go by name, and so do the first few others; text in the rest is drawn by its
// stand-in faces or the default font, its family kept beside the format for saving.
#include <QHash>
#include <QSet>
#include <QString>

namespace rt {

class ViewFamilies {
public:
    // Families neither installed nor substituted that still go to Qt by name.
    static constexpr int kUnknownByName = 256;

    ViewFamilies();
    // Whether text in this family is shown in it (else in the default font); the answer
    // for a family never changes.
    bool byName(const QString& family);
    // Whether the family is installed (as QFontDatabase::hasFamily, without its search).
    bool installed(const QString& family) const { return installed_.contains(family.toLower()); }

private:
    QSet<QString> installed_;       // lower case
    QHash<QString, bool> answers_;
    int unknown_ = 0;
};

} // namespace rt
