#pragma once
// Inside the framework only: the open and save dialog, in which an .rtfd package
// is a document: choosing or double-clicking it picks it, it is never entered.
#include <QFileDialog>
#include <QString>
#include <string>

namespace fw {

class Window;

class PackageFileDialog : public QFileDialog {
public:
    enum class Mode { Open, Save };
    PackageFileDialog(QWidget* parent, Mode mode);

    // The filter text of registered file type names; "" or one admitting any file shows every file.
    // Opening offers the filter's types as one entry. Saving offers each type of `choices`
    // (names joined with ";", "" for every type of the filter) as an entry of its own, the
    // first chosen, and a name that ends in none of the filter's endings gets the chosen
    // entry's ending.
    void setTypeFilter(const std::string& filter, const std::string& choices = "");
    // The path chosen, "" when none.
    QString chosenPath() const { return chosen_; }

    static bool isPackage(const QString& path);

    void accept() override;

private:
    void entered(const QString& path);
    void addChosenEnding();
    Mode mode_;
    QStringList filterEndings_;              // saving: the endings that the filter admits
    QList<QPair<QString, QString>> entryEndings_;   // saving: each entry and its ending
    QString chosen_;
};

// Shows the dialog modally, as a sheet on the parent when there is one; the path chosen or "".
QString RunFileDialog(PackageFileDialog& dialog, Window* parent);

} // namespace fw
