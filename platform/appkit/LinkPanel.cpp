/*
 * Fills an address field and a text field from the link at the selection, and writes the answer
 * back as anchor formatting on the characters. orderFront finds the link through LinkAt, shows it
 * and hands Apply to takeAnswer; applyFields and the remove button also end in Apply, on whatever
 * view target() returns. Apply looks the link up again, so it works on the selection of that
 * moment and not on the range that was shown.
 */
#include "platform/appkit/LinkPanel.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/appkit/NSTextView.h"
#include "platform/appkit/TypingAids.h"

namespace appkit {

namespace {

// The characters of one link around position (the character after it, else before).
std::optional<std::pair<int, int>> linkRange(QTextDocument* doc, int position, const QString& href) {
    // A cursor without a selection reports the format of the character before it, so character p
    // is read from position p + 1. The document's closing paragraph break and anything outside the
    // text count as no link.
    auto hrefAt = [doc](int p) -> QString {
        if (p < 0 || p >= doc->characterCount() - 1) return {};
        QTextCursor c(doc);
        c.setPosition(p + 1);
        const QTextCharFormat f = c.charFormat();
        return f.isAnchor() ? f.anchorHref() : QString();
    };
    if (hrefAt(position) != href) --position;
    // Without the empty test plain text would match, and the forward scan would never end, because
    // hrefAt is empty past the last character too.
    if (href.isEmpty() || hrefAt(position) != href) return std::nullopt;
    // The end is exclusive: for a link on characters 4 to 7 and position 5, the scans give 4 and
    // 8.
    int from = position, to = position + 1;
    while (from > 0 && hrefAt(from - 1) == href) --from;
    while (hrefAt(to) == href) ++to;
    return std::make_pair(from, to);
}

} // namespace

LinkPanel& LinkPanel::Shared() {
    // The QPointer turns null if the panel is destroyed, so the next call builds a new one instead
    // of using a dead pointer.
    static QPointer<LinkPanel> panel;
    if (!panel) panel = new LinkPanel();
    return *panel;
}

LinkPanel::LinkPanel() : ToolPanel("LinkPanel", QStringLiteral("リンク")) {
    auto* form = new QFormLayout;
    url_ = new QLineEdit(this);
    url_->setObjectName("LinkPanelURL");
    url_->setPlaceholderText(QStringLiteral("https://"));
    text_ = new QLineEdit(this);
    text_->setObjectName("LinkPanelText");
    form->addRow(QStringLiteral("URL:"), url_);
    form->addRow(QStringLiteral("テキスト:"), text_);
    body()->addLayout(form);
    remove_ = new QPushButton(QStringLiteral("リンクを削除"), this);
    remove_->setObjectName("LinkPanelRemove");
    body()->addWidget(remove_);
    addButtons(QStringLiteral("リンク"));
    connect(remove_, &QPushButton::clicked, this, [this] {
        if (NSTextView* v = target()) {
            Answer a = fields();
            a.remove = true;
            Apply(*v, a);
        }
        hide();
    });
}

std::optional<std::pair<std::pair<int, int>, QString>> LinkPanel::LinkAt(const NSTextView& view) {
    QTextDocument* doc = view.document();
    if (!doc) return std::nullopt;
    const QTextCursor c = view.textCursor();
    QTextCursor probe(doc);
    const int at = c.hasSelection() ? c.selectionStart() : c.position();
    // With the caret at 5, probe 6 reads the character after it and probe 5 the one before. The
    // following character goes first, so where two links touch, the caret belongs to the second.
    for (int p : {at + 1, at}) {
        if (p <= 0 || p > doc->characterCount() - 1) continue;
        probe.setPosition(p);
        const QTextCharFormat f = probe.charFormat();
        if (f.isAnchor() && !f.anchorHref().isEmpty()) {
            if (auto r = linkRange(doc, p - 1, f.anchorHref())) return std::make_pair(*r, f.anchorHref());
        }
    }
    return std::nullopt;
}

void LinkPanel::orderFront(NSTextView& view) {
    Answer shown;
    const QTextCursor c = view.textCursor();
    if (const auto link = LinkAt(view)) {
        shown.url = link->second;
        shown.text = view.string().mid(link->first.first, link->first.second - link->first.first);
    } else {
        shown.text = c.selectedText();
    }
    setFields(shown);
    remove_->setEnabled(!shown.url.isEmpty());
    show(view);
    url_->setFocus(Qt::OtherFocusReason);
    takeAnswer(view, shown, &LinkPanel::Apply);
}

LinkPanel::Answer LinkPanel::fields() const { return {url_->text().trimmed(), text_->text(), false}; }

void LinkPanel::setFields(const Answer& a) {
    url_->setText(a.url);
    text_->setText(a.text);
}

bool LinkPanel::applyFields() {
    NSTextView* v = target();
    return v && Apply(*v, fields());
}

// False means the document was left alone: it is absent or not editable, there is no link to
// remove, or the address is empty.
bool LinkPanel::Apply(NSTextView& view, const Answer& a) {
    QTextDocument* doc = view.document();
    if (!doc || !view.flag(TextViewSetting::Editable)) return false;
    QTextCursor c = view.textCursor();
    const auto existing = LinkAt(view);
    if (a.remove) {
        if (!existing) return false;
        // The link's look goes with it.
        QTextCursor work(doc);
        work.beginEditBlock();
        // One character at a time, so each keeps its own weight, size and other properties. One
        // setCharFormat over the whole range would spread a single character's format across it.
        for (int p = existing->first.first; p < existing->first.second; ++p) {
            work.setPosition(p);
            work.setPosition(p + 1, QTextCursor::KeepAnchor);
            QTextCharFormat f = work.charFormat();
            f.setAnchor(false);
            f.clearProperty(QTextFormat::AnchorHref);
            f.clearForeground();
            f.setFontUnderline(false);
            work.setCharFormat(f);
        }
        work.endEditBlock();
        return true;
    }
    const QString recognised = TypingAids::linkFor(a.url);
    // An address that linkFor does not recognise is used as it was typed.
    const QString url = recognised.isEmpty() ? a.url : recognised;
    if (url.isEmpty()) return false;
    int from, to;
    // A bare caret edits the whole link around it. With a selection only the selected characters
    // change, even when they are part of a longer link.
    if (existing && !c.hasSelection()) {
        from = existing->first.first;
        to = existing->first.second;
    } else {
        from = c.selectionStart();
        to = c.selectionEnd();
    }
    QTextCursor work(doc);
    work.beginEditBlock();
    const QString shownText = view.string().mid(from, to - from);
    // Empty text keeps the words of a range that has some; at a bare caret the typed address
    // becomes the words. With the caret at 7 and "example.org" typed, 11 characters go in and the
    // end moves to 18, which makeLink needs in order to cover the new words.
    if (from == to || (!a.text.isEmpty() && a.text != shownText)) {
        // New words for the link: they replace the old ones, in the look of the first.
        work.setPosition(from);
        work.setPosition(to, QTextCursor::KeepAnchor);
        const QString words = a.text.isEmpty() ? a.url : a.text;
        work.insertText(words);
        to = from + int(words.size());
    }
    // Inside the open edit block: text and link are one undo step.
    TypingAids::makeLink(view, from, to, url);
    work.endEditBlock();
    // Leaves a bare caret just after the link.
    QTextCursor after(doc);
    after.setPosition(to);
    view.setTextCursor(after);
    return true;
}

} // namespace appkit
