#pragma once
// Inside the framework only: the Qt action that shows a toolbar button.
#include <QAction>
#include <QPointer>

#include "platform/framework/ToolbarButton.h"

namespace fw {

struct ToolbarButton::Impl {
    QPointer<QAction> action;
};

} // namespace fw
