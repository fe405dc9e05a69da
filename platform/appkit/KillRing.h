#pragma once
// The kill buffer shared by every text view: the kill command (Control+K) cuts
// from the caret to the end of the paragraph into it, and yank: puts it back.
// Kills in a row at the same place add to the buffer instead of replacing it.
#include <QTextDocumentFragment>

namespace appkit {

class NSTextView;

class KillRing {
public:
    static KillRing& Shared();

    // Cuts the selection, or the rest of the paragraph (its break when the caret is
    // at its end), into the buffer, as one undo step. False when there was nothing.
    bool kill(NSTextView& view);
    // Replaces the selection with the buffer, as one undo step. False when it is empty.
    bool yank(NSTextView& view);

    bool isEmpty() const { return buffer_.isEmpty(); }
    QString text() const { return buffer_.toPlainText(); }
    void clear();

private:
    QTextDocumentFragment buffer_;
    // Where the last kill left the caret: a kill there, with nothing changed in
    // between, adds to the buffer.
    const void* lastDocument_ = nullptr;
    int lastPosition_ = -1;
    int lastRevision_ = -1;
};

} // namespace appkit
