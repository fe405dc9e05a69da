/*
 * Builds the document file types from one table and publishes each through its global pointer and
 * through pAllFileTypes. Every row pairs a pointer with the accessor that reads it, so one loop
 * can fill the pointer, set the fields and then go through the accessor. Until _Initialize has
 * run, the accessors return null.
 */
#include "app/FileTypes1.h"

namespace FileTypes1 {

namespace {

struct Row {
    fw::FileTypePtr* slot;
    fw::FileTypePtr (*accessor)();
    const char *name, *extensions, *macType, *uti, *conformsTo;
    // When false, SetUTI is not called at all, rather than called with an empty string; only Any
    // uses this.
    bool hasUTI;
};

} // namespace

void _Initialize() {
    const Row rows[] = {
        {&pRtf, Rtf, "application/rtf", ".rtf", "Rtf", "RTF", "public.rtf", true},
        {&pRTFD, RTFD, "application/rtfd", ".rtfd", "Rtfd", "RTFD", "public.rtfd", true},
        {&pTEXT, TEXT, "text/plain", ".txt", "TEXT", "public.text", "public.data, public.content", true},
        {&pPDF, PDF, "application/pdf", ".pdf", "PDF", "com.adobe.pdf", "public.data, public.composite-content", true},
        {&pHTML, HTML, "text/html", ".html", "TEXT", "public.html", "public.data, public.content", true},
        {&pXML, XML, "text/xml", ".xml", "Xml", "public.html", "public.data, public.content", true},
        {&pJSON, JSON, "text/json", ".json", "Json", "public.Json", "", true},
        {&pAny, Any, "Any", ".any", "????", "", "", false},
    };
    // Without this, a second call would leave sixteen entries in the list instead of eight.
    pAllFileTypes.clear();
    for (const Row& r : rows) {
        auto t = std::make_shared<fw::FileType>();
        *r.slot = t;
        t->SetName(r.name);
        t->SetExtensions(r.extensions);
        t->SetMacType(r.macType);
        t->SetMacCreator("");
        t->SetMimeType("");
        t->SetImported(true);
        t->SetConformsTo(r.conformsTo);
        if (r.hasUTI) t->SetUTI(r.uti);
        pAllFileTypes.push_back(t);
        // Registration comes last: setting a field takes a type out of the registry.
        (void)r.accessor()->ToText();
    }
}

} // namespace FileTypes1
