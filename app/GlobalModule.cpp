/*
 * Puts the shared settings and working state back to the values their definitions start with. The
 * stream pointer tos is only set to null: the stream itself is neither closed nor deleted here.
 */
#include "app/GlobalModule.h"

namespace GlobalModule {

void ResetToInitialValues() {
    OpenNewWindowFlag = true;
    FindFlag = false;
    sysFontName = "ヒラギノ明朝 ProN";
    sysFontSize = 14;
    selectVoice = "kyoko";
    sysPaperType = "A4 縦";
    sysWindowWidth = 909;
    zoomValue = 1.0;
    sysFontColor = fw::Color::RGB(0, 0, 0);
    printerSetupStr.clear();
    RecentOpenFile.clear();
    RecentOpenTitle.clear();
    ClipBordTexts.clear();
    bookTitles.assign(10, std::string());
    ClipBordText.clear();
    initialFolderItem.reset();
    filepath.clear();
    tos = nullptr;
}

} // namespace GlobalModule
