#pragma once
// The editor as a screen reader sees it: one editable, multi-line text object with
// its text, caret, selection, character extents and attributes, and the events that
// tell of changes of the text and moves of the caret. Offsets are document positions
// (UTF-16 units, one per paragraph break), the text view's own units.
#include <QAccessibleWidget>
#include <functional>

namespace appkit {

class EditorView;

class EditorAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
    explicit EditorAccessible(EditorView* view);

    // Makes every editor view answer with this interface (once per process).
    static void Install();
    // Tells the assistive technology of a change of the text and of the caret; the view
    // calls these from its document's and its text control's signals.
    static void TextChanged(EditorView* view, int at, int removed, int added);
    static void CursorMoved(EditorView* view);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // Text.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    // The character, word, sentence, line or paragraph at, before and after an offset:
    // words as the editor's word steps divide them, lines as they are laid out.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override;

    // Editable text.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    EditorView* view() const;
    bool editable() const;
};

} // namespace appkit
