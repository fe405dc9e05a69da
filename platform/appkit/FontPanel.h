#pragma once
// The font panel: one non-modal window for the application. Family, style and
// size chosen in it go at once to the selection (or the typing attributes) of the
// key text view, the one holding the keyboard focus or, while the panel has it,
// the one that had it last. It shows the look of that selection when it opens
// and as the selection moves.
#include <QWidget>

#include "platform/appkit/TextViewRef.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QDoubleSpinBox;

namespace appkit {

class FontPanel : public QWidget {
    Q_OBJECT
public:
    static FontPanel& Shared();
    static FontPanel* Existing();
    // The text view the panel works on now.
    static NSTextView* KeyTextView();
    // Starts following which text view holds the focus (once).
    static void TrackFocus();

    void orderFront();
    // Shows the look of the view's selection when it is the key text view.
    void reflect(NSTextView& view);

    void applyFamily(const QString& family);
    void applyStyle(const QString& style);
    void applySize(double points);

    QListWidget* familyList() const { return families_; }
    QListWidget* styleList() const { return styles_; }
    QDoubleSpinBox* sizeBox() const { return size_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;   // Escape closes the panel

private:
    FontPanel();
    void fillStyles(const QString& family);
    void showPreview();
    QLineEdit* filter_ = nullptr;
    QListWidget* families_ = nullptr;
    QListWidget* styles_ = nullptr;
    QListWidget* sizes_ = nullptr;
    QDoubleSpinBox* size_ = nullptr;
    QLabel* preview_ = nullptr;
    bool reflecting_ = false;
    bool placed_ = false;
};

} // namespace appkit
