#pragma once
// Qt WebEngine behind the framework's HTML viewer.
#include <string>

namespace webview {

// Every HTML viewer made from now on shows its pages with the web engine. The first
// call loads the engine's module from the bundle and installs it, later calls change
// nothing. False when this build or bundle has no web engine, which leaves the
// framework's own viewer (local pages only).
bool UseWebEngine();

// Tests, whose programs lie outside the bundle, name the bundle's module themselves.
void SetModulePathForTesting(const std::string& path);

} // namespace webview
