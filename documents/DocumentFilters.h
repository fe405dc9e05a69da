#pragma once
// Filter texts of the open and save dialogs: the file types' names joined with ";".
#include <initializer_list>
#include <string>

#include "platform/framework/FileType.h"

namespace DocumentFilters {

std::string Join(std::initializer_list<fw::FileTypePtr> types);

std::string SaveDocument();   // RTFD, RTF, text, HTML, XML, PDF
std::string Text();           // text only
std::string Pdf();            // PDF only
std::string OpenAsText();     // text, HTML, XML, JSON

} // namespace DocumentFilters
