#pragma once
// The find bar: an inline strip above the text with the find field, previous and
// next, the number of matches, and a replace row that opens below it. With
// incremental searching, each change of the field selects the first match from
// where the search began and highlights them all.
#include <QWidget>

#include "platform/appkit/TextViewRef.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace appkit {

class TextFinder;

class FindBar : public QWidget {
    Q_OBJECT
public:
    FindBar(NSTextView& view, TextFinder& finder, QWidget* parent);

    // Shown with the application's find string, the field focused and selected.
    void open(bool withReplace);
    void close();
    void setReplaceShown(bool on);
    bool isReplaceShown() const;
    // The field shows the application's find string again.
    void syncFromFinder();

    QLineEdit* findField() const { return find_; }
    QLineEdit* replaceField() const { return replace_; }
    QLabel* countLabel() const { return count_; }

    void next();
    void previous();
    void replaceOne();
    void replaceAll();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void searchChanged(const QString& s);
    void showCount(bool found);
    TextViewRef view_;
    TextFinder& finder_;
    QLineEdit* find_ = nullptr;
    QLineEdit* replace_ = nullptr;
    QLabel* count_ = nullptr;
    QCheckBox* caseBox_ = nullptr;
    QCheckBox* replaceBox_ = nullptr;
    QWidget* replaceRow_ = nullptr;
    unsigned long startAt_ = 0;   // where an incremental search begins
};

} // namespace appkit
