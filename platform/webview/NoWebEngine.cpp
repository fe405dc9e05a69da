// A build without Qt WebEngine keeps the framework's own HTML viewer.
#include "platform/webview/WebEngine.h"

namespace webview {

bool UseWebEngine() { return false; }

std::string EngineProblem() { return "このプログラムはウェブエンジン（Qt WebEngine）なしで作られています。"; }

} // namespace webview
