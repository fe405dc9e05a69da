#pragma once
// Saving a window's document through the save sheet, the format chosen by the name's ending.
#include <string>

class MainWindow;

namespace DocumentSave {

enum class Writer { RTF, TXT, PDF, RTFD, HTML, None };
enum class Outcome { Written, Cancelled, EmptyText, NoWriter, Failed };

// The writer for a file name: ".rtf", ".txt", ".pdf", then ".rtfd", ".html", without regard to case.
Writer WriterFor(const std::string& fileName);

// The save sheet on the first visible document window, the text from `window`. Only a
// written file enters the recent files; a name with no writer writes nothing and says so.
Outcome Save(MainWindow& window);

// The suggested name: "名称未設定" while the title is the designer's, else the title.
std::string SuggestedName(const std::string& windowTitle);

} // namespace DocumentSave
