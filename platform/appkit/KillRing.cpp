/*
 * Moves text between a view's document and one buffer shared by the whole process. kill turns a
 * bare caret into a selection, stores the cut and records the document, caret and revision it
 * leaves; the next kill compares itself with that record to decide whether to join. yank inserts
 * the buffer and drops the record, so the kill after it starts afresh.
 */
#include "platform/appkit/KillRing.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSTextView.h"

namespace appkit {

KillRing& KillRing::Shared() {
    static KillRing ring;
    return ring;
}

void KillRing::clear() {
    buffer_ = QTextDocumentFragment();
    lastDocument_ = nullptr;
    lastPosition_ = lastRevision_ = -1;
}

bool KillRing::kill(NSTextView& view) {
    QTextDocument* doc = view.document();
    if (!doc || !view.flag(TextViewSetting::Editable)) return false;
    QTextCursor c = view.textCursor();
    if (!c.hasSelection()) {
        const QTextBlock block = c.block();
        // A block's length counts its break. "abc" at 10 has length 4, so end is 13: a caret at 11
        // cuts to 13, and one at 13 cuts the break.
        const int end = block.position() + block.length() - 1;
        if (c.position() < end) c.setPosition(end, QTextCursor::KeepAnchor);
        else if (block.next().isValid()) c.setPosition(end + 1, QTextCursor::KeepAnchor);
        else return false;
    }
    // Compared before the removal below, which moves the revision on.
    const bool append = lastDocument_ == doc && lastPosition_ == c.selectionStart() && lastRevision_ == doc->revision();
    const QTextDocumentFragment cut = c.selection();
    if (append && !buffer_.isEmpty()) {
        QTextDocument joined;
        QTextCursor j(&joined);
        j.insertFragment(buffer_);
        j.insertFragment(cut);
        buffer_ = QTextDocumentFragment(&joined);
    } else {
        buffer_ = cut;
    }
    c.beginEditBlock();
    c.removeSelectedText();
    c.endEditBlock();
    view.setTextCursor(c);
    lastDocument_ = doc;
    lastPosition_ = c.position();
    // Read after the removal; the earlier number could not match at the next kill.
    lastRevision_ = doc->revision();
    return true;
}

bool KillRing::yank(NSTextView& view) {
    if (buffer_.isEmpty() || !view.document() || !view.flag(TextViewSetting::Editable)) return false;
    QTextCursor c = view.textCursor();
    auto insert = [&] {
        c.beginEditBlock();
        EditorView::InsertFragment(c, buffer_);
        c.endEditBlock();
    };
    if (EditorView* e = view.editor()) e->keepingParagraph(insert);
    else insert();
    view.setTextCursor(c);
    lastDocument_ = nullptr;
    return true;
}

} // namespace appkit
