#pragma once
// Document file types. Converting one to text registers it with the registry
// and yields its name; filter texts join registered names with ";".
#include <memory>
#include <string>
#include <vector>

namespace fw {

class FileType;
using FileTypePtr = std::shared_ptr<FileType>;

class FileType {
public:
    FileType() = default;
    // A copy carries the fields, not the registration; a destroyed type leaves the registry.
    FileType(const FileType& other);
    FileType& operator=(const FileType& other);
    ~FileType();

    void SetName(const std::string& v) { unregister(); name_ = v; }
    void SetExtensions(const std::string& v) { unregister(); extensions_ = v; }
    void SetMacType(const std::string& v) { unregister(); macType_ = v; }
    void SetMacCreator(const std::string& v) { unregister(); macCreator_ = v; }
    void SetMimeType(const std::string& v) { unregister(); mimeType_ = v; }
    void SetUTI(const std::string& v) { unregister(); uti_ = v; }
    void SetConformsTo(const std::string& v) { unregister(); conformsTo_ = v; }
    void SetImported(bool v) { unregister(); imported_ = v; }

    const std::string& Name() const { return name_; }
    const std::string& Extensions() const { return extensions_; }
    const std::string& MacType() const { return macType_; }
    const std::string& MacCreator() const { return macCreator_; }
    const std::string& MimeType() const { return mimeType_; }
    const std::string& UTI() const { return uti_; }
    const std::string& ConformsTo() const { return conformsTo_; }
    bool Imported() const { return imported_; }
    bool IsRegistered() const { return registered_; }

    // Registers the type (once) and returns its name.
    std::string ToText();

private:
    void unregister();
    std::string name_, extensions_, macType_, macCreator_, mimeType_, uti_, conformsTo_;
    bool imported_ = false;
    bool registered_ = false;
};

// Sums: register the operands, join the names with ";", and fold every ";;" met
// from left to right into one ";".
std::string operator+(FileType& a, FileType& b);
std::string operator+(FileType& a, const std::string& text);
std::string operator+(const std::string& text, FileType& b);

// What the registry holds, by name.
struct RegisteredFileType {
    std::string name, macCreator, macType, extensions, uti;
};
const std::vector<RegisteredFileType>& RegisteredFileTypes();
const RegisteredFileType* FindRegisteredFileType(const std::string& name);
// The extensions ("rtf", "rtfd", ...) a filter text admits; empty when it admits any file.
std::vector<std::string> ExtensionsOfFilter(const std::string& filter);

} // namespace fw
