#pragma once
// The document file types that the open and save dialogs use as filters.
#include <string>
#include <vector>

#include "platform/framework/FileType.h"

namespace FileTypes1 {

inline fw::FileTypePtr pRtf, pRTFD, pTEXT, pPDF, pHTML, pXML, pJSON, pAny;
inline std::vector<fw::FileTypePtr> pAllFileTypes;

// Builds the eight types and registers each once its last field is set.
void _Initialize();

inline fw::FileTypePtr Rtf() { return pRtf; }
inline fw::FileTypePtr RTFD() { return pRTFD; }
inline fw::FileTypePtr TEXT() { return pTEXT; }
inline fw::FileTypePtr PDF() { return pPDF; }
inline fw::FileTypePtr HTML() { return pHTML; }
inline fw::FileTypePtr XML() { return pXML; }
inline fw::FileTypePtr JSON() { return pJSON; }
inline fw::FileTypePtr Any() { return pAny; }

// The eight names joined with ";".
inline std::string All() {
    return "application/rtf;application/rtfd;text/plain;application/pdf;text/html;text/xml;text/json;Any";
}

} // namespace FileTypes1
