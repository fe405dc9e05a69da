// Message, open and save dialogs and the colour picker: the real dialogs' buttons
// and package handling, and the answerers that stand in for the user in tests.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/framework/Application.h"
#include "platform/framework/FileType.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/OpenDialog.h"
#include "platform/framework/PackageFileDialog.h"
#include "platform/framework/SaveAsDialog.h"
#include "platform/framework/SelectColor.h"
#include "tests/platform/controls/ControlsFixture.h"
#include "tests/support/TempDir.h"

namespace {

using vmtest::ControlsTest;

// Runs f on the modal box once it shows; gives up (closing it) rather than hang.
void onModalBox(std::function<void(QMessageBox&)> f) {
    // Both are on the heap because the polling goes on after onModalBox has returned, while the
    // caller waits in the dialog's own event loop.
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [f, tries, poll] {
        // The cast gives null both when nothing modal is up and when the modal widget is of
        // another kind; either way the look counts as a failed try.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            f(*box);
            return;
        }
        // The 201st failed look gives up, about two seconds in at 10 ms apart. Closing whatever is
        // modal lets the blocked call return, so the test can fail on its expectations.
        if (++*tries > 200) {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    // Zero delay still means waiting for an event loop, so this has to be called before the dialog
    // is shown: the loop the dialog starts is what runs the first look. By then the caller is
    // blocked there, and locals that f captured by reference are still alive.
    QTimer::singleShot(0, *poll);
}

// Compares the whole caption, so asking for 保存 does not pick 保存しない. Null when no button has it.
QAbstractButton* buttonNamed(QMessageBox& box, const QString& caption) {
    for (QAbstractButton* b : box.buttons())
        if (b->text() == caption) return b;
    return nullptr;
}

class SavePromptTest : public ControlsTest {
protected:
    // The save prompt as the document commands set it up.
    void SetUp() override {
        // The base goes first: it makes the window that the tests pass as the prompt's parent.
        ControlsTest::SetUp();
        d.Icon = fw::MessageDialog::kGraphicCaution;
        d.ActionButton.Caption = "保存";
        d.CancelButton.Visible = true;
        d.AlternateActionButton.Visible = true;
        d.AlternateActionButton.Caption = "保存しない";
        d.ActionButton.Default = true;
        d.Message = "アプリを閉じる前に、変更した書類を保存しますか？";
        d.Explanation = "保存しない場合は、変更した部分は破棄されます。 ";
    }
    // Answers come back as pointers to this dialog's own buttons, so it has to outlive them; the
    // tests compare addresses, not captions.
    fw::MessageDialog d;
};

TEST_F(SavePromptTest, TheSheetShowsItsButtonsAndReturnsThePressedOne) {
    QStringList captions;
    QString defaultCaption, text, info;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
    // Everything is copied out while the box is up and checked after the modal call has returned.
    onModalBox([&](QMessageBox& box) {
        for (QAbstractButton* b : box.buttons()) captions << b->text();
        defaultCaption = box.defaultButton() ? box.defaultButton()->text() : QString();
        text = box.text();
        info = box.informativeText();
        icon = box.icon();
        parent = box.parentWidget();
        // The click goes last, since it answers the box and ends the modal call.
        buttonNamed(box, "保存しない")->click();
    });
    fw::MessageDialogButton* answer = d.ShowModalWithin(window);
    EXPECT_EQ(answer, &d.AlternateActionButton);
    // Sorted because QMessageBox places its buttons by the platform's habits. キャンセル was not set in
    // SetUp, so it is the cancel button's own default caption.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"キャンセル", "保存", "保存しない"}));
    EXPECT_EQ(defaultCaption, "保存");
    EXPECT_EQ(text, "アプリを閉じる前に、変更した書類を保存しますか？");
    // Compared with the field itself, whose text ends in a space, so trimming on the way to the
    // box would fail here.
    EXPECT_EQ(info.toStdString(), d.Explanation);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(parent, window->widget());
}

TEST_F(SavePromptTest, EscapeAnswersWithTheCancelButton) {
    onModalBox([](QMessageBox& box) {
        // The key is sent straight to the box, so the test does not depend on which widget has the
        // focus. The default button is 保存, yet Escape has to give the cancel button.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &esc);
    });
    EXPECT_EQ(d.ShowModalWithin(window), &d.CancelButton);
}

TEST_F(SavePromptTest, AnAnswererStandsInForTheUser) {
    fw::Window* askedOn = nullptr;
    std::string asked;
    // With an answerer set, no box needs to be polled for. It returns a button of the dialog it
    // was handed, so the address check below also shows that this was d itself and not a copy.
    fw::services().messageDialog = [&](fw::MessageDialog& dialog, fw::Window* parent) {
        askedOn = parent;
        asked = dialog.Message;
        return &dialog.ActionButton;
    };
    EXPECT_EQ(d.ShowModalWithin(window), &d.ActionButton);
    EXPECT_EQ(askedOn, window);
    EXPECT_EQ(asked, d.Message);
    // A null answer has to come through as null, here also without a parent window.
    fw::services().messageDialog = [](fw::MessageDialog&, fw::Window*) { return nullptr; };
    EXPECT_EQ(d.ShowModal(), nullptr);
}

// Sets up a package, which on disk is a folder with a file in it, beside a plain file. The folder
// ends in capitals and the registered extension is in small letters, so the tests cover names that
// differ from their type in case.
class FileDialogTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        QDir(QString::fromStdString(dir.path())).mkpath("Memo.RTFD");
        dir.write("Memo.RTFD/TXT.rtf", "{\\rtf1 x}");
        dir.write("a.txt", "a");
        rtf.SetName("application/rtf");
        rtf.SetExtensions("rtf");
        rtfd.SetName("application/rtfd");
        rtfd.SetExtensions("rtfd");
        // The results are dropped; the calls are made so that filters, which give a type just by
        // its name, can find its extensions.
        rtf.ToText();
        rtfd.ToText();
    }
    QString path(const std::string& name) const { return QString::fromStdString(dir.file(name)); }
    vmtest::TempDir dir;
    fw::FileType rtf, rtfd;
};

TEST_F(FileDialogTest, OpeningAPackageChoosesItInsteadOfEnteringIt) {
    fw::PackageFileDialog chooser(window->widget(), fw::PackageFileDialog::Mode::Open);
    chooser.setDirectory(path(""));
    chooser.selectFile("Memo.RTFD");
    // Accepted without being shown. A plain QFileDialog that opens files would go into a chosen
    // folder here and stay unaccepted.
    chooser.accept();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.chosenPath(), QDir(path("Memo.RTFD")).absolutePath());

    // A double-click enters folders: entering a package chooses it too.
    fw::PackageFileDialog clicked(window->widget(), fw::PackageFileDialog::Mode::Open);
    // Emitting the signal by hand stands in for the double-click.
    emit clicked.directoryEntered(path("Memo.RTFD"));
    EXPECT_EQ(clicked.result(), QDialog::Accepted);
    EXPECT_EQ(clicked.chosenPath(), QDir(path("Memo.RTFD")).absolutePath());

    // An ordinary folder is still entered.
    QDir(path("")).mkpath("Books00");
    // A new dialog, because the result of the one before is already Accepted and would hide a
    // mistake here.
    fw::PackageFileDialog folder(window->widget(), fw::PackageFileDialog::Mode::Open);
    emit folder.directoryEntered(path("Books00"));
    EXPECT_NE(folder.result(), QDialog::Accepted);
    EXPECT_TRUE(folder.chosenPath().isEmpty());
}

TEST_F(FileDialogTest, SavingOverAPackageAsksFirst) {
    int asked = 0;
    bool replace = false;
    // replace is captured by reference, so setting it further down changes the answer for the
    // saves after it.
    fw::services().messageDialog = [&](fw::MessageDialog& m, fw::Window*) {
        ++asked;
        return replace ? &m.ActionButton : &m.CancelButton;
    };
    auto save = [&](const QString& name) {
        // Handed out by pointer since a dialog cannot be copied and its result is read after the
        // lambda ends.
        auto dialog = std::make_unique<fw::PackageFileDialog>(window->widget(), fw::PackageFileDialog::Mode::Save);
        dialog->setDirectory(path(""));
        dialog->selectFile(name);
        dialog->accept();
        return dialog;
    };
    auto fresh = save("New.rtfd");
    EXPECT_EQ(fresh->result(), QDialog::Accepted);
    EXPECT_EQ(fresh->chosenPath(), QDir(path("New.rtfd")).absolutePath());
    EXPECT_EQ(asked, 0);

    auto kept = save("Memo.RTFD");
    EXPECT_NE(kept->result(), QDialog::Accepted);
    replace = true;
    auto replaced = save("Memo.RTFD");
    EXPECT_EQ(replaced->result(), QDialog::Accepted);
    EXPECT_EQ(replaced->chosenPath(), QDir(path("Memo.RTFD")).absolutePath());
    // One question for the refused save and one for the agreed one; New.rtfd did not exist and
    // added none.
    EXPECT_EQ(asked, 2);
}

TEST_F(FileDialogTest, TheFilterOffersTheExtensionsOfItsRegisteredTypes) {
    fw::PackageFileDialog chooser(window->widget(), fw::PackageFileDialog::Mode::Open);
    chooser.setTypeFilter("application/rtfd;application/rtf");
    // When opening, the types share one entry, in the order of the filter string: rtfd comes first
    // though rtf was registered first.
    EXPECT_EQ(chooser.nameFilters(), (QStringList{"書類 (*.rtfd *.rtf)"}));
    fw::FileType any;
    any.SetName("Any");
    any.SetMacType("????");
    any.ToText();
    // A type for any file adds the entry for every file; the list is never empty.
    chooser.setTypeFilter("application/rtf;Any");
    EXPECT_EQ(chooser.nameFilters(), (QStringList{"書類 (*.rtf)", "すべてのファイル (*)"}));
    chooser.setTypeFilter("");
    EXPECT_EQ(chooser.nameFilters(), (QStringList{"すべてのファイル (*)"}));
}

TEST_F(FileDialogTest, SavingOffersEachTypeAndGivesANameWithoutOneOfItsEndingsTheChosenOne) {
    fw::FileType xml;
    xml.SetName("text/xml");
    // Given with its dot, unlike the fixture's types; the entry below still reads *.xml, not
    // *..xml.
    xml.SetExtensions(".xml");
    xml.ToText();
    const std::string filter = "application/rtfd;application/rtf;text/xml";
    const std::string choices = "application/rtfd;application/rtf";
    fw::PackageFileDialog offered(window->widget(), fw::PackageFileDialog::Mode::Save);
    // The first list holds the endings that may stay on a name, the second the types offered as
    // entries. Without the second, as in the next dialog, the whole first list is offered, one
    // entry per type.
    offered.setTypeFilter(filter, choices);
    EXPECT_EQ(offered.nameFilters(), (QStringList{"RTFD (*.rtfd)", "RTF (*.rtf)"}));
    EXPECT_EQ(offered.selectedNameFilter(), "RTFD (*.rtfd)");
    fw::PackageFileDialog every(window->widget(), fw::PackageFileDialog::Mode::Save);
    every.setTypeFilter(filter);
    EXPECT_EQ(every.nameFilters(), (QStringList{"RTFD (*.rtfd)", "RTF (*.rtf)", "XML (*.xml)"}));

    // entry counts into the offered list: 0 is RTFD, 1 is RTF. So Report.final with entry 1 gains
    // .rtf, as .final is no ending of the filter, while Memo.Rtf with entry 0 keeps its ending and
    // its capitals.
    struct Case { const char* typed; int entry; const char* saved; };
    const Case cases[] = {
        {"名称未設定", 0, "名称未設定.rtfd"},
        {"名称未設定", 1, "名称未設定.rtf"},
        {"Report.final", 1, "Report.final.rtf"},   // a title keeps its dots
        {"memo.rtf", 0, "memo.rtf"},               // an ending of the filter stays, whatever the entry
        {"Memo.Rtf", 0, "Memo.Rtf"},
        {"data.xml", 1, "data.xml"},               // in the filter though not offered: the writer answers
    };
    for (const Case& c : cases) {
        fw::PackageFileDialog dialog(window->widget(), fw::PackageFileDialog::Mode::Save);
        dialog.setDirectory(path(""));
        dialog.setTypeFilter(filter, choices);
        // Has to follow setTypeFilter, which fills the list that the index looks into.
        dialog.selectNameFilter(dialog.nameFilters().value(c.entry));
        dialog.selectFile(QString::fromUtf8(c.typed));
        // Accepted as a user does: the dialog up, the name field holding the keyboard.
        dialog.show();
        // Qt gives the keyboard focus to a widget in the active window, so without this the focus
        // check below would fail.
        QApplication::setActiveWindow(&dialog);
        auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(field, nullptr);
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(QFileInfo(dialog.chosenPath()).fileName().toStdString(), c.saved) << c.typed;
        // absolutePath drops a closing slash, so both sides have the same form.
        EXPECT_EQ(QFileInfo(dialog.chosenPath()).absolutePath(), QDir(path("")).absolutePath()) << c.typed;
    }

    // A folder typed in is entered, not saved to; a dialog for any file adds nothing.
    QDir(path("")).mkpath("Books00");
    fw::PackageFileDialog folder(window->widget(), fw::PackageFileDialog::Mode::Save);
    folder.setDirectory(path(""));
    folder.setTypeFilter(filter, choices);
    folder.selectFile("Books00");
    folder.accept();
    // The folder's name matches no ending of the filter, but it must not become Books00.rtfd: the
    // existing folder is noticed first.
    EXPECT_NE(folder.result(), QDialog::Accepted);
    fw::PackageFileDialog anyFile(window->widget(), fw::PackageFileDialog::Mode::Save);
    anyFile.setDirectory(path(""));
    anyFile.setTypeFilter("");
    anyFile.selectFile("voice");
    anyFile.accept();
    EXPECT_EQ(QFileInfo(anyFile.chosenPath()).fileName(), "voice");
}

TEST_F(FileDialogTest, AnswerersSeeTheDialogsSettingsAndStandInForTheUser) {
    // The return type is spelled out so that the lambda gives a FolderItemPtr; the save answerer
    // below returns a bare nullptr and would not fit otherwise.
    fw::services().openDialog = [&](const fw::OpenDialog& d, fw::Window* parent) -> fw::FolderItemPtr {
        EXPECT_EQ(d.Filter, "application/rtf;application/rtfd");
        EXPECT_EQ(d.InitialFolder->NativePath(), dir.path());
        EXPECT_EQ(parent, window);
        return fw::FolderItem::FromPath(dir.file("Memo.RTFD"));
    };
    fw::OpenDialog open;
    open.Filter = "application/rtf;application/rtfd";
    open.InitialFolder = fw::FolderItem::FromPath(dir.path());
    auto chosen = open.ShowModalWithin(window);
    // Also shows that the answerer ran, and with it the expectations inside it.
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Name(), "Memo.RTFD");

    std::string suggested;
    fw::services().saveAsDialog = [&](const fw::SaveAsDialog& d, fw::Window*) -> fw::FolderItemPtr {
        suggested = d.SuggestedFileName;
        return nullptr;   // cancelled
    };
    fw::SaveAsDialog save;
    save.SuggestedFileName = "名称未設定";
    EXPECT_EQ(save.ShowModalWithin(window), nullptr);
    // A null result alone could come from elsewhere; the recorded name proves that the answerer
    // was asked.
    EXPECT_EQ(suggested, "名称未設定");
}

TEST_F(FileDialogTest, QtsOwnDialogTextsAreJapanese) {
    const QString catalog = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm";
    // The catalogue belongs to the Qt installation, so its absence skips the test instead of
    // failing it.
    if (!QFile::exists(catalog)) GTEST_SKIP() << catalog.toStdString() << " is not installed (qt6-translations-l10n)";
    // Loaded before the dialog is built, so that its widgets take their texts from the catalogue.
    ASSERT_TRUE(fw::LoadQtTranslations());
    fw::PackageFileDialog chooser(window->widget(), fw::PackageFileDialog::Mode::Open);
    auto text = [&](const char* name) {
        if (auto* label = chooser.findChild<QLabel*>(name)) return label->text();
        // A missing label gives a text such as (no lookInLabel), which is not Japanese, so the
        // check fails and names the label.
        return QString("(no %1)").arg(name);
    };
    // One character from U+3040 up, where hiragana begins, is enough, so a label with a Latin
    // shortcut letter in it still passes. Plain "Cancel" lies wholly below and fails.
    auto isJapanese = [](const QString& s) {
        for (QChar c : s)
            if (c.unicode() >= 0x3040) return true;
        return false;
    };
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
        EXPECT_TRUE(isJapanese(text(name))) << name << ": " << text(name).toStdString();
    auto* box = chooser.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(box, nullptr);
    QPushButton* cancel = box->button(QDialogButtonBox::Cancel);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(isJapanese(cancel->text())) << cancel->text().toStdString();
}

TEST(SelectColorTest, TheAnswerSetsTheColourOrLeavesIt) {
    // No window is needed here, so the test uses no fixture and holds its own services.
    vmtest::TestServices services;
    std::string prompt;
    fw::Color start;
    fw::services().selectColor = [&](fw::Color initial, const std::string& p) -> std::optional<fw::Color> {
        prompt = p;
        start = initial;
        return fw::Color::FromHex(0x804000);
    };
    fw::Color c = fw::Color::FromHex(0x000000);
    EXPECT_TRUE(fw::SelectColor(c, "テキストカラー選択"));
    EXPECT_EQ(c, fw::Color::FromHex(0x804000));
    EXPECT_EQ(prompt, "テキストカラー選択");
    // c has been overwritten by now; start kept what the picker was given, the colour from before
    // the call.
    EXPECT_EQ(start, fw::Color::FromHex(0x000000));

    // No value stands for a cancelled picker: the call returns false and the caller's colour stays
    // as it was.
    fw::services().selectColor = [](fw::Color, const std::string&) { return std::nullopt; };
    fw::Color kept = fw::Color::FromHex(0xFFFFFF);
    EXPECT_FALSE(fw::SelectColor(kept, "バックカラー選択"));
    EXPECT_EQ(kept, fw::Color::FromHex(0xFFFFFF));
}

} // namespace
