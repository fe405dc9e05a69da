/*
 * Connects a text area's public properties and events to an editor backend obtained from an
 * installed factory. Calls mostly go straight down to the backend; reports come back through a set
 * of closures, filled in by the constructor and emptied by the destructor, which raise the area's
 * events. Settings whose getters do not ask the backend, such as read-only and tab handling, are
 * also kept in members. A factory has to be installed before a text area is constructed.
 */
#include "platform/framework/TextArea.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "platform/framework/ControlStyle.h"
#include "platform/framework/EventRaise.h"
#include "platform/framework/Exceptions.h"

namespace fw {

namespace {

// A local static is built on first use, so a factory can be installed whatever the order in which
// other statics are initialised.
TextArea::BackendFactory& factory() {
    static TextArea::BackendFactory f;
    return f;
}

// The interface passes widgets as void* to stay free of Qt. The cast adjusts nothing, so the
// pointer must have been a QWidget* when it became void*.
QWidget* qw(void* p) { return static_cast<QWidget*>(p); }

// Builds the contextual menu from the model; the chosen entry comes back through done.
void fillContextMenu(QMenu* menu, MenuItem& model, const std::function<void(MenuItem*)>& done) {
    for (int i = 0; i < model.Count(); ++i) {
        MenuItemPtr entry = model.Item(i);
        // A hidden entry takes its whole submenu with it.
        if (!entry || !entry->Visible()) continue;
        if (entry->IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        // An entry with children only opens its submenu; no action is connected for it, so done
        // never receives it.
        if (entry->Count() > 0) {
            QMenu* sub = menu->addMenu(IconOf(entry->Icon()), QString::fromStdString(entry->Text()));
            fillContextMenu(sub, *entry, done);
            continue;
        }
        QAction* a = menu->addAction(IconOf(entry->Icon()), QString::fromStdString(entry->Text()));
        a->setEnabled(entry->Enabled());
        // Only a checked entry is made checkable, so ordinary entries do not look like switches
        // that are off.
        a->setCheckable(entry->Checked());
        a->setChecked(entry->Checked());
        // A raw pointer is enough because the caller holds the model until the menu has closed.
        MenuItem* raw = entry.get();
        QObject::connect(a, &QAction::triggered, menu, [done, raw] { done(raw); });
    }
}

} // namespace

void TextArea::SetBackendFactory(BackendFactory f) { factory() = std::move(f); }

TextArea::TextArea(Window* window) : Control(window) {
    // The AppKit layer installs the one backend before any window is made.
    if (factory()) backend_ = factory()(*this);
    // Reached both when no factory is installed and when the factory returns null; the other
    // methods use backend_ without testing it.
    if (!backend_) throw RuntimeException("no text-area backend is installed");
    TextAreaBackendEvents e;
    e.textChanged = [this] { RaiseChangeEvent(*this, TextChange); };
    e.selectionChanged = [this] { RaiseChangeEvent(*this, SelChange); };
    e.keyDown = [this](const std::string& key) { return RaiseBoolEvent(*this, KeyDown, key); };
    e.mouseDown = [this](int x, int y) { return RaiseBoolEvent(*this, MouseDown, x, y); };
    e.mouseMove = [this](int x, int y) { RaiseEvent(*this, MouseMove, x, y); };
    e.mouseUp = [this](int x, int y) { RaiseEvent(*this, MouseUp, x, y); };
    e.contextMenu = [this](int x, int y) { return showContextMenu(x, y); };
    // Read afresh at each question, so AcceptFileDrop only has to set the member and tells the
    // backend nothing.
    e.acceptsFiles = [this] { return acceptFiles_; };
    e.drop = [this](DragItem& item, int action) { RaiseEvent(*this, DropObject, item, action); };
    e.gotFocus = [this] { RaiseEvent(*this, GotFocus); };
    e.lostFocus = [this] { RaiseEvent(*this, LostFocus); };
    backend_->SetEvents(std::move(e));
    setWidget(backend_->Widget());
    backend_->SetScrollbars(hScroll_, vScroll_);
}

TextArea::~TextArea() {
    // The widget goes first: it may still report to the backend while it is taken down.
    QPointer<QWidget> w = qw(NativeWidget());
    // The closures capture this, so they go before the teardown starts; a late report can then
    // raise no event on a half-destroyed area.
    backend_->SetEvents({});
    // The QPointer turns null if the widget has already been deleted elsewhere, and deleting null
    // does nothing.
    delete w.data();
    backend_.reset();
}

objc::id TextArea::Handle() const { return backend_->NativeHandle(); }

std::string TextArea::Text() const { return backend_->Text(); }
void TextArea::SetText(const std::string& t) { backend_->SetText(t); }
int64_t TextArea::Length() const { return backend_->Length(); }
int64_t TextArea::ShownLength() const { return backend_->ShownLength(); }

// Puts the caret at the end and replaces the empty selection there: with 5 characters,
// SetSelection(5, 0) and then the insertion. The user's earlier selection is not restored.
void TextArea::AppendText(const std::string& t) {
    const int64_t n = Length();
    backend_->SetSelection(n, 0);
    backend_->ReplaceSelection(t);
}

int64_t TextArea::SelStart() const { return backend_->SelStart(); }
int64_t TextArea::SelLength() const { return backend_->SelLength(); }
void TextArea::SetSelStart(int64_t v) { backend_->SetSelection(v, 0); }
// Counts from the current start, and SetSelStart drops the length, so the start comes first:
// SetSelStart(3) then SetSelLength(4) selects characters 3 to 6, while the reverse order leaves a
// bare caret.
void TextArea::SetSelLength(int64_t v) { backend_->SetSelection(SelStart(), v); }
void TextArea::SetSelection(int64_t start, int64_t length) { backend_->SetSelection(start, length); }
std::string TextArea::SelText() const { return backend_->SelText(); }
void TextArea::SetSelText(const std::string& t) { backend_->ReplaceSelection(t); }
void TextArea::SelectAll() { backend_->SetSelection(0, Length()); }

// A selection of mixed fonts has no value here and reads as an empty name; a mixed size likewise
// reads as 0.
std::string TextArea::SelTextFont() const { return backend_->SelectionStyle().font.value_or(""); }
void TextArea::SetSelTextFont(const std::string& name) { backend_->ApplyToSelection({.font = name}); }
double TextArea::SelTextSize() const { return backend_->SelectionStyle().size.value_or(0); }
void TextArea::SetSelTextSize(double size) { backend_->ApplyToSelection({.size = size}); }
// Partly bold text reads as not bold, so ToggleSelectionBold makes all of it bold first and plain
// on the next call.
bool TextArea::SelBold() const { return backend_->SelectionStyle().bold.value_or(false); }
void TextArea::SetSelBold(bool v) { backend_->ApplyToSelection({.bold = v}); }
bool TextArea::SelItalic() const { return backend_->SelectionStyle().italic.value_or(false); }
void TextArea::SetSelItalic(bool v) { backend_->ApplyToSelection({.italic = v}); }
bool TextArea::SelUnderline() const { return backend_->SelectionStyle().underline.value_or(false); }
void TextArea::SetSelUnderline(bool v) { backend_->ApplyToSelection({.underline = v}); }
Color TextArea::SelTextColor() const { return backend_->SelectionStyle().color.value_or(Color{}); }
void TextArea::SetSelTextColor(Color c) { backend_->ApplyToSelection({.color = c}); }
// Font, size and colour stay unset in the style and are therefore left alone.
void TextArea::SelPlain() { backend_->ApplyToSelection({.bold = false, .italic = false, .underline = false}); }

std::string TextArea::TextFont() const {
    // The typing style can change with the caret, so it answers only until a font has been set.
    return textFont_ ? *textFont_ : backend_->TypingStyle().font.value_or("");
}
void TextArea::SetTextFont(const std::string& name) {
    backend_->ApplyToAll({.font = name});
    textFont_ = name;
}
double TextArea::TextSize() const { return textSize_ ? *textSize_ : backend_->TypingStyle().size.value_or(0); }
void TextArea::SetTextSize(double size) {
    backend_->ApplyToAll({.size = size});
    textSize_ = size;
}
Color TextArea::TextColor() const { return backend_->TypingStyle().color.value_or(Color{}); }
void TextArea::SetTextColor(Color c) { backend_->SetTypingStyle({.color = c}); }

int64_t TextArea::LineNumAtCharPos(int64_t position) const { return backend_->LineNumber(position); }

Color TextArea::BackgroundColor() const { return backend_->BackgroundColor(); }
void TextArea::SetBackgroundColor(Color c) { backend_->SetBackgroundColor(c); }

void TextArea::SetReadOnly(bool v) {
    readOnly_ = v;
    backend_->SetReadOnly(v);
}

void TextArea::SetHasVerticalScrollbar(bool v) {
    vScroll_ = v;
    // The backend takes both flags in one call, so the other one is passed again from its member:
    // hiding the vertical bar under the defaults sends (false, false).
    backend_->SetScrollbars(hScroll_, vScroll_);
}

void TextArea::SetHasHorizontalScrollbar(bool v) {
    hScroll_ = v;
    backend_->SetScrollbars(hScroll_, vScroll_);
}

void TextArea::SetHasBorder(bool v) { backend_->SetHasBorder(v); }

void TextArea::SetAllowTabs(bool v) {
    allowTabs_ = v;
    backend_->SetAllowTabs(v);
}

void TextArea::SetTabStop(bool v) {
    tabStop_ = v;
    backend_->SetTabStop(v);
}

void TextArea::SetHideSelection(bool v) {
    hideSelection_ = v;
    backend_->SetHideSelection(v);
}

void TextArea::SetAllowFocusRing(bool v) {
    focusRing_ = v;
    backend_->SetAllowFocusRing(v);
}

void TextArea::SetFocus() { backend_->SetFocus(); }

void TextArea::RaiseEnableMenuItems() { RaiseEvent(*this, EnableMenuItems); }

// Answers whether a menu was shown; false tells the backend that the handlers built none.
bool TextArea::showContextMenu(int x, int y) {
    if (!ConstructContextualMenu || !EventsReach(*this)) return false;
    auto base = std::make_shared<MenuItem>();
    if (!RaiseBoolEvent(*this, ConstructContextualMenu, base.get(), x, y) || base->Count() == 0) return false;
    QWidget* w = qw(NativeWidget());
    if (!w) return false;
    QMenu menu(w);
    MenuItem* chosen = nullptr;
    fillContextMenu(&menu, *base, [&](MenuItem* item) { chosen = item; });
    // Blocks until the menu closes. An entry's triggered signal has run by then, so chosen is
    // still null only if the user dismissed the menu.
    menu.exec(w->mapToGlobal(QPoint(x, y)));
    if (chosen) {
        // Holds the entry alive while its handler runs, even if the handler takes it out of its
        // menu.
        auto keep = chosen->shared_from_this();
        // An entry with its own action runs that, and ContextualMenuAction is not raised for it.
        if (chosen->HasOwnAction()) Guard([&] { chosen->Action(); });
        else RaiseBoolEvent(*this, ContextualMenuAction, chosen);
    }
    // Also true when nothing was chosen, since a menu did appear.
    return true;
}

} // namespace fw
