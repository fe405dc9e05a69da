#pragma once
// NSFontPanel: the shared font panel's native face, over the one FontPanel window.
#include "platform/objc/Object.h"
#include "platform/objc/Types.h"

namespace appkit {

class NSFontPanel : public objc::Object {
public:
    NSFontPanel();
};

objc::Class NSFontPanelClass();
NSFontPanel* SharedFontPanel();

} // namespace appkit
