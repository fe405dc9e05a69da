/*
 * Builds a row of formatting controls for one text view and keeps the two in step. A choice runs
 * one of the apply methods, which changes the selection or typing format and then calls refresh().
 * That reads the formats back and sets the controls, so they show what the text holds and not
 * merely what was asked for. The handlers hang on signals of user action, and refresh() blocks the
 * combo boxes while it writes, so showing a state does not apply it. Rows of the spacing and list
 * boxes are indexes into LineSpacings() and ListStyles(), so boxes and tables must keep the same
 * order.
 */
#include "platform/appkit/FormattingBar.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTextDocument>
#include <QTextList>
#include <QToolButton>

#include "platform/framework/FontSubstitutes.h"
#include "platform/appkit/DigitsValidator.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/SelectionFormat.h"
#include "platform/richtext/TextDocumentBridge.h"

namespace appkit {

namespace {

// The order here is shared by the tips, the object names in build(), align_ and the button group's
// ids, so a change in one has to be made in all.
const Qt::Alignment kAlignments[4] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
const char* const kAlignmentTips[4] = {"左揃え", "中央揃え", "右揃え", "両端揃え"};

// Four lines set as the alignment sets them.
QIcon alignmentIcon(Qt::Alignment a) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(QColor(60, 60, 60), 1.4));
    const int lengths[4] = {14, 9, 12, 7};
    for (int i = 0; i < 4; ++i) {
        const int len = a == Qt::AlignJustify ? 14 : lengths[i];
        int x = 1;
        // For a line of 9 in the 16 pixel icon, centring starts it at 3, and right alignment
        // starts it at 6 so that it ends at 15.
        if (a == Qt::AlignHCenter) x = (16 - len) / 2;
        else if (a == Qt::AlignRight) x = 15 - len;
        p.drawLine(x, 3 + i * 3, x + len, 3 + i * 3);
    }
    return QIcon(pm);
}

// Draws the letter over a bar of the colour. An invalid colour stands for no colour and gives a
// white bar with a red stroke across it. The menus pass an empty letter and get the bar alone.
QIcon swatch(const QColor& c, const QString& letter) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRect(0, 0, 16, 12), Qt::AlignCenter, letter);
    p.fillRect(QRect(1, 12, 14, 4), c.isValid() ? c : QColor(Qt::white));
    if (!c.isValid()) {
        p.setPen(Qt::red);
        p.drawLine(1, 16, 15, 12);
    }
    return QIcon(pm);
}

// The colours of the colour menus: the Format menu's own.
const std::vector<std::pair<QString, QColor>>& menuColors() {
    // Built on the first call and kept, so the reference returned stays good. A QColor made from a
    // QRgb ignores the alpha bits, which is why these values without alpha are still opaque.
    static const std::vector<std::pair<QString, QColor>> colors = {
        {QStringLiteral("黒"), QColor(QRgb(0x000000))},       {QStringLiteral("赤"), QColor(QRgb(0xFF0000))},
        {QStringLiteral("緑"), QColor(QRgb(0x00FF00))},       {QStringLiteral("青"), QColor(QRgb(0x0000FF))},
        {QStringLiteral("シアン"), QColor(QRgb(0x00FFFF))},   {QStringLiteral("マジェンタ"), QColor(QRgb(0xFF00FF))},
        {QStringLiteral("イエロー"), QColor(QRgb(0xFFFF00))}, {QStringLiteral("水色"), QColor(QRgb(0x0080FF))},
        {QStringLiteral("紫"), QColor(QRgb(0x8000FF))},       {QStringLiteral("茶色"), QColor(QRgb(0x996633))},
        {QStringLiteral("オレンジ"), QColor(QRgb(0xFF7F00))}, {QStringLiteral("灰色"), QColor(QRgb(0x333333))},
        {QStringLiteral("淡い灰色"), QColor(QRgb(0x666666))}, {QStringLiteral("白"), QColor(QRgb(0xFFFFFF))},
    };
    return colors;
}

// Without a focus policy the button never takes the keyboard, so typing goes on in the text after
// a click. The tip is also the accessible name, as a button with only an icon has no text to be
// read out.
QToolButton* toggle(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// The index of an entry is its row in the list box and the argument of applyList(). Entry 0 has to
// stay the one without a list: its style is 0, which no named Qt list style uses, and refresh()
// starts its search at 1.
const std::vector<FormattingBar::ListStyle>& FormattingBar::ListStyles() {
    static const std::vector<ListStyle> styles = {
        {QStringLiteral("リストなし"), 0, {}, {}},
        {QStringLiteral("• 黒丸"), QTextListFormat::ListDisc, {}, {}},
        {QStringLiteral("◦ 白丸"), QTextListFormat::ListCircle, {}, {}},
        {QStringLiteral("▪ 四角"), QTextListFormat::ListSquare, {}, {}},
        {QStringLiteral("1. 2. 3."), QTextListFormat::ListDecimal, {}, QStringLiteral(".")},
        {QStringLiteral("(1) (2) (3)"), QTextListFormat::ListDecimal, QStringLiteral("("), QStringLiteral(")")},
        {QStringLiteral("a. b. c."), QTextListFormat::ListLowerAlpha, {}, QStringLiteral(".")},
        {QStringLiteral("A. B. C."), QTextListFormat::ListUpperAlpha, {}, QStringLiteral(".")},
        {QStringLiteral("i. ii. iii."), QTextListFormat::ListLowerRoman, {}, QStringLiteral(".")},
        {QStringLiteral("I. II. III."), QTextListFormat::ListUpperRoman, {}, QStringLiteral(".")},
    };
    return styles;
}

const std::vector<double>& FormattingBar::LineSpacings() {
    static const std::vector<double> v = {1.0, 1.15, 1.5, 2.0, 2.5, 3.0};
    return v;
}

FormattingBar::FormattingBar(NSTextView& view, QWidget* parent) : QWidget(parent), view_(&view) {
    setObjectName("FormattingBar");
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    // The controls must exist before refresh() writes to them.
    build();
    refresh();
}

// Compares exactly, so the caller first brings the alignment down to one of the four values, as
// refresh() does. Anything else gives nullptr.
QToolButton* FormattingBar::alignmentButton(Qt::Alignment a) const {
    for (int i = 0; i < 4; ++i)
        if (kAlignments[i] == a) return align_[i];
    return nullptr;
}

void FormattingBar::build() {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 1, 4, 1);
    row->setSpacing(3);
    QFont small = font();
    // One point smaller than the inherited font but never below 8: 10 becomes 9, and 8.5 becomes
    // 8. A font set in pixels reports -1 and also ends at 8.
    small.setPointSizeF(std::max(8.0, small.pointSizeF() - 1));
    setFont(small);

    family_ = new QComboBox(this);
    family_->setObjectName("InspectorFamily");
    family_->setToolTip(QStringLiteral("フォント"));
    family_->setAccessibleName(QStringLiteral("フォント"));
    family_->setEditable(true);
    // A typed name is used but not added to the list of families.
    family_->setInsertPolicy(QComboBox::NoInsert);
    family_->addItems(fw::FontFamilies());
    family_->setMinimumContentsLength(14);
    // The width follows the 14 characters set above and not the longest family name, which could
    // push the other controls out of the bar.
    family_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The field needs the keyboard for typing, but takes it only by a click and is passed over by
    // Tab.
    family_->setFocusPolicy(Qt::ClickFocus);
    // textActivated comes from a user's choice only, not from the text that refresh() sets.
    connect(family_, &QComboBox::textActivated, this, [this](const QString& f) {
        applyFamily(f);
        returnFocus();
    });
    // A name not in the list activates nothing; Return still hands the keyboard back.
    connect(family_->lineEdit(), &QLineEdit::returnPressed, this, [this] { returnFocus(); });
    row->addWidget(family_);

    style_ = new QComboBox(this);
    style_->setObjectName("InspectorStyle");
    style_->setToolTip(QStringLiteral("スタイル"));
    style_->setAccessibleName(QStringLiteral("スタイル"));
    style_->setMinimumContentsLength(8);
    style_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    style_->setFocusPolicy(Qt::NoFocus);
    connect(style_, &QComboBox::textActivated, this, [this](const QString& s) { applyStyle(s); });
    row->addWidget(style_);

    size_ = new QComboBox(this);
    size_->setObjectName("InspectorSize");
    size_->setToolTip(QStringLiteral("サイズ"));
    size_->setAccessibleName(QStringLiteral("サイズ"));
    size_->setEditable(true);
    size_->setInsertPolicy(QComboBox::NoInsert);
    for (int s : {9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 144, 192, 288}) size_->addItem(QString::number(s));
    // The same range that applySize() accepts.
    size_->setValidator(new QDoubleValidator(1, 1638, 2, size_));
    DigitsValidator::Install(size_);
    size_->setMinimumContentsLength(4);
    size_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    size_->setFocusPolicy(Qt::ClickFocus);
    connect(size_, &QComboBox::textActivated, this, [this](const QString& s) {
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (ok) applySize(v);
        returnFocus();
    });
    // A size typed that is not in the list: the list activates nothing, so Return applies it.
    connect(size_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        bool ok = false;
        const double v = size_->currentText().toDouble(&ok);
        // Return on a size that is in the list has already been handled by textActivated, so only
        // others are applied here: 13.5 is, 14 is not, and neither is applied twice.
        if (ok && size_->findText(size_->currentText()) < 0) applySize(v);
        returnFocus();
    });
    row->addWidget(size_);

    // Makes a button with a colour menu for the text or for its background. The flag background
    // decides which apply method the entries call.
    auto colorButton = [this](const char* name, const QString& tip, bool background) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(b);
        // Only the background can be taken away. The invalid colour passed here is what tells
        // applyBackgroundColor() to remove it.
        if (background)
            menu->addAction(swatch(QColor(), QString()), QStringLiteral("背景色なし"), this,
                            [this] { applyBackgroundColor(QColor()); });
        for (const auto& [caption, color] : menuColors()) {
            // A plain variable for the lambda to capture by value, since the loop's own names are
            // gone when an entry is picked.
            const QColor c = color;
            menu->addAction(swatch(c, QString()), caption, this, [this, c, background] {
                if (background) applyBackgroundColor(c);
                else applyTextColor(c);
            });
        }
        menu->addSeparator();
        menu->addAction(QStringLiteral("その他..."), this, [this, background, tip] {
            const QColor c = QColorDialog::getColor(background ? QColor(Qt::yellow) : QColor(Qt::black), this, tip);
            // Cancelling the dialog returns an invalid colour. It must stop here, or a cancelled
            // background choice would remove the background.
            if (!c.isValid()) return;
            if (background) applyBackgroundColor(c);
            else applyTextColor(c);
        });
        b->setMenu(menu);
        return b;
    };
    textColor_ = colorButton("InspectorTextColor", QStringLiteral("文字の色"), false);
    backColor_ = colorButton("InspectorBackgroundColor", QStringLiteral("文字の背景色"), true);
    row->addWidget(textColor_);
    row->addWidget(backColor_);

    bold_ = toggle(this, "InspectorBold", QStringLiteral("B"), QStringLiteral("ボールド"));
    // Each of the three letters is drawn in the style its button applies.
    QFont bf = bold_->font();
    bf.setBold(true);
    bold_->setFont(bf);
    italic_ = toggle(this, "InspectorItalic", QStringLiteral("I"), QStringLiteral("イタリック"));
    QFont itf = italic_->font();
    itf.setItalic(true);
    italic_->setFont(itf);
    underline_ = toggle(this, "InspectorUnderline", QStringLiteral("U"), QStringLiteral("アンダーライン"));
    QFont uf = underline_->font();
    uf.setUnderline(true);
    underline_->setFont(uf);
    // clicked is sent for user clicks but not for setChecked(), so refresh() can set these buttons
    // without changing the text.
    connect(bold_, &QToolButton::clicked, this, [this](bool on) { applyBold(on); });
    connect(italic_, &QToolButton::clicked, this, [this](bool on) { applyItalic(on); });
    connect(underline_, &QToolButton::clicked, this, [this](bool on) { applyUnderline(on); });
    row->addWidget(bold_);
    row->addWidget(italic_);
    row->addWidget(underline_);

    alignGroup_ = new QButtonGroup(this);
    // Checking one button unchecks the others, which refresh() relies on when it checks only the
    // current alignment. A click on the checked button leaves it checked.
    alignGroup_->setExclusive(true);
    static const char* const names[4] = {"InspectorAlignLeft", "InspectorAlignCenter", "InspectorAlignRight",
                                         "InspectorAlignJustify"};
    for (int i = 0; i < 4; ++i) {
        align_[i] = toggle(this, names[i], QString(), QString::fromUtf8(kAlignmentTips[i]));
        align_[i]->setIcon(alignmentIcon(kAlignments[i]));
        alignGroup_->addButton(align_[i], i);
        row->addWidget(align_[i]);
        const Qt::Alignment a = kAlignments[i];
        connect(align_[i], &QToolButton::clicked, this, [this, a] { applyAlignment(a); });
    }

    spacing_ = new QComboBox(this);
    spacing_->setObjectName("InspectorLineSpacing");
    spacing_->setToolTip(QStringLiteral("行間"));
    spacing_->setAccessibleName(QStringLiteral("行間"));
    spacing_->setFocusPolicy(Qt::NoFocus);
    // 1.15 needs two decimals and the rest get one, as in "2.0". Comparing for equality works
    // since v is the very value written in the table.
    for (double v : LineSpacings()) spacing_->addItem(QString::number(v, 'f', v == 1.15 ? 2 : 1));
    connect(spacing_, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < int(LineSpacings().size())) applyLineSpacing(LineSpacings()[size_t(i)]);
    });
    row->addWidget(spacing_);

    list_ = new QComboBox(this);
    list_->setObjectName("InspectorList");
    list_->setToolTip(QStringLiteral("リスト"));
    list_->setAccessibleName(QStringLiteral("リスト"));
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const ListStyle& s : ListStyles()) list_->addItem(s.caption);
    connect(list_, &QComboBox::activated, this, [this](int i) { applyList(i); });
    row->addWidget(list_);
    row->addStretch(1);
}

// Does nothing once the view is gone.
void FormattingBar::returnFocus() {
    // A choice made, the keyboard goes back to the text, as after a pick from a list.
    if (NSTextView* v = view_.get()) v->focus();
}

// Attributes the text does not set are filled in from the document's default font. Without a view
// or document the bar's own font is returned, so callers get a usable font in any case.
QFont FormattingBar::currentFont() const {
    NSTextView* v = view_.get();
    if (!v || !v->document()) return font();
    return SelectionFormat::charFormat(*v).font().resolve(v->document()->defaultFont());
}

// Leaves the box alone if it already lists the same styles in the same order, which is the usual
// case while the selection moves within one family. After a refill the current row is not
// meaningful until refresh() sets it.
void FormattingBar::fillStyles(const QString& family) {
    QStringList styles = QFontDatabase::styles(family);
    if (styles.isEmpty()) styles = {QStringLiteral("Regular"), QStringLiteral("Bold"), QStringLiteral("Italic"),
                                    QStringLiteral("Bold Italic")};
    if (style_->count() == styles.size()) {
        bool same = true;
        for (int i = 0; i < styles.size() && same; ++i) same = style_->itemText(i) == styles[i];
        if (same) return;
    }
    style_->clear();
    style_->addItems(styles);
}

void FormattingBar::refresh() {
    NSTextView* v = view_.get();
    if (!v || !v->document()) return;
    refreshing_ = true;
    // The blockers last until the method returns and so cover the writes to all five boxes.
    const QSignalBlocker blocks[] = {QSignalBlocker(family_), QSignalBlocker(style_), QSignalBlocker(size_),
                                     QSignalBlocker(spacing_), QSignalBlocker(list_)};
    const QTextCharFormat f = SelectionFormat::charFormat(*v);
    const QFont font = currentFont();
    // the family the text has in the document, not the face a missing font is drawn with
    const QString stored = rt::StoredFamily(f);
    const QString family = stored.isEmpty() ? font.family() : stored;
    // Only a change is written: each write is a text change that a screen reader is told of.
    if (family_->currentText() != family) {
        family_->setEditText(family);
        if (family_->lineEdit()) family_->lineEdit()->setCursorPosition(0);   // the start of a long name shows
    }
    fillStyles(family);
    // The style that names this weight and slant in the family, else the plain words.
    QString styleName = QFontDatabase::styleString(font);
    int si = style_->findText(styleName);
    if (si < 0) {
        // Tried when the family has no style of the database's name. Bold and italic text looks
        // for "Bold Italic", then "Bold Oblique"; plain text looks for "Regular", then "Book".
        const bool b = font.weight() >= QFont::Bold, i = font.italic();
        for (const QString& s : {b && i ? QStringLiteral("Bold Italic") : b ? QStringLiteral("Bold")
                                 : i    ? QStringLiteral("Italic")
                                        : QStringLiteral("Regular"),
                                 b && i ? QStringLiteral("Bold Oblique") : i ? QStringLiteral("Oblique") : QStringLiteral("Book")})
            if ((si = style_->findText(s)) >= 0) break;
    }
    // If no name fits, the first style is shown.
    style_->setCurrentIndex(std::max(0, si));
    // A size set on the text itself comes first, else that of the resolved font.
    const double points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : font.pointSizeF();
    if (const QString shown = QString::number(points, 'g', 5); size_->currentText() != shown) size_->setEditText(shown);
    // Weights above Bold light the button too, while a half-bold one does not.
    bold_->setChecked(font.weight() >= QFont::Bold);
    italic_->setChecked(font.italic());
    underline_->setChecked(f.fontUnderline());
    // The swatches too: each is drawn anew, and its button repainted, when set.
    const std::pair<QColor, QColor> colors{
        f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(Qt::black),
        f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color() : QColor()};
    // swatches_ is empty the first time, so both icons are drawn then whatever the colours are.
    if (!swatches_ || swatches_->first != colors.first) textColor_->setIcon(swatch(colors.first, QStringLiteral("A")));
    if (!swatches_ || swatches_->second != colors.second) backColor_->setIcon(swatch(colors.second, QStringLiteral("a")));
    swatches_ = colors;

    const QTextBlockFormat b = SelectionFormat::blockFormat(*v);
    // Drops the vertical flags, then reduces the rest to one of the four values in kAlignments. An
    // alignment that is not centred, justified or right, an unset one included, counts as left.
    Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    if (a == Qt::AlignCenter || a == Qt::AlignHCenter) a = Qt::AlignHCenter;
    else if (a & Qt::AlignJustify) a = Qt::AlignJustify;
    else if (a & Qt::AlignRight) a = Qt::AlignRight;
    else a = Qt::AlignLeft;
    if (QToolButton* ab = alignmentButton(a)) ab->setChecked(true);
    const double spacing = SelectionFormat::lineSpacing(b);
    // Picks the offered spacing nearest to the real one: 1.2 shows as 1.15. On a tie the smaller
    // stays, as the comparison is strict, so 1.75 shows as 1.5.
    int best = 0;
    for (size_t i = 0; i < LineSpacings().size(); ++i)
        if (std::abs(LineSpacings()[i] - spacing) < std::abs(LineSpacings()[size_t(best)] - spacing)) best = int(i);
    spacing_->setCurrentIndex(best);
    // Row 0 remains if there is no list, or if its format is not among those offered.
    int listIndex = 0;
    if (const auto lf = SelectionFormat::listFormat(*v)) {
        for (size_t i = 1; i < ListStyles().size(); ++i) {
            // Prefix and suffix are compared as well, since two entries share the decimal style. A
            // list whose suffix was never set reads back as empty though Qt numbers it with a dot,
            // so empty also matches ".". A decimal list without either thus finds row 4, and one
            // with "(" and ")" finds row 5.
            const ListStyle& s = ListStyles()[i];
            if (s.style == lf->style() && s.prefix == lf->numberPrefix() &&
                (s.suffix == lf->numberSuffix() || (s.suffix == u"." && lf->numberSuffix().isEmpty()))) {
                listIndex = int(i);
                break;
            }
        }
    }
    list_->setCurrentIndex(listIndex);
    refreshing_ = false;
}

void FormattingBar::applyFamily(const QString& family) {
    NSTextView* v = view_.get();
    // The name may have been typed, so blanks around it are cut and a blank name changes nothing.
    if (!v || family.trimmed().isEmpty()) return;
    QTextCharFormat f;
    f.setFontFamilies({family.trimmed()});
    SelectionFormat::mergeChar(*v, f);
    refresh();
}

void FormattingBar::applyStyle(const QString& style) {
    NSTextView* v = view_.get();
    if (!v) return;
    const QFont current = currentFont();
    // The font is asked for only to read its weight and slant. The size has to be a positive whole
    // number, so 10.5 is passed as 10 and anything below 1 as 1.
    const QFont styled = QFontDatabase::font(current.family(), style, int(std::max(1.0, current.pointSizeF())));
    QTextCharFormat f;
    const bool known = QFontDatabase::styles(current.family()).contains(style);
    const bool bold = known ? styled.weight() >= QFont::Bold : style.contains(u"Bold");
    const bool italic = known ? styled.italic() : (style.contains(u"Italic") || style.contains(u"Oblique"));
    // A style the family has keeps its exact weight, so a light or black one is not flattened to
    // normal or bold. For an unknown name the words choose between Bold and Normal.
    f.setFontWeight(known ? styled.weight() : (bold ? QFont::Bold : QFont::Normal));
    f.setFontItalic(italic);
    SelectionFormat::mergeChar(*v, f);
    refresh();
}

void FormattingBar::applySize(double points) {
    NSTextView* v = view_.get();
    // Out of range sizes are dropped without a refresh.
    if (!v || points < 1 || points > 1638) return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    SelectionFormat::mergeChar(*v, f);
    refresh();
}

void FormattingBar::applyTextColor(const QColor& c) {
    NSTextView* v = view_.get();
    // Unlike the background, text colour has no removal, so an invalid colour is ignored.
    if (!v || !c.isValid()) return;
    QTextCharFormat f;
    f.setForeground(c);
    SelectionFormat::mergeChar(*v, f);
    refresh();
}

// A valid colour is merged like the other attributes. An invalid one removes the background, from
// the selected text if there is any, else from what is typed next.
void FormattingBar::applyBackgroundColor(const QColor& c) {
    NSTextView* v = view_.get();
    if (!v) return;
    QTextCursor cur = v->textCursor();
    if (!c.isValid()) {
        // Taken away run by run: merging cannot remove a property.
        if (cur.hasSelection()) {
            QTextDocument* doc = v->document();
            const int from = cur.selectionStart(), to = cur.selectionEnd();
            QTextCursor work(doc);
            // The edit block makes the changes to all runs a single undo step.
            work.beginEditBlock();
            for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    const QTextFragment frag = it.fragment();
                    // Cuts the run down to its part inside the selection. With a selection from 12
                    // to 30, a run of 8 characters at 10 gives 12 to 18. A run wholly outside
                    // gives s >= e and is passed over.
                    const int s = std::max(from, frag.position()), e = std::min(to, frag.position() + frag.length());
                    if (s >= e) continue;
                    // setCharFormat() replaces the whole format, so it starts from the run's own
                    // one and drops only the background. Font, size and colour stay different from
                    // run to run.
                    QTextCharFormat ff = frag.charFormat();
                    ff.clearBackground();
                    work.setPosition(s);
                    work.setPosition(e, QTextCursor::KeepAnchor);
                    work.setCharFormat(ff);
                }
            work.endEditBlock();
        } else {
            QTextCharFormat f;
            // An empty brush is merged over the typing format, as there is no run of text here to
            // rewrite.
            f.setBackground(Qt::NoBrush);
            v->mergeTypingFormat(f);
        }
        refresh();
        return;
    }
    QTextCharFormat f;
    f.setBackground(c);
    SelectionFormat::mergeChar(*v, f);
    refresh();
}

void FormattingBar::applyBold(bool on) {
    NSTextView* v = view_.get();
    if (!v) return;
    QTextCharFormat f;
    // Switching off gives the normal weight, whatever the weight was before, not the one the text
    // had before it was made bold.
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    SelectionFormat::mergeChar(*v, f);
    refresh();
}

void FormattingBar::applyItalic(bool on) {
    NSTextView* v = view_.get();
    if (!v) return;
    QTextCharFormat f;
    f.setFontItalic(on);
    SelectionFormat::mergeChar(*v, f);
    refresh();
}

void FormattingBar::applyUnderline(bool on) {
    NSTextView* v = view_.get();
    if (!v) return;
    QTextCharFormat f;
    f.setFontUnderline(on);
    SelectionFormat::mergeChar(*v, f);
    refresh();
}

void FormattingBar::applyAlignment(Qt::Alignment a) {
    NSTextView* v = view_.get();
    if (!v) return;
    // Alignment belongs to paragraphs, so it goes through the block formats. The function changes
    // this one property and leaves the others in f as they are.
    SelectionFormat::editBlocks(*v, [a](QTextBlockFormat& f) { f.setAlignment(a); });
    refresh();
}

void FormattingBar::applyLineSpacing(double multiple) {
    NSTextView* v = view_.get();
    if (!v) return;
    // Written with setLineSpacing() and read back in refresh() with lineSpacing(), so the two have
    // to agree on how a multiple is stored.
    SelectionFormat::editBlocks(*v, [multiple](QTextBlockFormat& f) { SelectionFormat::setLineSpacing(f, multiple); });
    refresh();
}

void FormattingBar::applyList(int index) {
    NSTextView* v = view_.get();
    // Keeps the table lookup below within bounds.
    if (!v || index < 0 || index >= int(ListStyles().size())) return;
    const ListStyle& s = ListStyles()[size_t(index)];
    if (s.style == 0) {
        SelectionFormat::setList(*v, std::nullopt);
    } else {
        QTextListFormat f;
        // Style, prefix and suffix are all set from the table, because refresh() compares all
        // three to find the row again.
        f.setStyle(QTextListFormat::Style(s.style));
        f.setNumberPrefix(s.prefix);
        f.setNumberSuffix(s.suffix);
        SelectionFormat::setList(*v, f);
    }
    refresh();
}

} // namespace appkit
