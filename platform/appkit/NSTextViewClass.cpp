// The text view's class for message sending: each selector the system sends a text
// view (its flags, text, selection, files, undo, look) and the method that answers it.
#include "platform/appkit/NSTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsTextItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSColor.h"
#include "platform/appkit/NSData.h"
#include "platform/appkit/NSScrollView.h"
#include "platform/appkit/NSUndoManager.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Foundation.h"
#include "platform/objc/MessageSend.h"

namespace appkit {

namespace {

using objc::BOOL;
using objc::id;
using objc::NO;
using objc::YES;

BOOL yes(bool v) { return v ? YES : NO; }

// A flag's setter and getter.
void flagMethods(objc::ClassBuilder& b, const char* setter, const char* getter, TextViewSetting s) {
    // Both methods capture the setting by value and go through setFlag and flag, so a message has
    // the same effect on the editor and the observers as a direct call.
    b.method(setter, [s](NSTextView* self, BOOL v) { self->setFlag(s, v); });
    b.method(getter, [s](NSTextView* self) { return yes(self->flag(s)); });
}

// An action that the tools implement; until they do, it is only told to the observer.
void actionMethod(objc::ClassBuilder& b, const char* selector) {
    // The name is copied into the closure because the method may be called long after this
    // function has returned. The sender argument is ignored.
    const std::string name = selector;
    b.method(selector, [name](NSTextView*, id) { NSTextView::TellAction(name); });
}

QString qstr(const std::string& s) { return QString::fromStdString(s); }

} // namespace

// The static is filled by the lambda on the first call, and later calls answer the same class;
// NSTextView's constructor calls this, so the class exists before an instance is in use. In the
// chain, ownedResult() belongs to the method added just before it and marks a newly made object
// whose reference goes to the caller. A method inserted between the two would take over that mark.
// Getters of objects held elsewhere, such as delegate and undoManager, go without it.
objc::Class NSTextViewClass() {
    static objc::Class cls = [] {
        objc::ClassBuilder b("NSTextView", NSViewClass());
        b.instanceType<NSTextView>();
        flagMethods(b, "setRichText:", "isRichText", TextViewSetting::RichText);
        flagMethods(b, "setImportsGraphics:", "importsGraphics", TextViewSetting::ImportsGraphics);
        flagMethods(b, "setAllowsUndo:", "allowsUndo", TextViewSetting::AllowsUndo);
        flagMethods(b, "setEditable:", "isEditable", TextViewSetting::Editable);
        flagMethods(b, "setSelectable:", "isSelectable", TextViewSetting::Selectable);
        flagMethods(b, "setDrawsBackground:", "drawsBackground", TextViewSetting::DrawsBackground);
        flagMethods(b, "setAllowsDocumentBackgroundColorChange:", "allowsDocumentBackgroundColorChange",
                    TextViewSetting::AllowsDocumentBackgroundColorChange);
        flagMethods(b, "setUsesFontPanel:", "usesFontPanel", TextViewSetting::UsesFontPanel);
        flagMethods(b, "setUsesRuler:", "usesRuler", TextViewSetting::UsesRuler);
        flagMethods(b, "setRulerVisible:", "isRulerVisible", TextViewSetting::RulerVisible);
        flagMethods(b, "setUsesInspectorBar:", "usesInspectorBar", TextViewSetting::UsesInspectorBar);
        flagMethods(b, "setUsesFindBar:", "usesFindBar", TextViewSetting::UsesFindBar);
        flagMethods(b, "setUsesFindPanel:", "usesFindPanel", TextViewSetting::UsesFindPanel);
        flagMethods(b, "setIncrementalSearchingEnabled:", "isIncrementalSearchingEnabled",
                    TextViewSetting::IncrementalSearching);
        flagMethods(b, "setContinuousSpellCheckingEnabled:", "isContinuousSpellCheckingEnabled",
                    TextViewSetting::ContinuousSpellChecking);
        flagMethods(b, "setAutomaticSpellingCorrectionEnabled:", "isAutomaticSpellingCorrectionEnabled",
                    TextViewSetting::AutomaticSpellingCorrection);
        flagMethods(b, "setAutomaticTextReplacementEnabled:", "isAutomaticTextReplacementEnabled",
                    TextViewSetting::AutomaticTextReplacement);
        flagMethods(b, "setAutomaticQuoteSubstitutionEnabled:", "isAutomaticQuoteSubstitutionEnabled",
                    TextViewSetting::AutomaticQuoteSubstitution);
        flagMethods(b, "setAutomaticDashSubstitutionEnabled:", "isAutomaticDashSubstitutionEnabled",
                    TextViewSetting::AutomaticDashSubstitution);
        // The getter has no "is" in front, unlike those around it; selectors are matched by their
        // exact spelling, so it can't be made uniform.
        flagMethods(b, "setSmartInsertDeleteEnabled:", "smartInsertDeleteEnabled", TextViewSetting::SmartInsertDelete);
        flagMethods(b, "setAutomaticLinkDetectionEnabled:", "isAutomaticLinkDetectionEnabled",
                    TextViewSetting::AutomaticLinkDetection);
        flagMethods(b, "setAutomaticDataDetectionEnabled:", "isAutomaticDataDetectionEnabled",
                    TextViewSetting::AutomaticDataDetection);
        flagMethods(b, "setGrammarCheckingEnabled:", "isGrammarCheckingEnabled", TextViewSetting::GrammarChecking);
        // toggleRuler: is kept out of this list because it changes a flag besides being told.
        for (const char* a : {"orderFrontLinkPanel:", "orderFrontListPanel:", "orderFrontSpacingPanel:",
                              "orderFrontTablePanel:", "copyRuler:", "pasteRuler:", "copyFont:", "pasteFont:",
                              "yank:", "performFindPanelAction:", "startSpeaking:", "stopSpeaking:"})
            actionMethod(b, a);
        b.method("toggleRuler:", [](NSTextView* self, id) {
             // The action is told before the flag flips, so its observer still sees the old
             // RulerVisible. The setting observers hear of the new value afterwards, from setFlag.
             NSTextView::TellAction("toggleRuler:");
             self->setFlag(TextViewSetting::RulerVisible, !self->flag(TextViewSetting::RulerVisible));
         })
            .method("setLayoutOrientation:", [](NSTextView* self, objc::NSInteger o) { self->setLayoutOrientation(o); })
            .method("layoutOrientation", [](NSTextView* self) { return self->layoutOrientation(); })
            .method("delegate", [](NSTextView* self) { return self->delegate; })
            .method("setDelegate:", [](NSTextView* self, id d) { self->delegate = d; })
            .method("backgroundColor", [](NSTextView* self) -> id {
                // Builds a new colour object per call and ties it to the view. The temporary Ref
                // gives up its reference at the end of this statement, so it is the association
                // that keeps the object alive. The caller gets a borrowed object, which the next
                // call replaces.
                self->setAssociatedObject("backgroundColor",
                                          objc::Ref<NSColor>::adopt(MakeColor(self->backgroundColor())).get());
                return self->associatedObject("backgroundColor");
            })
            .method("setBackgroundColor:", [](NSTextView* self, id c) {
                // White is the fallback colour handed to ColorOf, the same white that the editor
                // is given at the start.
                self->setBackgroundColor(ColorOf(c, QColor(Qt::white)));
            })
            .method("string", [](NSTextView* self) -> id { return objc::MakeString(self->string().toStdString()); })
            .ownedResult()
            .method("setString:", [](NSTextView* self, const std::string& s) { self->setString(qstr(s)); })
            .method("insertText:", [](NSTextView* self, const std::string& s) {
                // In an editable view this deletes the selection, so the range must be read after
                // it: with {4, 5} selected, the deletion leaves {4, 0} and the text goes in at 4.
                // A range taken earlier would also swallow the five units that moved up.
                self->applyPendingTyping();
                self->replaceCharacters(self->selectedRange(), qstr(s));
            })
            .method("replaceCharactersInRange:withString:", [](NSTextView* self, objc::NSRange r, const std::string& s) {
                // Acts on the given range whatever is selected; replaceCharacters clamps it, so a
                // range past the end appends.
                self->replaceCharacters(r, qstr(s));
            })
            .method("selectedRange", [](NSTextView* self) { return self->selectedRange(); })
            .method("setSelectedRange:", [](NSTextView* self, objc::NSRange r) { self->setSelectedRange(r); })
            .method("selectAll:", [](NSTextView* self, id) {
                self->setSelectedRange({0, objc::NSUInteger(self->length())});
            })
            .method("scrollRangeToVisible:", [](NSTextView* self, objc::NSRange r) {
                EditorView* e = self->editor();
                if (!e) return;
                // Only the start of the range is brought into view; its length isn't used. The
                // location is limited before the cast, so a huge value becomes the end of the text
                // and not a negative int.
                const int at = int(std::min<objc::NSUInteger>(r.location, objc::NSUInteger(self->length())));
                const QTextBlock block = e->document()->findBlock(at);
                // The whole paragraph's rectangle is the fallback. It can be taller than the
                // viewport, so the line that holds the position is preferred when the layout has
                // one.
                QRectF rect = e->document()->documentLayout()->blockBoundingRect(block);
                if (QTextLayout* l = block.layout()) {
                    // Lines are looked up by position within the block: position 130 in a block
                    // that starts at 100 is asked for as 30.
                    const QTextLine line = l->lineForTextPosition(at - block.position());
                    // A line's rectangle is relative to its block, so it is moved by the block's
                    // corner: a line at 32 in a block at 400 ends up at 432.
                    if (line.isValid()) rect = line.rect().translated(rect.topLeft());
                }
                // The rectangle is in the text item's coordinates, while ensureVisible expects
                // those of the scene.
                e->ensureVisible(e->item()->mapRectToScene(rect));
            })
            .method("RTFFromRange:", [](NSTextView* self, objc::NSRange r) -> id {
                // Without a document the answer is nil, which a caller can tell from data for an
                // empty range.
                if (!self->document()) return nullptr;
                return MakeData(self->rtfFromRange(r));
            })
            .ownedResult()
            .method("readRTFDFromFile:", [](NSTextView* self, const std::string& path) {
                return yes(self->readRTFDFromFile(qstr(path)));
            })
            .method("leftOutOfLastRead", [](NSTextView* self) -> id {
                // Puts one sentence on each line; an empty string means that nothing was left out.
                return objc::MakeString(self->leftOutOfLastRead().join(u'\n').toStdString());
            })
            .ownedResult()
            .method("writeRTFDToFile:atomically:", [](NSTextView* self, const std::string& path, BOOL atomically) {
                return yes(self->writeRTFDToFile(qstr(path), atomically));
            })
            .method("bounds", [](NSTextView* self) { return self->bounds(); })
            .method("dataWithPDFInsideRect:", [](NSTextView* self, objc::NSRect r) -> id {
                // Empty bytes, as for an empty rectangle, are answered as nil and not as an empty
                // data object.
                QByteArray pdf = self->pdfInsideRect(r);
                return pdf.isEmpty() ? nullptr : MakeData(std::move(pdf));
            })
            .ownedResult()
            .method("print:", [](NSTextView* self, id) { self->print(); })
            .method("undoManager", [](NSTextView* self) -> id { return self->undoManager(); })
            .method("undo:", [](NSTextView* self, id) { self->undo(); })
            .method("redo:", [](NSTextView* self, id) { self->redo(); })
            .method("enclosingScrollView", [](NSTextView* self) -> id { return self->enclosingScrollView(); })
            .method("validateUserInterfaceItem:", [](NSTextView* self, id item) -> BOOL {
                static const objc::SEL actionSel = objc::sel_registerName("action");
                // A nil item, or one that doesn't answer "action", gives a null selector. Its name
                // is then taken as empty, so the item falls through to YES.
                objc::SEL action = item && objc::RespondsToSelector(item, actionSel)
                                       ? objc::msgSend<objc::SEL>(item, actionSel)
                                       : nullptr;
                const std::string name = action ? objc::sel_getName(action) : "";
                // Only undo and redo depend on the state of the view, and each is enabled while
                // the document has a step in that direction. Other actions are answered YES here,
                // so one that needs a condition has to be added above the last return.
                if (name == "undo:") return yes(self->canUndo());
                if (name == "redo:") return yes(self->canRedo());
                return YES;
            });
        return b.cls();
    }();
    return cls;
}

} // namespace appkit
