#pragma once
// The hidden title fields, one inside each book button, in which a new title is typed.
#include <memory>

#include "platform/framework/TextField.h"

namespace MainWindowSets {

class bookTF : public fw::TextField {
public:
    static constexpr const char* kSetName = "bookTF";

    bookTF(fw::Window* window, int index);
    // A member made at run time, as bookBody::Make does. Nothing makes one.
    static std::shared_ptr<bookTF> Make(fw::Window* window);

    void ApplyDesignerProperties(int member);
};

} // namespace MainWindowSets
