#pragma once
// Saves a picture of a window as a test artifact (build/artifacts/<name>.png), to look at.
#include <string>

class QWidget;

namespace vmtest {

// Returns the path written, or "" when the grab failed.
std::string SaveScreenshot(QWidget* window, const std::string& name);

} // namespace vmtest
