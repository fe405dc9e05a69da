#pragma once
// Reading a chosen file into a document window.
#include <string>

class MainWindow;

namespace DocumentOpen {

enum class Result { Read, Stopped, Unreadable };

// File > Open: the open sheet on the implicit document window, then the file into it.
void OpenIntoImplicitWindow();

// Asks the save prompt when the window's document is modified, then reads the file.
// A file the text view cannot read changes nothing and the user is told.
Result ReadIntoWindow(MainWindow& window, const std::string& nativePath);

} // namespace DocumentOpen
