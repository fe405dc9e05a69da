#pragma once
// The inspector bar: the text view's formatting bar above the text, 26 points
// high. It shows the look of the selection (of the first selected character and
// of the paragraph the selection starts in) and applies what is chosen in it to
// the selection, or to what is typed next at a caret.
#include <QColor>
#include <QWidget>
#include <optional>
#include <utility>

#include "platform/appkit/TextViewRef.h"

class QButtonGroup;
class QComboBox;
class QToolButton;

namespace appkit {

class FormattingBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 26;

    FormattingBar(NSTextView& view, QWidget* parent);

    // Shows the selection's look again.
    void refresh();

    // What the controls do, for menus and tests alike.
    void applyFamily(const QString& family);
    void applyStyle(const QString& style);
    void applySize(double points);
    void applyTextColor(const QColor& c);
    void applyBackgroundColor(const QColor& c);   // an invalid colour takes the background away
    void applyBold(bool on);
    void applyItalic(bool on);
    void applyUnderline(bool on);
    void applyAlignment(Qt::Alignment a);
    void applyLineSpacing(double multiple);
    void applyList(int index);   // an index of ListStyles(), 0 = none

    // The list entries: their captions and formats (the first is no list).
    struct ListStyle {
        QString caption;
        int style;   // QTextListFormat::Style, 0 for none
        QString prefix, suffix;
    };
    static const std::vector<ListStyle>& ListStyles();
    static const std::vector<double>& LineSpacings();

    QComboBox* familyBox() const { return family_; }
    QComboBox* styleBox() const { return style_; }
    QComboBox* sizeBox() const { return size_; }
    QToolButton* boldButton() const { return bold_; }
    QToolButton* italicButton() const { return italic_; }
    QToolButton* underlineButton() const { return underline_; }
    QToolButton* alignmentButton(Qt::Alignment a) const;
    QComboBox* lineSpacingBox() const { return spacing_; }
    QComboBox* listBox() const { return list_; }
    QToolButton* textColorButton() const { return textColor_; }
    QToolButton* backgroundColorButton() const { return backColor_; }

private:
    void build();
    void returnFocus();
    void fillStyles(const QString& family);
    QFont currentFont() const;
    TextViewRef view_;
    QComboBox* family_ = nullptr;
    QComboBox* style_ = nullptr;
    QComboBox* size_ = nullptr;
    QToolButton* textColor_ = nullptr;
    QToolButton* backColor_ = nullptr;
    QToolButton* bold_ = nullptr;
    QToolButton* italic_ = nullptr;
    QToolButton* underline_ = nullptr;
    QToolButton* align_[4] = {};
    QButtonGroup* alignGroup_ = nullptr;
    QComboBox* spacing_ = nullptr;
    QComboBox* list_ = nullptr;
    bool refreshing_ = false;
    std::optional<std::pair<QColor, QColor>> swatches_;   // the text and background colours shown
};

} // namespace appkit
