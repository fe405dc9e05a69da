#pragma once
// NSFontManager: the shared font manager. orderFrontFontPanel: brings the font
// panel to the front; the panel applies what is chosen to the key text view.
#include "platform/objc/Object.h"
#include "platform/objc/Types.h"

namespace appkit {

class NSFontManager : public objc::Object {
public:
    NSFontManager();
};

objc::Class NSFontManagerClass();
NSFontManager* SharedFontManager();

} // namespace appkit
