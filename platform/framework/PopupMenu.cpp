/*
 * A pop-up menu control built on a non-editable QComboBox. Qt holds the row texts and the
 * selection, while the row tags live in a vector beside it, so code that adds or removes rows must
 * change both to keep tag i with row i. Selection changes reach the Change event through Qt's
 * index signal, which is blocked where rows are inserted or the list is cleared.
 */
#include "platform/framework/PopupMenu.h"

#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>

#include "platform/framework/ControlStyle.h"
#include "platform/framework/EventRaise.h"
#include "platform/framework/Exceptions.h"

namespace fw {

struct PopupMenu::Impl {
    // Becomes null if Qt destroys the combo box first, for example along with its parent widget;
    // the destructor's delete then does nothing.
    QPointer<QComboBox> w;
    std::vector<std::any> tags;
};

PopupMenu::PopupMenu(Window* window) : Control(window), impl_(std::make_unique<Impl>()) {
    auto* w = new QComboBox;
    w->setEditable(false);
    w->setFocusPolicy(Qt::TabFocus);
    // The combo box is also the connection's context, so the handler goes away with it.
    QObject::connect(w, &QComboBox::currentIndexChanged, w, [this] { RaiseChangeEvent(*this, Change); });
    impl_->w = w;
    setWidget(w);
    fontChanged();
}

PopupMenu::~PopupMenu() { delete impl_->w; }

void PopupMenu::InsertRow(int row, const std::string& text) {
    QComboBox* w = impl_->w;
    if (!w) return;
    row = std::clamp(row, 0, w->count());
    const int selected = w->currentIndex();
    {
        // Qt selects the first row added; the list keeps the selection it had.
        QSignalBlocker quiet(w);
        w->insertItem(row, QString::fromStdString(text));
        // With row 2 selected, inserting at 1 moves the selection to 3, while inserting at 3
        // leaves it at 2. The same item stays selected, so no Change event is due.
        w->setCurrentIndex(selected < 0 ? -1 : (row <= selected ? selected + 1 : selected));
    }
    impl_->tags.insert(impl_->tags.begin() + row, std::any());
}

void PopupMenu::AddRow(const std::string& text) { InsertRow(RowCount(), text); }

void PopupMenu::AddRows(const std::vector<std::string>& texts) {
    for (auto& t : texts) AddRow(t);
}

// Splits at either line-end character and skips empty pieces: "A\r\nB" gives the rows A and B, the
// gap between \r and \n adding none.
void PopupMenu::SetInitialValue(const std::string& lines) {
    size_t start = 0;
    while (start <= lines.size()) {
        size_t end = lines.find_first_of("\r\n", start);
        if (end == std::string::npos) end = lines.size();
        if (end > start) AddRow(lines.substr(start, end - start));
        start = end + 1;
    }
}

void PopupMenu::RemoveRow(int row) {
    checkRow(row);
    impl_->w->removeItem(row);
    impl_->tags.erase(impl_->tags.begin() + row);
}

void PopupMenu::DeleteAllRows() {
    if (!impl_->w) return;
    const bool hadSelection = impl_->w->currentIndex() >= 0;
    {
        QSignalBlocker quiet(impl_->w.data());
        impl_->w->clear();
    }
    impl_->tags.clear();
    // Raised once, after texts and tags are both gone, so a handler sees a consistent empty menu.
    if (hadSelection) RaiseChangeEvent(*this, Change);
}

int PopupMenu::RowCount() const { return impl_->w ? impl_->w->count() : 0; }

// Also covers a destroyed combo box: RowCount() is then 0, every row is refused, and callers may
// use the widget without a check of their own.
void PopupMenu::checkRow(int row) const {
    if (row < 0 || row >= RowCount())
        throw OutOfBoundsException("Row " + std::to_string(row) + " is outside the pop-up menu's " +
                                   std::to_string(RowCount()) + " rows");
}

std::string PopupMenu::List(int row) const {
    checkRow(row);
    return impl_->w->itemText(row).toStdString();
}

std::any PopupMenu::RowTag(int row) const {
    checkRow(row);
    return impl_->tags[size_t(row)];
}

void PopupMenu::SetRowTag(int row, std::any tag) {
    checkRow(row);
    impl_->tags[size_t(row)] = std::move(tag);
}

int PopupMenu::ListIndex() const { return impl_->w ? impl_->w->currentIndex() : -1; }

void PopupMenu::SetListIndex(int row) {
    // -1 clears the selection and is the only value allowed outside the rows.
    if (row != -1) checkRow(row);
    if (impl_->w) impl_->w->setCurrentIndex(row);
}

std::string PopupMenu::Text() const {
    return impl_->w && impl_->w->currentIndex() >= 0 ? impl_->w->currentText().toStdString() : std::string();
}

void PopupMenu::fontChanged() {
    ApplyFont(impl_->w, *this);
    // A pop-up menu lower than the regular one takes the small system size, as small controls do.
    if (impl_->w && FontSize() <= 0 && Height() > 0 && Height() < 20) {
        // Applies to heights 1 to 19 with no font size set; an explicit size wins, and a height of
        // 20 keeps the regular font.
        QFont f = impl_->w->font();
        f.setPixelSize(11);
        impl_->w->setFont(f);
    }
}

void PopupMenu::place() {
    Control::place();
    // The font depends on the height, which may have changed with the placement.
    fontChanged();
}

} // namespace fw
