#pragma once
// The side panel's row heads "00:" .. "09:", which start renaming their book.
#include <memory>

#include "platform/framework/BevelButton.h"

namespace MainWindowSets {

class bookHead : public fw::BevelButton {
public:
    static constexpr const char* kSetName = "bookHead";

    bookHead(fw::Window* window, int index);
    // A member made at run time, as bookBody::Make does. Nothing makes one.
    static std::shared_ptr<bookHead> Make(fw::Window* window);

    void ApplyDesignerProperties(int member);
};

} // namespace MainWindowSets
