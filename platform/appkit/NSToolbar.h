#pragma once
// NSToolbar: the native side of a window's framework toolbar, as far as its
// visibility. Items are the framework's own.
#include <QPointer>
#include <QToolBar>

#include "platform/objc/Object.h"
#include "platform/objc/Types.h"

namespace appkit {

class NSToolbar : public objc::Object {
public:
    NSToolbar();   // alloc/init: no toolbar behind it
    explicit NSToolbar(QToolBar* bar);
    QToolBar* bar() const { return bar_.data(); }

private:
    QPointer<QToolBar> bar_;
};

objc::Class NSToolbarClass();

} // namespace appkit
