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
    void setTypeFilter(const std::string& filter);
    // The path chosen, "" when none.
    QString chosenPath() const { return chosen_; }

    static bool isPackage(const QString& path);

    void accept() override;

private:
    void entered(const QString& path);
    Mode mode_;
    QString chosen_;
};

// Shows the dialog modally, as a sheet on the parent when there is one; the path chosen or "".
QString RunFileDialog(PackageFileDialog& dialog, Window* parent);

} // namespace fw
