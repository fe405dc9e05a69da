#pragma once
// A JSON value. Reading accepts any valid JSON text; writing is compact, keeps
// members in insertion order, writes "/" as \/, doubles with at least one
// decimal and all non-ASCII text unescaped as UTF-8.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace fw {

class JSONItem {
public:
    enum class Type { Null, Boolean, Integer, Double, String, Array, Object };

    JSONItem() = default;                 // null
    static JSONItem Object();
    static JSONItem Array();
    JSONItem(bool b);
    JSONItem(int64_t i);
    JSONItem(int i) : JSONItem(int64_t(i)) {}
    JSONItem(double d);
    JSONItem(const char* s);
    JSONItem(std::string s);

    // Throws fw::RuntimeException with a message when the text is not valid JSON.
    static JSONItem Parse(const std::string& text);
    std::string ToString() const;

    Type type() const;
    bool IsNull() const { return type() == Type::Null; }
    bool IsObject() const { return type() == Type::Object; }
    bool IsArray() const { return type() == Type::Array; }
    bool IsString() const { return type() == Type::String; }
    bool IsBoolean() const { return type() == Type::Boolean; }
    bool IsNumber() const { return type() == Type::Integer || type() == Type::Double; }

    // Typed reads; each throws fw::RuntimeException when the value has another type.
    bool AsBoolean() const;
    int64_t AsInteger() const;   // also a double with no fraction
    double AsDouble() const;     // also an integer
    const std::string& AsString() const;

    // Copies are independent values (containers are shared until one copy changes).
    // Set on a null item makes it an object, Append an array; on other types they throw.
    // Objects: members in insertion order; setting an existing key replaces its value in place.
    void Set(const std::string& key, JSONItem value);
    bool HasKey(const std::string& key) const;
    const JSONItem* Find(const std::string& key) const;   // nullptr when absent
    const std::vector<std::pair<std::string, JSONItem>>& Members() const;   // empty unless an object

    // Arrays.
    void Append(JSONItem value);
    size_t Count() const;            // members of an object, elements of an array
    const JSONItem& At(size_t i) const;

private:
    using ObjectData = std::vector<std::pair<std::string, JSONItem>>;
    using ArrayData = std::vector<JSONItem>;
    std::variant<std::monostate, bool, int64_t, double, std::string,
                 std::shared_ptr<ArrayData>, std::shared_ptr<ObjectData>> value_;
    void writeTo(std::string& out) const;
};

} // namespace fw
