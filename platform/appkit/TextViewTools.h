#pragma once
// What makes a text view's tools work: one per text view, made when one of its
// tool settings is first set or one of its tools is first used, and gone with the
// view's editor. It follows the view's settings (inspector bar, ruler, find bar
// and panel, spelling, vertical layout), feeds the keys through the typing aids
// and the kill command, and paints the highlights, the spelling lines and the
// upright characters over the text.
#include <QObject>
#include <QPointer>
#include <memory>

#include "platform/appkit/NSTextView.h"
#include "platform/appkit/TextViewRef.h"

class QKeyEvent;
class QMenu;

namespace appkit {

class FindBar;
class FormattingBar;
class RulerView;
class SpellingLayer;
class TextFinder;
class TypingAids;
class VerticalLayout;

// NSTextFinderAction, as the find panel action's sender tag gives it.
enum FindAction : int {
    kShowFindInterface = 1,
    kNextMatch = 2,
    kPreviousMatch = 3,
    kReplaceAll = 4,
    kReplace = 5,
    kReplaceAndFind = 6,
    kSetSearchString = 7,
    kReplaceAllInSelection = 8,
    kSelectAll = 9,
    kSelectAllInSelection = 10,
    kHideFindInterface = 11,
    kShowReplaceInterface = 12,
    kHideReplaceInterface = 13,
};

class TextViewTools : public QObject {
    Q_OBJECT
public:
    // The tools of a view, made now when it has none; nullptr for a view without an editor.
    static TextViewTools* For(NSTextView* view);
    static TextViewTools* Existing(const NSTextView* view);
    ~TextViewTools() override;

    NSTextView* view() const { return view_.get(); }
    SpellingLayer& spelling() { return *spelling_; }
    TextFinder& finder() { return *finder_; }
    TypingAids& aids() { return *aids_; }

    // The strips above the text; nullptr while not made (or when the view is in no scroll view).
    FormattingBar* inspectorBar() const;
    RulerView* ruler() const;
    FindBar* findBar() const;

    void settingChanged(TextViewSetting s);

    // performFindPanelAction: with the sender's tag, and whether it can be done now.
    bool performFindAction(int tag);
    bool validateFindAction(int tag) const;

    // Spelling suggestions for the word under a viewport point, at the top of the editor's menu.
    void extendContextMenu(QMenu& menu, QPoint viewportPos);

    // The document position under a viewport point.
    int positionAt(QPoint viewportPos) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onSelectionMoved();

private:
    explicit TextViewTools(NSTextView& view);
    bool handleKey(QKeyEvent& e);
    void dispatch(QEvent& e);
    void updateStrips();
    void setVertical(bool on);
    void contentsChange(int at, int removed, int added);
    FindBar* ensureFindBar();

    TextViewRef view_;
    std::unique_ptr<SpellingLayer> spelling_;
    std::unique_ptr<TextFinder> finder_;
    std::unique_ptr<TypingAids> aids_;
    std::unique_ptr<VerticalLayout> vertical_;
    QPointer<FormattingBar> inspector_;
    QPointer<RulerView> ruler_;
    QPointer<FindBar> findBar_;
    bool isVertical_ = false;
    int lastChangeAt_ = -1, lastChangeAdded_ = 0;
    Qt::ScrollBarPolicy savedH_ = Qt::ScrollBarAlwaysOff, savedV_ = Qt::ScrollBarAlwaysOn;

    friend class TextDecorationsEffect;
};

} // namespace appkit
