/*
 * Keeps a process-wide list of file types and resolves filter texts against it. Converting a
 * FileType to text, directly or through operator+, adds a snapshot of its identifying fields and
 * yields its name; ExtensionsOfFilter later splits such a text and looks up each name. A type must
 * therefore be converted first, then stay alive and unchanged, for its name to resolve through it:
 * setters, assignment and destruction withdraw its entry.
 */
#include "platform/framework/FileType.h"

#include <algorithm>

namespace fw {

namespace {

struct Registry {
    std::vector<RegisteredFileType> entries;
    std::vector<const FileType*> owners;   // parallel to entries
};

// Never destroyed: file types held in other globals may leave it while the program exits.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

// One pass from left to right: each ";;" met becomes ";" (so ";;;" becomes ";;").
std::string foldSeparators(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == ';' && i + 1 < text.size() && text[i + 1] == ';') ++i;
    }
    return out;
}

// Empty pieces are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty piece.
// The caller skips them.
std::vector<std::string> split(const std::string& text, const std::string& separators) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (separators.find(c) != std::string::npos) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

} // namespace

// registered_ keeps its default of false, since the registry knows owners by address and the copy
// has a new one.
FileType::FileType(const FileType& other)
    : name_(other.name_), extensions_(other.extensions_), macType_(other.macType_), macCreator_(other.macCreator_),
      mimeType_(other.mimeType_), uti_(other.uti_), conformsTo_(other.conformsTo_), imported_(other.imported_) {}

FileType& FileType::operator=(const FileType& other) {
    if (this != &other) {
        // The entry mirrors the old fields, so it goes before they change; the next ToText
        // registers the new ones.
        unregister();
        name_ = other.name_;
        extensions_ = other.extensions_;
        macType_ = other.macType_;
        macCreator_ = other.macCreator_;
        mimeType_ = other.mimeType_;
        uti_ = other.uti_;
        conformsTo_ = other.conformsTo_;
        imported_ = other.imported_;
    }
    return *this;
}

FileType::~FileType() { unregister(); }

void FileType::unregister() {
    if (!registered_) return;
    registered_ = false;
    Registry& r = registry();
    for (size_t i = 0; i < r.owners.size(); ++i) {
        // Matching by address finds the right entry even when two types share a name. Both vectors
        // lose the same index, which keeps them parallel.
        if (r.owners[i] == this) {
            r.owners.erase(r.owners.begin() + long(i));
            r.entries.erase(r.entries.begin() + long(i));
            return;
        }
    }
}

std::string FileType::ToText() {
    if (!registered_) {
        // The registry keeps what identifies a file; ConformsTo, MimeType and Imported stay here.
        Registry& r = registry();
        r.entries.push_back(RegisteredFileType{name_, macCreator_, macType_, extensions_, uti_});
        r.owners.push_back(this);
        registered_ = true;
    }
    return name_;
}

std::string operator+(FileType& a, FileType& b) {
    // Separate statements register a before b; within one expression the order of the two calls
    // would be unspecified.
    std::string left = a.ToText();
    std::string right = b.ToText();
    return foldSeparators(left + ";" + right);
}

std::string operator+(FileType& a, const std::string& text) { return foldSeparators(a.ToText() + ";" + text); }

std::string operator+(const std::string& text, FileType& b) { return foldSeparators(text + ";" + b.ToText()); }

const std::vector<RegisteredFileType>& RegisteredFileTypes() { return registry().entries; }

// The first registered entry wins when names repeat. The pointer leads into the vector, so
// registering or unregistering any type may invalidate it.
const RegisteredFileType* FindRegisteredFileType(const std::string& name) {
    for (const auto& e : registry().entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

std::vector<std::string> ExtensionsOfFilter(const std::string& filter) {
    std::vector<std::string> out;
    for (const auto& rawName : split(filter, ";")) {
        const std::string name = trimmed(rawName);
        if (name.empty()) continue;
        const RegisteredFileType* t = FindRegisteredFileType(name);
        if (!t) continue;   // an unregistered name admits nothing
        // One type open to any file settles the whole filter, so extensions gathered from earlier
        // names are dropped.
        if (t->macType == "????") return {};
        for (const auto& rawExt : split(t->extensions, ";,")) {
            std::string ext = trimmed(rawExt);
            // One leading dot goes, so ".rtf" and "rtf" count as the same extension; case is left
            // as it is.
            if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
            if (ext == "any" || ext == "*") return {};
            if (!ext.empty() && std::find(out.begin(), out.end(), ext) == out.end()) out.push_back(ext);
        }
    }
    return out;
}

} // namespace fw
