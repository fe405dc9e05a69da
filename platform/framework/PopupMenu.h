#pragma once
// A pop-up menu of text rows. ListIndex is the selected row (-1 for none); a
// change of it, by the user or by code, raises Change. Adding rows selects none.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Control.h"
#include "platform/framework/FontProperties.h"

namespace fw {

class PopupMenu : public Control, public FontProperties {
public:
    explicit PopupMenu(Window* window);
    ~PopupMenu() override;

    void AddRow(const std::string& text);
    void AddRows(const std::vector<std::string>& texts);
    // Rows from a designer value: one row per line.
    void SetInitialValue(const std::string& lines);
    void InsertRow(int row, const std::string& text);
    void RemoveRow(int row);
    void DeleteAllRows();
    int RowCount() const;
    int ListCount() const { return RowCount(); }
    // The row's text; throws OutOfBoundsException outside 0..RowCount()-1.
    std::string List(int row) const;
    std::any RowTag(int row) const;
    void SetRowTag(int row, std::any tag);

    int ListIndex() const;
    // -1 clears the selection; a row outside the list throws OutOfBoundsException.
    void SetListIndex(int row);
    // The selected row's text, "" when none.
    std::string Text() const;

    // Events.
    std::function<void()> Change;

    struct Impl;

protected:
    void fontChanged() override;
    void place() override;

private:
    void checkRow(int row) const;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
