// Every message that the document window, its commands and the writers send to the
// text view, the scroll view, the window and the values they use is understood.
#include "platform/appkit/NSColor.h"
#include "tests/platform/appkit/AppKitFixture.h"

namespace {

using objc::id;
using vmtest::AppKitTest;

// Asks each object and class in a table whether it responds to a list of selectors, without
// sending those selectors in the loop. The one test first obtains the receivers from the fixture's
// window, text view and scroll view or by class name, then pairs each with its selector names and
// goes through the pairs. An entry added to the table is checked with no further code.
class MessagesTest : public AppKitTest {};

TEST_F(MessagesTest, TheReceiversAnswerEveryMessageSentToThem) {
    id native = appkit::NativeWindowFor(window);
    id undo = send<id>(native, "undoManager");
    id animator = send<id>(scroll, "animator");
    // Fetched without switching the horizontal scroller on first, so the scroll view has to hand
    // one out regardless; a null one would fail the check in the loop.
    id scroller = send<id>(scroll, "horizontalScroller");
    // An empty range is enough, because just the kind of object returned matters here, not its
    // contents.
    auto data = objc::Ref<>::adopt(send<id>(view, "RTFFromRange:", objc::NSMakeRange(0, 0)));
    auto accessory = objc::Ref<>::adopt(send<id>(objc::NSClassFromString("NSTitlebarAccessoryViewController"), "new"));
    // The table holds plain pointers. The data and the accessory stay alive through the Ref
    // variables above, which therefore have to outlast the loop.
    struct Receiver {
        const char* name;
        id object;
        std::vector<const char*> selectors;
    } receivers[] = {
        {"text view",
         view,
         {"setUsesInspectorBar:", "setRulerVisible:", "toggleRuler:", "setUsesFindBar:", "setUsesFindPanel:",
          "setIncrementalSearchingEnabled:", "setRichText:", "setImportsGraphics:", "setUsesFontPanel:",
          "setAutomaticTextReplacementEnabled:", "setAutomaticSpellingCorrectionEnabled:",
          "setContinuousSpellCheckingEnabled:", "setAutomaticQuoteSubstitutionEnabled:",
          "setAutomaticDashSubstitutionEnabled:", "setSmartInsertDeleteEnabled:", "setAutomaticLinkDetectionEnabled:",
          "setAutomaticDataDetectionEnabled:", "setGrammarCheckingEnabled:", "setDelegate:", "setAllowsUndo:",
          "setSelectedRange:", "setAllowsDocumentBackgroundColorChange:", "setDrawsBackground:",
          "setBackgroundColor:", "backgroundColor", "setLayoutOrientation:", "orderFrontLinkPanel:",
          "orderFrontListPanel:", "orderFrontSpacingPanel:", "orderFrontTablePanel:", "copyRuler:", "pasteRuler:",
          "copyFont:", "pasteFont:", "yank:", "performFindPanelAction:", "startSpeaking:", "stopSpeaking:", "print:",
          "RTFFromRange:", "readRTFDFromFile:", "writeRTFDToFile:atomically:", "bounds", "dataWithPDFInsideRect:",
          "string", "selectedRange", "undoManager", "window", "validateUserInterfaceItem:", "respondsToSelector:"}},
        {"scroll view",
         scroll,
         {"documentView", "animator", "setDrawsBackground:", "setHasHorizontalScroller:", "horizontalScroller",
          "verticalScroller", "magnification", "setMagnification:"}},
        {"animator", animator, {"setMagnification:"}},
        {"scroller", scroller, {"setFloatValue:", "floatValue"}},
        {"window",
         native,
         {"undoManager", "setOpaque:", "setBackgroundColor:", "styleMask", "setStyleMask:", "setTitleVisibility:",
          "setTitlebarAppearsTransparent:", "setTitleWithRepresentedFilename:", "addTitlebarAccessoryViewController:",
          "setTabbingMode:", "setMovableByWindowBackground:", "miniaturize:", "toolbar", "firstResponder",
          "makeFirstResponder:"}},
        {"undo manager", undo, {"canUndo", "canRedo", "undo", "redo"}},
        {"data", data.get(), {"length", "getBytes:length:", "bytes", "writeToFile:atomically:"}},
        {"accessory", accessory.get(), {"setLayoutAttribute:", "setView:"}},
        {"NSColor", objc::NSClassFromString("NSColor"),
         {"colorWithCalibratedWhite:alpha:", "colorWithCalibratedRed:green:blue:alpha:", "whiteColor", "clearColor"}},
        {"NSData", objc::NSClassFromString("NSData"), {"dataWithBytes:length:"}},
        {"NSURL", objc::NSClassFromString("NSURL"), {"fileURLWithPath:", "URLWithString:"}},
    };
    for (const Receiver& r : receivers) {
        // A null receiver ends the test, whereas a selector that is not understood is merely
        // recorded, so one run lists all the gaps of the receivers it reaches.
        ASSERT_NE(r.object, nullptr) << r.name;
        // Colons are part of a selector's name, so "undo" and "undo:" would be different messages.
        // For the entries that are classes, such as NSColor, the question goes to the class object
        // itself and not to an instance.
        for (const char* s : r.selectors) EXPECT_TRUE(objc::RespondsToSelector(r.object, objc::sel(s))) << r.name << " " << s;
    }
}

} // namespace
