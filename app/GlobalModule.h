#pragma once
// Settings and shared state, read and assigned in place by the subsystems that use them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/Color.h"
#include "platform/framework/FolderItem.h"

namespace fw { class TextOutputStream; }

namespace GlobalModule {

inline bool OpenNewWindowFlag = true;
inline bool FindFlag = false;                      // false: find bar, true: find panel
inline std::string sysFontName = "ヒラギノ明朝 ProN";
inline int64_t sysFontSize = 14;                   // written, never read back
inline std::string selectVoice = "kyoko";
inline std::string sysPaperType = "A4 縦";
inline int64_t sysWindowWidth = 909;
inline double zoomValue = 1.0;
inline fw::Color sysFontColor = fw::Color::RGB(0, 0, 0);
inline std::string printerSetupStr;                // bytes
inline std::vector<std::string> RecentOpenFile;    // native paths, newest first
inline std::vector<std::string> RecentOpenTitle;   // parallel to RecentOpenFile
inline std::vector<std::string> ClipBordTexts;     // newest first
inline std::vector<std::string> bookTitles = std::vector<std::string>(10);

// Not stored.
inline std::string ClipBordText;
inline fw::FolderItemPtr initialFolderItem;
inline std::string filepath;                       // kept: set with the book folder, never read
// Kept: the RTF and HTML writers write through this module-level stream; nothing else reads it.
inline fw::TextOutputStream* tos = nullptr;

// Restores every variable to its initial value (start of a run, and tests).
void ResetToInitialValues();

} // namespace GlobalModule
