#pragma once
// The side panel's book buttons: member i shows the title of book i and selects it.
#include <memory>

#include "platform/framework/BevelButton.h"

namespace MainWindowSets {

class bookBody : public fw::BevelButton {
public:
    static constexpr const char* kSetName = "bookBody";

    // A member of the layout: the window registers it, applies its properties and binds it.
    bookBody(fw::Window* window, int index);
    // A member made at run time: member 0's properties and the layout's bindings, index 0,
    // registered on its window, which must be a document window. Nothing makes one.
    static std::shared_ptr<bookBody> Make(fw::Window* window);

    void ApplyDesignerProperties(int member);
};

} // namespace MainWindowSets
