#pragma once
// Qt WebEngine behind the framework's HTML viewer.
#include <string>

namespace webview {

// Every HTML viewer made from now on shows its pages with the web engine. The first
// call loads the engine's module from the bundle and installs it, later calls change
// nothing. False when this build or bundle has no web engine or the engine cannot start
// here (EngineProblem() says why), which leaves the framework's own viewer (local pages
// only). A program running as root starts the engine without its sandbox, which cannot
// run as root.
bool UseWebEngine();

// Why the web engine cannot be used, in Japanese for the user; empty when it can.
std::string EngineProblem();

} // namespace webview
