/*
 * Sits between one text view's editor and the helpers that work on its text. Keys and input-method
 * events come through an event filter, which delivers them to the editor itself and then compares
 * document revisions to decide whether the typing aids should run. Document changes feed the
 * spelling and find helpers, while changed settings build, show or hide the strips above the text
 * and turn the layout. Find actions are validated before they run. Each object is found through a
 * map keyed by editor, which the constructor fills and the destructor clears.
 */
#include "platform/appkit/TextViewTools.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <unordered_map>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/FindBar.h"
#include "platform/appkit/FindPanel.h"
#include "platform/appkit/FontPanel.h"
#include "platform/appkit/FormattingBar.h"
#include "platform/appkit/KillRing.h"
#include "platform/appkit/NSScrollView.h"
#include "platform/appkit/RulerView.h"
#include "platform/appkit/SpellChecker.h"
#include "platform/appkit/SpellingLayer.h"
#include "platform/appkit/TextDecorationsEffect.h"
#include "platform/appkit/TextFinder.h"
#include "platform/appkit/TypingAids.h"
#include "platform/appkit/VerticalLayout.h"

namespace appkit {

namespace {

// The editor's address serves only as a key and is never dereferenced through this map, so an
// entry can still be taken out while its editor is being destroyed.
std::unordered_map<const QObject*, TextViewTools*>& registry() {
    static std::unordered_map<const QObject*, TextViewTools*> r;
    return r;
}

// What a key puts in the text, as the typing aids look at it.
QString typedText(const QKeyEvent& e) {
    // Return and Tab are spelled out because their event text is a control character, which the
    // isPrint test below would turn into an empty string, and handleKey takes an empty string to
    // mean that nothing was typed.
    if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) return QStringLiteral("\n");
    if (e.key() == Qt::Key_Tab) return QStringLiteral("\t");
    const QString t = e.text();
    return !t.isEmpty() && t.at(0).isPrint() ? t : QString();
}

} // namespace

// A pure lookup: it makes nothing, so callers that only want to notify or paint do not bring tools
// into being.
TextViewTools* TextViewTools::Existing(const NSTextView* view) {
    if (!view || !view->editor()) return nullptr;
    auto it = registry().find(view->editor());
    return it == registry().end() ? nullptr : it->second;
}

TextViewTools* TextViewTools::For(NSTextView* view) {
    if (!view || !view->editor()) return nullptr;
    if (TextViewTools* t = Existing(view)) return t;
    // Nobody has to keep this pointer: the constructor makes the object a child of the editor and
    // enters it in the registry, so it is deleted with the editor.
    return new TextViewTools(*view);
}

TextViewTools::TextViewTools(NSTextView& view)
    : QObject(view.editor()),
      view_(&view),
      spelling_(std::make_unique<SpellingLayer>(view.document())),
      finder_(std::make_unique<TextFinder>(view)),
      aids_(std::make_unique<TypingAids>(view)),
      vertical_(std::make_unique<VerticalLayout>(view)) {
    EditorView* e = view.editor();
    // Registered before the strips are built at the end, so that a lookup of the same view made
    // meanwhile finds this object and does not make a second one.
    registry()[e] = this;
    e->installEventFilter(this);
    // The filter sits on both objects because keys and input-method events arrive at the editor
    // but wheel events at its viewport; eventFilter checks which one it was called for.
    e->viewport()->installEventFilter(this);
    e->item()->setGraphicsEffect(new TextDecorationsEffect(this));
    // The helpers get the range as the editor restates it, not the raw numbers of the signal. The
    // context object ends the connection when the tools go.
    connect(view.document(), &QTextDocument::contentsChange, this, [this, e](int at, int removed, int added) {
        const TextChange c = e->reportedChange(at, removed, added);
        contentsChange(c.at, c.removed, c.added);
    });
    // The control is known here only as a QObject, so its signals are connected by name at run
    // time. That is why onSelectionMoved has to be a declared slot: renaming it breaks this
    // without a compile error.
    if (QObject* control = e->textControl()) {
        connect(control, SIGNAL(cursorPositionChanged()), this, SLOT(onSelectionMoved()));
        connect(control, SIGNAL(selectionChanged()), this, SLOT(onSelectionMoved()));
    }
    // The ruler stands outside the scrolled area, so it is repainted whenever the text moves
    // sideways.
    connect(e->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (ruler_) ruler_->update();
    });
    // Settings made before the tools were.
    spelling_->setEnabled(view.flag(TextViewSetting::ContinuousSpellChecking));
    if (view.layoutOrientation() == 1) setVertical(true);
    updateStrips();
}

TextViewTools::~TextViewTools() {
    // Searched by value and not by key: while the editor is being destroyed view_ no longer
    // answers it, so the key could not be had from there.
    for (auto it = registry().begin(); it != registry().end();)
        it = it->second == this ? registry().erase(it) : std::next(it);
    // The strips are children of the scroll view's strip host, not of this object. Any the host
    // has deleted already read as null here, and deleting null does nothing. The find bar was
    // given a reference to the finder, so it goes before the members do.
    delete inspector_.data();
    delete ruler_.data();
    delete findBar_.data();
}

FormattingBar* TextViewTools::inspectorBar() const { return inspector_.data(); }
RulerView* TextViewTools::ruler() const { return ruler_.data(); }
FindBar* TextViewTools::findBar() const { return findBar_.data(); }

// Hidden strips are skipped; updateStrips refreshes them when they are shown again. The font panel
// is shared, so it is updated only while this view is the one it works on.
void TextViewTools::onSelectionMoved() {
    NSTextView* v = view();
    if (!v) return;
    if (inspector_ && inspector_->isVisible()) inspector_->refresh();
    if (ruler_ && ruler_->isVisible()) ruler_->refresh();
    if (FontPanel* p = FontPanel::Existing(); p && p->isVisible() && FontPanel::KeyTextView() == v) p->reflect(*v);
}

void TextViewTools::contentsChange(int at, int removed, int added) {
    // Kept for handleKey, which reads the range of a paste from here once the editor has handled
    // the key. If one key causes several changes, the last one counts.
    lastChangeAt_ = at;
    lastChangeAdded_ = added;
    spelling_->contentsChange(at, removed, added);
    finder_->textChanged();
    // A change of look only (the same length out and in) may be one the bars show.
    if (removed == added) onSelectionMoved();
}

void TextViewTools::dispatch(QEvent& e) {
    // Calls event() directly, since QCoreApplication::sendEvent would run the event filters again
    // and come straight back into this object. The cast is needed because event() is public in
    // QObject but may be protected in the editor's class.
    if (EditorView* ed = view_.editor()) static_cast<QObject*>(ed)->event(&e);
}

// Returning true means the event is finished with, in most branches because dispatch has already
// delivered it; returning false lets Qt deliver it as usual.
bool TextViewTools::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::InputMethodQuery) {
        NSTextView* v = isVertical_ ? view() : nullptr;
        auto& q = static_cast<QInputMethodQueryEvent&>(*event);
        if (!v || watched != v->editor() || !(q.queries() & Qt::ImCursorRectangle)) return false;
        // The editor answers first, so its replies to the other queries stand and only the caret
        // rectangle is overwritten. In the reverse order its own rectangle would replace the
        // turned one.
        dispatch(q);
        const QRectF caret = vertical_->inputCaret();
        if (!caret.isEmpty()) q.setValue(Qt::ImCursorRectangle, caret);
        return true;
    }
    if (event->type() == QEvent::Wheel) {
        NSTextView* v = isVertical_ ? view() : nullptr;
        return v && v->editor() && watched == v->editor()->viewport() && vertical_->wheel(static_cast<QWheelEvent&>(*event));
    }
    // Only typing is filtered; the editor also sends events while it is destroyed.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::InputMethod) return false;
    NSTextView* v = view();
    if (!v || watched != v->editor()) return false;
    if (event->type() == QEvent::KeyPress) return handleKey(static_cast<QKeyEvent&>(*event));
    if (event->type() == QEvent::InputMethod) {
        auto& im = static_cast<QInputMethodEvent&>(*event);
        // Text still being composed goes to the editor untouched; the aids look at committed text
        // only.
        if (im.commitString().isEmpty()) return false;
        // An unchanged revision after delivery means the commit altered nothing, so there is no
        // new text for the aids to work on.
        const int revision = v->document()->revision();
        dispatch(im);
        if (v->document()->revision() != revision) aids_->afterTyping(im.commitString());
        return true;
    }
    return false;
}

bool TextViewTools::handleKey(QKeyEvent& e) {
    NSTextView* v = view();
    QTextDocument* doc = v ? v->document() : nullptr;
    if (!doc) return false;
    // Keys on the numeric keypad carry an extra modifier; without it they count as plain keys in
    // the tests below.
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    if (isVertical_ && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Zero means the key keeps its meaning in vertical text. Shift is not ruled out above, so
        // a turned key can still extend the selection. The accepted state is copied back because
        // the editor saw only the substitute event.
        if (const int turned = VerticalLayout::TurnedKey(e.key())) {
            QKeyEvent k(e.type(), turned, e.modifiers(), e.text(), e.isAutoRepeat(), ushort(e.count()));
            dispatch(k);
            e.setAccepted(k.isAccepted());
            return true;
        }
    }
    // Control+K of the design is Meta+K here; the desktop's own delete to the end of the
    // line (Ctrl+K, whichever key scheme the platform reports) goes through the kill
    // buffer as well, so that yank puts it back.
    if (e.key() == Qt::Key_K && (mods == Qt::MetaModifier || mods == Qt::ControlModifier)) {
        KillRing::Shared().kill(*v);
        e.accept();
        return true;
    }
    if (e.matches(QKeySequence::DeleteEndOfLine)) {
        KillRing::Shared().kill(*v);
        e.accept();
        return true;
    }
    // Must run before the key is delivered, since the aids may widen the selection that the editor
    // then deletes. With "word" selected in "a word b" they take in the space after it, which
    // leaves "a b" and not two spaces.
    if ((e.key() == Qt::Key_Backspace || e.key() == Qt::Key_Delete) && !mods && v->textCursor().hasSelection())
        aids_->beforeDeletingSelection();
    const bool paste = e.matches(QKeySequence::Paste);
    const QString typed = typedText(e);
    const int revision = doc->revision();
    // Return in an empty list item ends the list where the caret is, and the editor drops
    // the typing style on the way: the next character would lose the text's font and colour.
    const QTextCursor before = v->textCursor();
    // A block's length counts its paragraph separator, so 1 means an empty paragraph.
    const bool listReturn = (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) && before.currentList() &&
                            !before.hasSelection() && before.block().length() == 1;
    // Cleared so that a paste which changes nothing leaves -1 behind and cannot be mistaken for an
    // earlier change.
    lastChangeAt_ = -1;
    dispatch(e);
    // True even when nothing changed: the editor has had the key, and false would deliver it a
    // second time.
    if (doc->revision() == revision || !view()) return true;
    if (listReturn) {
        // A Return that starts a new paragraph moves the caret on by one. The same position with
        // the list gone shows that the list was ended instead, and only then is the earlier format
        // put back.
        const QTextCursor after = v->textCursor();
        if (!after.currentList() && after.position() == before.position() && !after.hasSelection())
            v->mergeTypingFormat(before.charFormat());
    }
    // Pasting 4 characters at position 10 gives the range 10 to 14. For typed text Alt is allowed,
    // as some keyboard layouts use it to produce characters.
    if (paste && lastChangeAt_ >= 0) aids_->afterPaste(lastChangeAt_, lastChangeAt_ + lastChangeAdded_);
    else if (!typed.isEmpty() && !(mods & (Qt::ControlModifier | Qt::MetaModifier))) aids_->afterTyping(typed);
    return true;
}

// Strips are made the first time they are wanted and afterwards only shown or hidden. A view that
// is in no scroll view yet gets none, so this has to be called again once it is.
void TextViewTools::updateStrips() {
    NSTextView* v = view();
    NSScrollView* sv = v ? v->enclosingScrollView() : nullptr;
    QVBoxLayout* strips = sv ? sv->stripLayout() : nullptr;
    if (!strips) return;
    // Top to bottom: inspector bar, ruler, find bar.
    auto place = [&](QWidget* w, int order) {
        // Counts only the strips above this one that are already in the layout: the ruler goes in
        // at 0 when there is no inspector bar and at 1 when there is. Anything lower is pushed
        // down.
        int at = 0;
        const QWidget* before[] = {inspector_.data(), ruler_.data(), findBar_.data()};
        for (int i = 0; i < order; ++i)
            if (before[i] && strips->indexOf(before[i]) >= 0) ++at;
        strips->insertWidget(at, w);
    };
    const bool inspector = v->flag(TextViewSetting::UsesInspectorBar);
    if (inspector && !inspector_) {
        inspector_ = new FormattingBar(*v, sv->stripHost());
        place(inspector_, 0);
    }
    if (inspector_) {
        inspector_->setVisible(inspector);
        if (inspector) inspector_->refresh();
    }
    const bool ruler = v->flag(TextViewSetting::RulerVisible) && v->flag(TextViewSetting::UsesRuler);
    if (ruler && !ruler_) {
        ruler_ = new RulerView(*v, sv->stripHost());
        place(ruler_, 1);
    }
    if (ruler_) {
        ruler_->setVisible(ruler);
        if (ruler) ruler_->refresh();
    }
    // The find bar is only ever closed here; ensureFindBar makes it when a find action first needs
    // it.
    if (findBar_ && !v->flag(TextViewSetting::UsesFindBar) && findBar_->isVisible()) findBar_->close();
}

FindBar* TextViewTools::ensureFindBar() {
    NSTextView* v = view();
    NSScrollView* sv = v ? v->enclosingScrollView() : nullptr;
    QVBoxLayout* strips = sv ? sv->stripLayout() : nullptr;
    if (!strips) return nullptr;
    // Made hidden and added at the end, below whatever strips exist; the caller opens it. Later
    // strips still land above it, because they are inserted by position.
    if (!findBar_) {
        findBar_ = new FindBar(*v, *finder_, sv->stripHost());
        findBar_->hide();
        strips->addWidget(findBar_);
    }
    return findBar_;
}

void TextViewTools::setVertical(bool on) {
    EditorView* e = view_.editor();
    // Besides saving work, the second test protects the saved scroll bar policies: turning on
    // twice would store the vertical ones as if they were the originals.
    if (!e || on == isVertical_) return;
    isVertical_ = on;
    if (on) {
        savedH_ = e->horizontalScrollBarPolicy();
        savedV_ = e->verticalScrollBarPolicy();
        // A quarter turn: lines run down, and the next one stands to the left.
        e->setBaseTransform(QTransform().rotate(90));
        // After the turn a line that lay 20 units down stands 20 units to the left, so long text
        // grows sideways and it is the horizontal bar that scrolls through it.
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        e->setBaseTransform(QTransform());
        e->setHorizontalScrollBarPolicy(savedH_);
        e->setVerticalScrollBarPolicy(savedV_);
    }
    // Comes after the transform and the bar policies, so that the lines are wrapped for the new
    // state.
    e->rewrap();
    // The start of the text shows: the right end in vertical text, the top otherwise.
    QPointer<EditorView> guard(e);
    auto toStart = [guard, on] {
        if (!guard) return;
        // Not the caret: finding it could lay out all the text before it.
        if (on) {
            guard->horizontalScrollBar()->setValue(guard->horizontalScrollBar()->maximum());
        } else {
            guard->horizontalScrollBar()->setValue(0);
            guard->verticalScrollBar()->setValue(0);
        }
    };
    toStart();
    // Run once more from the event loop, because the scroll ranges may still change when pending
    // layout is processed. The timer's context and the guard both cover an editor that goes in the
    // meantime.
    QTimer::singleShot(0, e, toStart);
    e->viewport()->update();
    if (ruler_) ruler_->update();
}

void TextViewTools::settingChanged(TextViewSetting s) {
    NSTextView* v = view();
    if (!v) return;
    switch (s) {
    case TextViewSetting::UsesInspectorBar:
    case TextViewSetting::RulerVisible:
    case TextViewSetting::UsesRuler:
        updateStrips();
        break;
    // The setting turned on last wins, here and in the case below. Should clearing the other flag
    // lead back into this function, that pass finds its flag off and leaves this one alone.
    case TextViewSetting::UsesFindBar:
        // The find bar and the find panel exclude each other.
        if (v->flag(TextViewSetting::UsesFindBar) && v->flag(TextViewSetting::UsesFindPanel))
            v->setFlag(TextViewSetting::UsesFindPanel, false);
        updateStrips();
        break;
    case TextViewSetting::UsesFindPanel:
        if (v->flag(TextViewSetting::UsesFindPanel) && v->flag(TextViewSetting::UsesFindBar))
            v->setFlag(TextViewSetting::UsesFindBar, false);
        break;
    case TextViewSetting::ContinuousSpellChecking:
        spelling_->setEnabled(v->flag(s));
        if (EditorView* e = v->editor()) e->viewport()->update();
        break;
    case TextViewSetting::LayoutOrientation:
        setVertical(v->layoutOrientation() == 1);
        break;
    default:
        break;
    }
}

// Also the gate of performFindAction, so an action refused here never runs. With a find string in
// a view that cannot be edited, kNextMatch is allowed and kReplace is not. The find string belongs
// to no single view, so one set in another text view counts as well.
bool TextViewTools::validateFindAction(int tag) const {
    NSTextView* v = view();
    if (!v) return false;
    const bool bar = v->flag(TextViewSetting::UsesFindBar), panel = v->flag(TextViewSetting::UsesFindPanel);
    if (!bar && !panel) return false;
    const bool hasString = !TextFinder::findString().isEmpty();
    const bool editable = v->flag(TextViewSetting::Editable);
    const bool selection = v->selectedRange().length > 0;
    switch (tag) {
    case kShowFindInterface:
    case kHideFindInterface:
        return true;
    case kShowReplaceInterface:
    case kHideReplaceInterface:
        return editable;
    case kNextMatch:
    case kPreviousMatch:
    case kSelectAll:
        return hasString;
    case kReplaceAll:
    case kReplace:
    case kReplaceAndFind:
        return hasString && editable;
    case kReplaceAllInSelection:
        return hasString && editable && selection;
    case kSelectAllInSelection:
        return hasString && selection;
    case kSetSearchString:
        return selection;
    default:
        return false;
    }
}

bool TextViewTools::performFindAction(int tag) {
    NSTextView* v = view();
    if (!v || !validateFindAction(tag)) return false;
    const bool bar = v->flag(TextViewSetting::UsesFindBar);
    // Brings the visible copies of the search string up to date. The panel is looked up with
    // Existing, so none is created just for this.
    auto synced = [this, bar] {
        if (bar && findBar_) findBar_->syncFromFinder();
        if (FindPanel* p = FindPanel::Existing()) p->syncFromFinder();
    };
    switch (tag) {
    case kShowFindInterface:
    case kShowReplaceInterface:
        // Validation has made sure that the bar or the panel is in use, so without the bar it is
        // the panel.
        if (bar) {
            FindBar* f = ensureFindBar();
            if (!f) return false;
            f->open(tag == kShowReplaceInterface);
        } else {
            FindPanel::Shared().orderFront(*v);
        }
        return true;
    case kHideFindInterface:
        if (findBar_) findBar_->close();
        // The panel is shared by the text views and is hidden only if it is working on this one.
        if (FindPanel* p = FindPanel::Existing(); p && p->target() == v) p->hide();
        return true;
    case kHideReplaceInterface:
        if (findBar_) findBar_->setReplaceShown(false);
        return true;
    case kNextMatch:
    case kPreviousMatch:
        finder_->setHighlighting(true);
        return finder_->find(tag == kNextMatch);
    case kReplaceAll:
        // The finder returns a count, and a count of zero is reported as an action that did
        // nothing. The argument says whether to stay inside the selection.
        return finder_->replaceAll(false) > 0;
    case kReplaceAllInSelection:
        return finder_->replaceAll(true) > 0;
    case kReplace:
        return finder_->replace();
    case kReplaceAndFind:
        return finder_->replaceAndFind();
    case kSetSearchString: {
        const bool ok = finder_->useSelectionForFind();
        synced();
        return ok;
    }
    case kSelectAll:
        return finder_->selectAll(false) > 0;
    case kSelectAllInSelection:
        return finder_->selectAll(true) > 0;
    default:
        return false;
    }
}

int TextViewTools::positionAt(QPoint viewportPos) const {
    EditorView* e = view_.editor();
    if (!e) return -1;
    // The two mappings take account of scrolling and of the transforms of the view and the item,
    // so the point reaches the layout in its own coordinates. The fuzzy hit gives the nearest
    // position for a point beside the text.
    const QPointF local = e->item()->mapFromScene(e->mapToScene(viewportPos));
    return e->document()->documentLayout()->hitTest(local, Qt::FuzzyHit);
}

void TextViewTools::extendContextMenu(QMenu& menu, QPoint viewportPos) {
    NSTextView* v = view();
    if (!v || !spelling_->isEnabled()) return;
    const int at = positionAt(viewportPos);
    if (at < 0) return;
    const auto word = spelling_->misspeltWordAt(at);
    if (!word) return;
    const QString text = v->string().mid(word->start, word->length);
    // Everything new is inserted before this action, so the entries keep the order in which they
    // are added: guesses, learn, ignore, separator. In an empty menu it is null, and insertAction
    // then appends.
    QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().first();
    TextViewRef ref(v);
    const int start = word->start, length = word->length;
    // The text may change before an entry is chosen, so the word is compared again. With "teh" at
    // 3 in "xx teh", a character typed at the front makes the same range read " te", and nothing
    // is replaced. The weak reference covers a view that has gone.
    auto replaceWith = [ref, start, length, text](const QString& s) {
        NSTextView* tv = ref.get();
        if (!tv || tv->string().mid(start, length) != text) return;
        QTextCursor c(tv->document());
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        // The block makes deleting the old word and inserting the new one a single undo step.
        c.beginEditBlock();
        c.insertText(s);
        c.endEditBlock();
        tv->setTextCursor(c);
    };
    const QStringList guesses = SpellChecker::Shared().suggestions(text, 6);
    if (guesses.isEmpty()) {
        QAction* none = new QAction(QStringLiteral("候補がありません"), &menu);
        // This entry is only a notice, so it cannot be chosen.
        none->setEnabled(false);
        menu.insertAction(first, none);
    }
    for (const QString& g : guesses) {
        QAction* a = new QAction(g, &menu);
        a->setObjectName("SpellingGuess");
        connect(a, &QAction::triggered, &menu, [replaceWith, g] { replaceWith(g); });
        menu.insertAction(first, a);
    }
    QAction* learn = new QAction(QStringLiteral("スペルを学習"), &menu);
    connect(learn, &QAction::triggered, &menu, [ref, text] {
        SpellChecker::Shared().learn(text);
        // Learning a word changes no text, so the repaint has to be asked for; ignoring one below
        // does the same.
        if (NSTextView* tv = ref.get(); tv && tv->editor()) tv->editor()->viewport()->update();
    });
    QAction* ignore = new QAction(QStringLiteral("スペルを無視"), &menu);
    connect(ignore, &QAction::triggered, &menu, [ref, text] {
        SpellChecker::Shared().ignore(text);
        if (NSTextView* tv = ref.get(); tv && tv->editor()) tv->editor()->viewport()->update();
    });
    menu.insertAction(first, learn);
    menu.insertAction(first, ignore);
    if (first) menu.insertSeparator(first);
}

} // namespace appkit
