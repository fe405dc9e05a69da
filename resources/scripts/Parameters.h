#pragma once
// The parameters of a script item. The program runs an item with none as arguments:
// they come on standard input, each as "<length>:<bytes>", so a text of any size and
// content is passed whole and never shows in the process list. Run by hand, an item
// takes its arguments.
#include <string>
#include <vector>

namespace vmscript {

// The name of the variable that tells an item its parameters are on standard input.
inline constexpr const char* kParametersOnInput = "VELMARINE_SCRIPT_PARAMETERS";

// Encodes parameters for an item's standard input.
std::string EncodeParameters(const std::vector<std::string>& parameters);
// Decodes them; false when the input is cut short or malformed.
bool DecodeParameters(const std::string& input, std::vector<std::string>& out);

// The item's parameters: from standard input when the variable says so, else argv[1..].
// False (with a message in *error) when the input cannot be read.
bool ReadParameters(int argc, char** argv, std::vector<std::string>& out, std::string* error);

} // namespace vmscript
