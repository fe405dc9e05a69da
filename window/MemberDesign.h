#pragma once
// What the book-row sets share: the common look of the twenty row buttons and the
// document window a member made at run time belongs to.
#include <string>

namespace fw { class BevelButton; class Window; }
class MainWindow;

namespace MemberDesign {

// Designer properties common to the head and body buttons; captionAlignment is the
// framework's code (0 for heads, 3 for bodies).
void ApplyRowButton(fw::BevelButton& b, const std::string& caption, int captionAlignment);
// The document window a member is made for: nil-object exception without one, the
// framework's cast failure when it is another kind of window.
MainWindow& DocumentWindowOf(fw::Window* window);

} // namespace MemberDesign
