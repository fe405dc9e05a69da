/*
 * Runs Qt's own file dialog so that a folder ending in .rtfd behaves as a single document.
 * setTypeFilter prepares the filter entries and, for saving, the endings that accept later adds to
 * a bare name. When opening, a package can be picked by entering it or by accepting it, and both
 * ways store its path and close the dialog. RunFileDialog shows the dialog and prefers that stored
 * path to Qt's selection.
 */
#include "platform/framework/PackageFileDialog.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLineEdit>

#include "platform/framework/FileType.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/Window.h"

namespace fw {

namespace {

// Packages look like the documents they are.
class PackageIcons : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override {
        if (info.isDir() && PackageFileDialog::isPackage(info.filePath())) return QFileIconProvider::icon(QFileIconProvider::File);
        return QFileIconProvider::icon(info);
    }
};

PackageIcons* packageIcons() {
    // One provider serves every dialog and is never deleted, as a dialog does not take ownership
    // of it.
    static PackageIcons* icons = new PackageIcons;
    return icons;
}

} // namespace

PackageFileDialog::PackageFileDialog(QWidget* parent, Mode mode) : QFileDialog(parent), mode_(mode) {
    // The icon provider and the name field looked up in addChosenEnding work only with Qt's own
    // dialog.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setIconProvider(packageIcons());
    if (mode == Mode::Open) {
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode(QFileDialog::ExistingFile);
    } else {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
    }
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString& path) { entered(path); });
}

bool PackageFileDialog::isPackage(const QString& path) {
    // The ending, in upper or lower case, and a directory are both needed: a plain file named like
    // a package is not one.
    return QFileInfo(path).suffix().compare("rtfd", Qt::CaseInsensitive) == 0 && QFileInfo(path).isDir();
}

void PackageFileDialog::setTypeFilter(const std::string& filter, const std::string& choices) {
    // The types the filter names, as one entry; a type that stands for any file, or no
    // type at all, gives the entry for every file.
    QStringList patterns;
    bool anyFile = false, named = false;
    for (const QString& raw : QString::fromStdString(filter).split(';', Qt::SkipEmptyParts)) {
        const std::string name = raw.trimmed().toStdString();
        if (name.empty()) continue;
        named = true;
        const std::vector<std::string> exts = ExtensionsOfFilter(name);
        if (exts.empty()) {
            // No extensions means either a registered type that admits any file or an unknown
            // name; the unknown one is ignored.
            if (FindRegisteredFileType(name)) anyFile = true;
            continue;
        }
        for (const auto& e : exts) {
            const QString pattern = "*." + QString::fromStdString(e);
            if (!patterns.contains(pattern)) patterns << pattern;
        }
    }
    filterEndings_.clear();
    entryEndings_.clear();
    QStringList filters;
    if (mode_ == Mode::Save && !patterns.isEmpty()) {
        // One entry per type, as a save panel offers them, so that the ending can follow the choice.
        for (const QString& p : patterns) filterEndings_ << p.mid(2);
        const std::string offered = choices.empty() ? filter : choices;
        for (const QString& raw : QString::fromStdString(offered).split(';', Qt::SkipEmptyParts)) {
            const std::vector<std::string> exts = ExtensionsOfFilter(raw.trimmed().toStdString());
            if (exts.empty()) continue;
            QStringList own;
            for (const auto& e : exts) own << "*." + QString::fromStdString(e);
            // The type's first extension is the one added to names: jpg and jpeg give the entry
            // "JPG (*.jpg *.jpeg)" and the ending jpg.
            const QString ending = QString::fromStdString(exts.front());
            const QString entry = QStringLiteral("%1 (%2)").arg(ending.toUpper(), own.join(' '));
            if (filters.contains(entry)) continue;
            filters << entry;
            entryEndings_.append({entry, ending});
        }
    } else if (!patterns.isEmpty()) {
        filters << QStringLiteral("書類 (%1)").arg(patterns.join(' '));
    }
    if (anyFile || !named || patterns.isEmpty()) filters << QStringLiteral("すべてのファイル (*)");
    setNameFilters(filters);
    if (!filters.isEmpty()) selectNameFilter(filters.front());
}

// A name without an ending of the filter's, such as the suggested "名称未設定", takes the
// chosen entry's; one that has an ending of the filter keeps it.
void PackageFileDialog::addChosenEnding() {
    if (mode_ != Mode::Save || filterEndings_.isEmpty()) return;
    const QString path = selectedFiles().value(0);
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || QFileInfo(path).isDir()) return;   // a folder typed in is entered
    // Only the part after the last dot counts: with rtf chosen, "memo.v2" becomes "memo.v2.rtf",
    // while "memo.txt" stays if the filter admits txt.
    const QString suffix = QFileInfo(name).suffix();
    for (const QString& e : filterEndings_)
        if (suffix.compare(e, Qt::CaseInsensitive) == 0) return;
    for (const auto& [entry, ending] : entryEndings_) {
        if (entry != selectedNameFilter()) continue;
        const QString named = path + "." + ending;
        selectFile(named);
        // selectFile leaves the name field alone while it has the keyboard, as it has when
        // the user presses Return in it.
        if (auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) field->setText(QFileInfo(named).fileName());
        return;
    }
}

// Qt has already moved into the folder when this runs. Opening takes the package as the choice and
// ends the dialog; saving has to step back out, or the new file would land inside the package.
void PackageFileDialog::entered(const QString& path) {
    if (!isPackage(path)) return;
    const QFileInfo info(path);
    if (mode_ == Mode::Open) {
        chosen_ = info.absoluteFilePath();
        done(QDialog::Accepted);
        return;
    }
    // Saving: back to the folder, with the package's name to write over.
    setDirectory(info.absolutePath());
    selectFile(info.fileName());
}

void PackageFileDialog::accept() {
    // Must come before the selection is read, since it can change the name and with it the branch
    // taken below.
    addChosenEnding();
    const QStringList files = selectedFiles();
    const QString path = files.value(0);
    if (!path.isEmpty()) {
        if (mode_ == Mode::Open && isPackage(path)) {
            chosen_ = QFileInfo(path).absoluteFilePath();
            done(QDialog::Accepted);
            return;
        }
        // Packages are settled here because QFileDialog::accept would enter an existing one as a
        // folder. That bypasses Qt's overwrite question, so it is asked here.
        if (mode_ == Mode::Save && QFileInfo(path).suffix().compare("rtfd", Qt::CaseInsensitive) == 0) {
            if (QFileInfo(path).exists()) {
                MessageDialog ask;
                ask.Icon = MessageDialog::kGraphicCaution;
                ask.Message = "「" + QFileInfo(path).fileName().toStdString() + "」はすでに存在します。置き換えますか？";
                ask.ActionButton.Caption = "置き換える";
                ask.CancelButton.Visible = true;
                // With cancel as the default, Return does not replace the package.
                ask.ActionButton.Default = false;
                ask.CancelButton.Default = true;
                // Any result but the action button, nullptr included, leaves the file dialog open.
                if (ask.ShowModalWithin(nullptr) != &ask.ActionButton) return;
            }
            chosen_ = QFileInfo(path).absoluteFilePath();
            done(QDialog::Accepted);
            return;
        }
    }
    QFileDialog::accept();
    // Qt may have entered a folder or had its overwrite question declined instead of accepting, so
    // the path counts only after checking the result.
    if (result() == QDialog::Accepted && !path.isEmpty()) chosen_ = path;
}

QString RunFileDialog(PackageFileDialog& dialog, Window* parent) {
    if (parent && parent->widget()) {
        dialog.setWindowFlag(Qt::Sheet);
        dialog.setWindowModality(Qt::WindowModal);
    } else {
        dialog.setWindowModality(Qt::ApplicationModal);
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    // After a package was entered, Qt's current folder is the package itself, so the stored path
    // comes first.
    if (!dialog.chosenPath().isEmpty()) return dialog.chosenPath();
    return dialog.selectedFiles().value(0);
}

} // namespace fw
