/*
 * Builds the application's font window and passes what is chosen in it to the text view in use. A
 * choice in a list or the size box runs applyFamily(), applyStyle() or applySize(), which look the
 * view up afresh through KeyTextView() and merge a format holding only the changed attributes. The
 * other way round, reflect() reads the view's format and sets the controls, with reflecting_ and
 * blocked signals keeping those writes from coming back as choices. TrackFocus() has to be running
 * when a text view gains the focus for that view to be remembered.
 */
#include "platform/appkit/FontPanel.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/framework/FontSubstitutes.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "platform/appkit/DigitsValidator.h"
#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/SelectionFormat.h"
#include "platform/framework/WindowPlacement.h"

namespace appkit {

namespace {

// A QPointer turns null when the panel is destroyed, so Shared() then makes a new one and
// Existing() returns nullptr instead of a dangling pointer.
QPointer<FontPanel>& shared() {
    static QPointer<FontPanel> panel;
    return panel;
}

TextViewRef& lastFocused() {
    static TextViewRef ref;
    return ref;
}

// Climbs from the widget to the nearest EditorView around it, so focus on a child of the editor
// counts as well. A null widget gives nullptr.
NSTextView* textViewOf(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* e = qobject_cast<EditorView*>(w)) return dynamic_cast<NSTextView*>(NSView::ForWidget(e));
    return nullptr;
}

// Signals are blocked, so marking a row here does not apply it to the text. MatchFixedString
// compares the whole text without regard to case.
void selectText(QListWidget* list, const QString& text) {
    const QSignalBlocker b(list);
    const auto found = list->findItems(text, Qt::MatchFixedString);
    if (found.isEmpty()) {
        list->clearSelection();
        return;
    }
    list->setCurrentItem(found.first());
    list->scrollToItem(found.first());
}

} // namespace

FontPanel& FontPanel::Shared() {
    if (!shared()) shared() = new FontPanel();
    return *shared();
}

FontPanel* FontPanel::Existing() { return shared().data(); }

void FontPanel::TrackFocus() {
    static bool tracking = false;
    // Without an application object the flag stays false, so a later call can still make the
    // connection.
    if (tracking || !qApp) return;
    tracking = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        // Focus going to anything but a text view, the panel's own controls included, leaves the
        // remembered view as it was. That is what lets the panel act on the text while it holds
        // the keyboard itself.
        if (NSTextView* v = textViewOf(now)) {
            lastFocused() = TextViewRef(v);
            if (FontPanel* p = Existing(); p && p->isVisible()) p->reflect(*v);
        }
    });
}

NSTextView* FontPanel::KeyTextView() {
    if (NSTextView* v = textViewOf(QApplication::focusWidget())) return v;
    return lastFocused().get();
}

FontPanel::FontPanel() : QWidget(nullptr, Qt::Tool) {
    setObjectName("FontPanel");
    setWindowTitle(QStringLiteral("フォント"));
    // Closing only hides the window, so its controls and placed_ last until it is shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    preview_ = new QLabel(QStringLiteral("Aa あア亜"), this);
    preview_->setObjectName("FontPanelPreview");
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumHeight(48);
    layout->addWidget(preview_);
    filter_ = new QLineEdit(this);
    filter_->setObjectName("FontPanelFilter");
    filter_->setPlaceholderText(QStringLiteral("フォントを検索"));
    filter_->setClearButtonEnabled(true);
    layout->addWidget(filter_);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("ファミリー"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("スタイル"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("サイズ"), this), 0, 2);
    families_ = new QListWidget(this);
    families_->setObjectName("FontPanelFamilies");
    families_->addItems(fw::FontFamilies());
    styles_ = new QListWidget(this);
    styles_->setObjectName("FontPanelStyles");
    auto* sizeColumn = new QVBoxLayout;
    size_ = new QDoubleSpinBox(this);
    size_->setObjectName("FontPanelSize");
    // The same limits as in applySize().
    size_->setRange(1, 1638);
    size_->setDecimals(1);
    DigitsValidator::Install(size_);
    sizes_ = new QListWidget(this);
    sizes_->setObjectName("FontPanelSizes");
    for (int s : {9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 144, 288}) sizes_->addItem(QString::number(s));
    sizeColumn->addWidget(size_);
    sizeColumn->addWidget(sizes_);
    grid->addWidget(families_, 1, 0);
    grid->addWidget(styles_, 1, 1);
    grid->addLayout(sizeColumn, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid, 1);
    resize(520, 360);

    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& s) {
        // Rows are hidden, not removed, so the current family survives a search and an empty
        // filter brings all rows back.
        for (int i = 0; i < families_->count(); ++i)
            families_->item(i)->setHidden(!s.isEmpty() && !families_->item(i)->text().contains(s, Qt::CaseInsensitive));
    });
    connect(families_, &QListWidget::currentTextChanged, this, [this](const QString& f) {
        // The text is empty when the list loses its current row, which is no choice of the user's.
        if (reflecting_ || f.isEmpty()) return;
        applyFamily(f);
    });
    connect(styles_, &QListWidget::currentTextChanged, this, [this](const QString& s) {
        if (reflecting_ || s.isEmpty()) return;
        applyStyle(s);
    });
    connect(sizes_, &QListWidget::currentTextChanged, this, [this](const QString& s) {
        if (reflecting_ || s.isEmpty()) return;
        applySize(s.toDouble());
    });
    connect(size_, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!reflecting_) applySize(size_->value());
    });
}

// Emptying and refilling leaves no style current, so reflect() selects one afterwards. A family
// without known styles gets four plain names, which applyStyle() reads by their words.
void FontPanel::fillStyles(const QString& family) {
    const QSignalBlocker b(styles_);
    styles_->clear();
    QStringList styles = QFontDatabase::styles(family);
    if (styles.isEmpty()) styles = {QStringLiteral("Regular"), QStringLiteral("Bold"), QStringLiteral("Italic"),
                                    QStringLiteral("Bold Italic")};
    styles_->addItems(styles);
}

void FontPanel::orderFront() {
    TrackFocus();
    // Looked up before the panel is shown, while the text may still have the focus.
    NSTextView* v = KeyTextView();
    if (v) reflect(*v);
    fw::OrderPanelFront(this, placed_, v && v->editor() ? v->editor()->window() : fw::PlacementAnchor());
}

void FontPanel::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FontPanel::reflect(NSTextView& view) {
    if (!view.document()) return;
    reflecting_ = true;
    const QTextCharFormat f = SelectionFormat::charFormat(view);
    // Attributes the text does not set itself come from the document's default font.
    const QFont font = f.font().resolve(view.document()->defaultFont());
    // the family the text has in the document, not the face a missing font is drawn with
    const QString stored = rt::StoredFamily(f);
    const QString family = stored.isEmpty() ? font.family() : stored;
    selectText(families_, family);
    // The styles are refilled before one is selected, since refilling drops the selection.
    fillStyles(family);
    selectText(styles_, QFontDatabase::styleString(font));
    const double points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : font.pointSizeF();
    {
        const QSignalBlocker b(size_);
        size_->setValue(points);
    }
    // Five significant digits without trailing zeros, to match the list's captions: 12.0 gives
    // "12" and finds its row, while 10.5 finds none and clears the selection.
    selectText(sizes_, QString::number(points, 'g', 5));
    reflecting_ = false;
    showPreview();
}

void FontPanel::showPreview() {
    QFont f(families_->currentItem() ? families_->currentItem()->text() : font().family());
    if (styles_->currentItem()) f.setStyleName(styles_->currentItem()->text());
    // Held between 6 and 36 points so that the sample fits the panel: 288 is drawn at 36.
    f.setPointSizeF(std::clamp(size_->value(), 6.0, 36.0));
    preview_->setFont(f);
}

void FontPanel::applyFamily(const QString& family) {
    NSTextView* v = KeyTextView();
    if (!v) return;
    QTextCharFormat f;
    f.setFontFamilies({family});
    SelectionFormat::mergeChar(*v, f);
    reflecting_ = true;
    // The new family has its own styles. The text keeps its weight and slant, as the merged format
    // names only the family.
    fillStyles(family);
    reflecting_ = false;
    showPreview();
}

// Turns a style name into weight and slant, which are what the text receives. If the family has
// the style, the font database supplies both. Otherwise the words decide: "Bold Italic" gives bold
// and italic, "Regular" neither.
void FontPanel::applyStyle(const QString& style) {
    NSTextView* v = KeyTextView();
    if (!v || !v->document()) return;
    const QFont current = SelectionFormat::charFormat(*v).font().resolve(v->document()->defaultFont());
    const QStringList known = QFontDatabase::styles(current.family());
    QTextCharFormat f;
    if (known.contains(style)) {
        // The 12 is only a size to ask with, as just weight and slant are read from this font.
        const QFont styled = QFontDatabase::font(current.family(), style, 12);
        f.setFontWeight(styled.weight());
        f.setFontItalic(styled.italic());
    } else {
        f.setFontWeight(style.contains(u"Bold") ? QFont::Bold : QFont::Normal);
        f.setFontItalic(style.contains(u"Italic") || style.contains(u"Oblique"));
    }
    SelectionFormat::mergeChar(*v, f);
    showPreview();
}

void FontPanel::applySize(double points) {
    NSTextView* v = KeyTextView();
    // Text that is no number reaches here as 0 and is dropped by this test.
    if (!v || points < 1 || points > 1638) return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    SelectionFormat::mergeChar(*v, f);
    {
        const QSignalBlocker b(size_);
        size_->setValue(points);
    }
    showPreview();
}

} // namespace appkit
