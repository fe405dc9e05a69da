#pragma once
// The find panel: one non-modal window for the whole application, working on the
// text view that last ordered it front. Find and replace fields, case, whole-word
// and wrap-around options, and the buttons of the classic panel.
#include <QWidget>
#include <optional>

#include "platform/appkit/TextViewRef.h"
#include "platform/objc/Types.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace appkit {

class FindPanel : public QWidget {
    Q_OBJECT
public:
    static FindPanel& Shared();
    // nullptr before it was first made.
    static FindPanel* Existing();

    // Shown and raised, searching view.
    void orderFront(NSTextView& view);
    NSTextView* target() const { return target_.get(); }
    void syncFromFinder();

    QLineEdit* findField() const { return find_; }
    QLineEdit* replaceField() const { return replace_; }
    QLabel* statusLabel() const { return status_; }

    // The buttons.
    void next();
    void previous();
    void replace();
    void replaceAndFind();
    void replaceAll(bool inSelection);

protected:
    void keyPressEvent(QKeyEvent* e) override;   // Escape closes the panel

private:
    FindPanel();
    void takeFields();
    void report(bool found);
    TextViewRef target_;
    QLineEdit* find_ = nullptr;
    QLineEdit* replace_ = nullptr;
    QCheckBox* caseBox_ = nullptr;
    QCheckBox* wordsBox_ = nullptr;
    QCheckBox* wrapBox_ = nullptr;
    QCheckBox* selectionBox_ = nullptr;
    QLabel* status_ = nullptr;
    bool placed_ = false;
    // The user's own selection, and the match that typing in the find field selected
    // over it: replacing in the selection acts on the former while the latter is shown.
    objc::NSRange chosen_{};
    std::optional<objc::NSRange> typedHit_;
};

} // namespace appkit
