// Control words that open a destination: a group whose text goes somewhere of its own.
#include "platform/richtext/RtfBuilder.h"
#include "platform/richtext/RtfKeywords.h"

namespace rt::rtf {

namespace {

using B = RtfBuilder;
using W = RtfWord;

// The target of a HYPERLINK field instruction, "" for other fields.
QString fieldLink(const QString& inst) {
    // Takes the instruction apart one word at a time: a bare word is the target, a backslash word
    // is a switch. HYPERLINK "a.htm" \l "p2" gives a.htm#p2.
    QString s = inst.trimmed();
    if (!s.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) return {};
    // Steps over the nine letters of HYPERLINK.
    s = s.mid(9).trimmed();
    QString url, anchor;
    // Each pass cuts one word off the front of s and trims the rest, so s gets shorter every time
    // and the loop ends.
    while (!s.isEmpty()) {
        QString word;
        if (s.startsWith(u'"')) {
            int end = s.indexOf(u'"', 1);
            // A quoted word may hold spaces. Without a closing quote, the length -1 makes mid()
            // take all that is left.
            word = s.mid(1, end < 0 ? -1 : end - 1);
            s = end < 0 ? QString() : s.mid(end + 1).trimmed();
        } else {
            int end = s.indexOf(u' ');
            // With no space left end is -1, and left(-1) returns the whole string, so the last
            // word needs no case of its own.
            word = s.left(end);
            s = end < 0 ? QString() : s.mid(end + 1).trimmed();
        }
        if (word == QLatin1String("\\l")) {
            if (!s.isEmpty()) {
                // The argument of \l is cut out here, by the same quote and space rules, so that
                // it lands in anchor and not in url.
                int end = s.startsWith(u'"') ? s.indexOf(u'"', 1) : s.indexOf(u' ');
                anchor = s.startsWith(u'"') ? s.mid(1, end < 0 ? -1 : end - 1) : s.left(end);
                s = end < 0 ? QString() : s.mid(end + 1).trimmed();
            }
        } else if (word.startsWith(u'\\')) {
            // other switches (\o "tip", \t "target") carry one argument
            if (word.size() == 2 && QStringLiteral("otm").contains(word.at(1)) && !s.isEmpty()) {
                // The argument is dropped unread. Left in s, a tip that stands before the address
                // would be taken as the target.
                int end = s.startsWith(u'"') ? s.indexOf(u'"', 1) : s.indexOf(u' ');
                s = end < 0 ? QString() : s.mid(end + 1).trimmed();
            }
        } else if (url.isEmpty()) {
            // The first word that belongs to no switch wins; later ones are ignored.
            url = word;
        }
    }
    // A link within the document has only the \l part: \l "p2" alone gives #p2.
    if (!anchor.isEmpty()) url += u'#' + anchor;
    return url;
}

} // namespace

// The handlers reach the builder's private members because RtfBuilder names this struct a friend.
// They mostly work by setting st_.dest, which emitChar later uses to decide where each character
// goes.
std::span<const RtfKeyword> RtfDestinationWords::table() {
    constexpr uint8_t starred = RtfKeyword::ReadWhenStarred;
    // Groups this reader does not take, when they start their group.
    auto skipGroup = [](B& b, const W& w, int) { if (w.first) b.st_.dest = Dest::Skip; };
    auto skip = [](B& b, const W&, int) { b.st_.dest = Dest::Skip; };
    // Leaves the destination alone, so the content of \object is read where the object stands.
    auto none = [](B&, const W&, int) {};
    auto alternate = [](B& b, const W&, int) {
        // An unchanged text length means nothing was written since the last such group ended, so
        // this one is its twin. If that group ended at 120 and the text is still 120 long, this
        // one is skipped; at 121 it is read as a picture of its own. The reset to -1 lets a third
        // group at the same place be read again.
        if (b.altPictureEnd_ == b.b_.document().text.size()) {
            b.st_.dest = Dest::Skip;
            b.altPictureEnd_ = -1;
            return;
        }
        b.st_.altPicture = true;
    };
    // arg: 0 title, 1 author, 2 subject, 3 keywords
    auto info = [](B& b, const W& w, int arg) {
        // Outside \info these words are ignored, except a starred \title.
        if (w.dest != Dest::Info && !(w.starred && arg == 0)) return;
        b.st_.dest = Dest::Title;
        // All four fields share Dest::Title; emitChar appends through this pointer, so it must be
        // set before any text arrives.
        b.infoField_ = arg == 0 ? &b.title_ : arg == 1 ? &b.author_ : arg == 2 ? &b.subject_ : &b.keywords_;
        // A field given twice keeps the later text instead of both joined.
        b.infoField_->clear();
    };
    auto listTable = [](B& b, const W&, int) { b.st_.dest = Dest::ListTable; };
    // The list marker as text, for readers without lists: the list itself gives it.
    auto markerText = [](B& b, const W& w, int) { if (w.dest == Dest::Text) b.st_.dest = Dest::Skip; };
    // arg: 1 the text before the number, 0 after it
    auto pnText = [](B& b, const W& w, int arg) {
        if (w.dest != Dest::PnText) return;
        // Both destinations collect into the one lists_.pnText, hence the clearing at each start.
        b.st_.dest = arg ? Dest::PnTxtB : Dest::PnTxtA;
        b.lists_.pnText.clear();
    };
    static const RtfKeyword words[] = {
        {"fonttbl",
         [](B& b, const W&, int) {
             b.st_.dest = Dest::FontTable;
             // Font names start out in the document's code page. With symbol still set from the
             // surrounding text, emitByte would turn the letter 0x41 into 0xF041.
             b.st_.cp = b.docCp_;
             b.st_.symbol = false;
             b.st_.symbolMap = 0;
             b.fontNum_ = -1;
             b.fontName_.clear();
         }},
        // the entry our writer makes for text in no font
        {"velmdefault",
         [](B& b, const W& w, int) {
             // The mark goes on the entry being read, and the group's own text is skipped so that
             // it does not join the font name.
             if (w.dest == Dest::FontTable) b.fontEntry_.noFace = true;
             b.st_.dest = Dest::Skip;
         },
         0, starred},
        {"colortbl",
         [](B& b, const W&, int) {
             b.st_.dest = Dest::ColorTable;
             // A second table replaces the first. emitChar adds an entry at each semicolon:
             // ;\red255\green0\blue0; gives 0 at index 0 and red at index 1.
             b.colours_.clear();
             b.colourSet_ = false;
             b.red_ = b.green_ = b.blue_ = 0;
         }},
        {"info",
         [](B& b, const W&, int) {
             // \info is written in the document's code page, whatever font is in force
             b.st_.dest = Dest::Info;
             b.st_.cp = b.docCp_;
             b.st_.symbol = false;
             b.st_.symbolMap = 0;
         }},
        {"title", info, 0, starred}, {"author", info, 1}, {"subject", info, 2}, {"keywords", info, 3},

        // lists
        {"listtable", listTable, 0, starred},
        {"listoverridetable", listTable, 0, starred},
        {"list",
         [](B& b, const W& w, int) {
             if (w.dest != Dest::ListTable) return;
             b.st_.dest = Dest::List;
             // The levels and the id are gathered in storage shared by all lists, so each \list
             // has to start it empty.
             b.lists_.levels.clear();
             b.lists_.listId = 0;
         }},
        {"listlevel",
         [](B& b, const W& w, int) {
             if (w.dest == Dest::List) {
                 b.st_.dest = Dest::ListLevel;
                 b.lists_.level = LevelDef();
                 b.lists_.levelText.clear();
             } else if (w.dest == Dest::ListOverride || w.dest == Dest::LfoLevel) {
                 // A level inside an override is not read, so it cannot change the level data
                 // gathered for a list.
                 b.st_.dest = Dest::Skip;
             }
         }},
        {"leveltext",
         [](B& b, const W& w, int) {
             if (w.dest != Dest::ListLevel) return;
             // In this destination emitByte starts no double-byte pair, so a byte that could be a
             // lead byte stays a character by itself.
             b.st_.dest = Dest::LevelText;
             b.lists_.levelText.clear();
         }},
        {"levelnumbers", [](B& b, const W& w, int) { if (w.dest == Dest::ListLevel) b.st_.dest = Dest::Skip; }},
        {"listoverride",
         [](B& b, const W&, int) {
             b.st_.dest = Dest::ListOverride;
             b.lists_.startOverride();
         }},
        {"lfolevel",
         [](B& b, const W& w, int) {
             if (w.dest != Dest::ListOverride) {
                 b.st_.dest = Dest::Skip;
                 return;
             }
             b.lists_.overrideOwn = true;
             b.lists_.startLfoLevel();
             b.st_.dest = Dest::LfoLevel;
         }},
        {"listoverridestartat", [](B& b, const W& w, int) { if (w.dest == Dest::LfoLevel) b.lists_.lfoStartAt = true; }},
        {"listtext", markerText}, {"pntext", markerText},
        {"pn",
         [](B& b, const W& w, int) {
             if (w.dest != Dest::Text) return;
             b.st_.dest = Dest::PnText;
             // The paragraph keeps an index and not a pointer, since pnDefs may move its elements
             // as it grows.
             b.lists_.pnDefs.emplace_back();
             b.st_.para.pn = int(b.lists_.pnDefs.size()) - 1;
         },
         0, starred},
        {"pntxtb", pnText, 1}, {"pntxta", pnText, 0},

        // fields
        {"field",
         [](B& b, const W& w, int) {
             // While fields_ holds 64 entries no further field is opened, which bounds the
             // nesting.
             if (w.dest != Dest::Text || b.fields_.size() >= 64) return;
             b.fields_.emplace_back();
             // Pushed together with fields_, so that one index serves both vectors.
             b.fieldTextStart_.push_back(b.b_.document().text.size());
             b.st_.field = int(b.fields_.size()) - 1;
         }},
        {"fldinst", [](B& b, const W&, int) { b.st_.dest = b.st_.field >= 0 ? Dest::FieldInst : Dest::Skip; }, 0, starred},
        {"fldrslt",
         [](B& b, const W&, int) {
             // The index sits in the group state while the entries live in the builder, so it is
             // checked against the vector before use.
             if (b.st_.field < 0 || b.st_.field >= int(b.fields_.size())) return;
             // The instruction has to be complete by now: the link is worked out once, as the
             // result begins.
             const QString url = fieldLink(b.fields_[size_t(b.st_.field)]);
             if (url.isEmpty()) return;
             b.st_.cf.link = b.b_.linkIndex(url);
             // Without this the result would be appended in the format already in force, because
             // emitChar calls syncFormat only when the flag is set.
             b.formatDirty_ = true;
         },
         0, starred},

        // pictures and attachments
        {"pict",
         [](B& b, const W& w, int) {
             // Anywhere else the picture is skipped whole, so its data never reaches the
             // surrounding destination.
             if (w.dest != Dest::Text && w.dest != Dest::ShapePicture) { b.st_.dest = Dest::Skip; return; }
             b.st_.dest = Dest::Pict;
             // Starts from defaults, so no size or data of the previous picture carries over.
             b.pict_ = PictState();
         }},
        // Word writes a picture twice, for new readers and for old ones: the first is read.
        {"shppict", alternate, 0, starred},
        {"nonshppict", alternate},
        // A drawing shape: only its picture (the pib property) is read, in the text where the shape stands.
        {"shp", [](B& b, const W&, int) { b.shapeHadPicture_ = false; }},
        {"shpinst", [](B& b, const W& w, int) { b.st_.dest = w.dest == Dest::Text ? Dest::Shape : Dest::Skip; }, 0, starred},
        {"sn",
         [](B& b, const W& w, int) {
             if (w.dest != Dest::Shape) return;
             b.st_.dest = Dest::ShapeName;
             // emitChar appends to shapeName_, so the name of the previous property must go first.
             b.shapeName_.clear();
         }},
        {"sv",
         [](B& b, const W& w, int) {
             // Relies on \sn coming before \sv in the property. Only the value of pib leads to
             // ShapePicture, the one destination besides the body text where \pict is accepted.
             if (w.dest == Dest::Shape) b.st_.dest = b.shapeName_.trimmed() == u"pib" ? Dest::ShapePicture : Dest::Skip;
         }},
        {"shptxt", skip},
        // what the shape looks like to readers without shapes
        {"shprslt", [](B& b, const W&, int) { if (b.shapeHadPicture_) b.st_.dest = Dest::Skip; }},
        {"NeXTGraphic",
         [](B& b, const W& w, int) {
             if (w.dest != Dest::Text) return;
             b.st_.dest = Dest::NeXTGraphic;
             b.nextName_.clear();
             // Clears the size left by an earlier graphic, as the name is cleared above.
             b.nextWidth_ = b.nextHeight_ = 0;
         }},
        {"object", none},

        // \upr{ansi}{\*\ud{unicode}}
        {"upr", [](B& b, const W& w, int) { if (w.first) b.st_.upr = 1; }},
        {"ud", none, 0, RtfKeyword::UnicodeForm},

        {"footnote",
         [](B& b, const W& w, int) {
             if (!w.first) return;
             // kept, and put after the body text once the body is read
             if (w.dest == Dest::Text && b.footnoteNumber_ == 0 && !b.st_.dropText)
                 b.footnotes_.push_back({b.tok_.position(), b.st_.uc});
             b.st_.dest = Dest::Skip;
         },
         0, starred},
        {"nesttableprops", none, 0, starred},

        {"stylesheet", skipGroup}, {"header", skipGroup}, {"footer", skipGroup}, {"headerl", skipGroup},
        {"headerr", skipGroup}, {"headerf", skipGroup}, {"footerl", skipGroup}, {"footerr", skipGroup},
        {"footerf", skipGroup}, {"nonesttables", skipGroup}, {"annotation", skipGroup}, {"bkmkstart", skipGroup},
        {"bkmkend", skipGroup}, {"xe", skipGroup}, {"tc", skipGroup}, {"txe", skipGroup}, {"private", skipGroup},
        {"filetbl", skipGroup}, {"revtbl", skipGroup}, {"rsidtbl", skipGroup}, {"generator", skipGroup},
        {"themedata", skipGroup}, {"colorschememapping", skipGroup}, {"datastore", skipGroup},
        {"latentstyles", skipGroup}, {"xmlnstbl", skipGroup}, {"pgdsctbl", skipGroup}, {"listpicture", skipGroup},
        {"objdata", skipGroup}, {"expandedcolortbl", skipGroup}, {"fchars", skipGroup}, {"lchars", skipGroup},
    };
    // The array is static, so the returned span stays valid after the call.
    return words;
}

} // namespace rt::rtf
