#pragma once
// Builds a Document from the tokens of an RTF file: the group stack, the text
// and its formats, paragraphs, tables, fonts, colours and pictures. What each
// control word does is in the keyword tables (RtfKeywords.h); the characters it
// reads go on in RtfBuilderText.cpp, its paragraphs and tables in RtfBuilderParagraphs.cpp.
#include "platform/richtext/CodePage.h"
#include "platform/richtext/RtfListTables.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfTokenizer.h"

#include <map>
#include <unordered_map>

namespace rt::rtf {

class RtfBuilder final : public RtfTokenListener {
public:
    RtfBuilder(QByteArrayView data, const RtfReader::AttachmentLoader& loader) : tok_(data), loader_(loader) {}
    bool run(Document& out, QString& error);

    void openGroup() override;
    bool closeGroup() override;
    void controlWord(std::string_view name, bool hasParam, int param) override;
    void controlSymbol(char c) override;
    void hexByte(int byte) override;
    void text(const char* s, qsizetype n) override;

private:
    friend struct RtfToggleWords;
    friend struct RtfValueWords;
    friend struct RtfSymbolWords;
    friend struct RtfDestinationWords;

    bool ansiFormOfUpr();
    void popGroup();
    // output
    void emitChar(char16_t c);
    void emitByte(uint8_t b);
    void emitText(const char* s, qsizetype n);
    void flushPending();        // a lead byte or high surrogate that found no partner
    void emitUnicode(int v);
    void appendFootnotes();
    void syncFormat();
    void endParagraph(int cellKind);  // 0 \par, 1 \cell, 2 \nestcell
    void endRow(bool nested);
    void pageBreak();           // a form feed in the text
    void finishField();         // the innermost field's group ends
    void closeTablesDeeperThan(int depth);
    ParagraphFormat paragraphFormat(const ParaState& p);
    void setFont(int rtfFont);
    void refreshCodePage();
    void setDocumentCodePage(int number) { docCp_ = &CodePage::forNumber(number); refreshCodePage(); }
    void finishPict();
    void finishNeXTGraphic();
    void finishFontEntry();
    void addTab(int pos);
    const TabRow& tabSet(int node);
    QRgb colour(int index) const {
        return index > 0 && index < int(colours_.size()) ? colours_[size_t(index)] : QRgb(0);
    }

    RtfTokenizer tok_;
    const RtfReader::AttachmentLoader& loader_;
    std::vector<State> stack_;
    State st_;
    int overflow_ = 0;          // braces past kMaxDepth
    int skipUnits_ = 0;         // \uc fallback still to skip
    int pendingLead_ = -1;      // DBCS lead byte waiting for its trail
    char16_t pendingHigh_ = 0;  // high surrogate from \u waiting for its low half
    size_t stopDepth_ = 0;      // reading stops when the stack gets shallower than this
    bool formatDirty_ = true;
    bool starred_ = false;
    bool groupStart_ = false;   // the next control word is the first of a group

    DocumentBuilder b_;
    const CodePage* docCp_ = &CodePage::forNumber(1252);
    int deff_ = -1;
    std::map<int, FontDef> fonts_;
    int fontNum_ = -1;
    FontDef fontEntry_;
    QString fontName_;
    std::vector<QRgb> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourSet_ = false;
    QString title_, author_, subject_, keywords_;
    QString* infoField_ = &title_;   // what Dest::Title text goes into
    std::vector<TabNode> tabNodes_;
    std::unordered_map<uint64_t, int> tabNodeIndex_;
    int cachedTabNode_ = -1;
    TabRow cachedTabs_;   // shared by the formats of the paragraphs that have it
    struct Footnote { qsizetype start; int uc; };
    std::vector<Footnote> footnotes_;
    int footnoteNumber_ = 0;    // the footnote being appended, 0 in the body
    bool spaceAfterMark_ = false;   // a footnote's own number was written: a space before its text
    std::vector<QString> fields_;
    std::vector<qsizetype> fieldTextStart_;   // where each open field's result begins in the text
    PictState pict_;
    QString shapeName_;         // of the \sp being read
    bool shapeHadPicture_ = false;  // the \shp being read gave a picture: its \shprslt is a copy
    qsizetype altPictureEnd_ = -1;  // where the last \shppict / \nonshppict ended in the text
    QString nextName_;
    int nextWidth_ = 0, nextHeight_ = 0;
    RtfListTables lists_;

    // tables
    std::vector<OpenTable> open_;                     // open_[d-1] is the table at depth d
    std::vector<Table> tables_;
    std::vector<TableCell> pendingCellx_;
    TableCell cellDef_;                    // the cell words read since the last \cellx
    BorderTarget borderTarget_ = BorderTarget::None;
    bool updnprop_ = false;                // LibreOffice's mark that the \up or \dn after it is super- or subscript
    Border* border();                      // the border the \brdr… words describe, or nullptr
    ParaState rootPara_;                   // \cellx before the table's first cell
};

} // namespace rt::rtf
