#pragma once
// What the link, list, spacing and table panels share: a non-modal tool window,
// one of each kind for the application, working on the text view that last
// ordered it front. Its default button applies the fields to that view.
#include <QWidget>

#include <any>

#include "platform/appkit/TextViewRef.h"
#include "platform/framework/Services.h"

class QBoxLayout;
class QPushButton;

namespace appkit {

class ToolPanel : public QWidget {
    Q_OBJECT
public:
    NSTextView* target() const { return target_.get(); }
    // Applies the fields to the target; false when there was nothing to do.
    virtual bool applyFields() = 0;
    QPushButton* defaultButton() const { return ok_; }

protected:
    ToolPanel(const char* name, const QString& title);
    // The fields go into this layout; the buttons follow below it.
    QBoxLayout* body() const { return body_; }
    void addButtons(const QString& okCaption);
    void show(NSTextView& view);
    // When the services answer the panel in place of the user, the answer is applied to
    // the view and the panel goes; an empty answer leaves it to the user.
    template <class Answer>
    void takeAnswer(NSTextView& view, const Answer& shown, bool (*apply)(NSTextView&, const Answer&)) {
        const auto& answer = fw::services().panelAnswer;
        if (!answer) return;
        const std::any given = answer(shown);
        if (const Answer* a = std::any_cast<Answer>(&given)) {
            apply(view, *a);
            hide();
        }
    }
    void keyPressEvent(QKeyEvent* e) override;   // Escape is キャンセル
    void dismiss();   // hides the panel and gives the keyboard back to the document window
    TextViewRef target_;

private:
    QBoxLayout* body_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool placed_ = false;
};

} // namespace appkit
