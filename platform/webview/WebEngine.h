#pragma once
// Qt WebEngine behind the framework's HTML viewer.
namespace webview {

// Every HTML viewer made from now on shows its pages with the web engine. The first
// call installs it, later calls change nothing. False when this build has no web
// engine, which leaves the framework's own viewer (local pages only).
bool UseWebEngine();

} // namespace webview
