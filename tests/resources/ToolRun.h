#pragma once
// Running the bundle's programs from tests, with stub programs on PATH.
#include <map>
#include <string>
#include <vector>

namespace vmtest {

struct ToolResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `args` (an argument vector, no shell). `env` entries are
// set in the child's environment; an empty value removes the variable.
ToolResult RunTool(const std::string& program, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env = {});

// Writes an executable /bin/sh stub `dir/name` that records its argument vector,
// one per line starting with its own path, in `dir/name.ran`, then runs `tail`
// (shell text, may be empty). Stubs find nothing on PATH: they use full paths.
void WriteStub(const std::string& dir, const std::string& name, const std::string& tail = {});

// Waits until `path` exists (a stub started detached writes it after we return).
bool WaitForFile(const std::string& path, int timeoutMs = 5000);

std::string ReadFile(const std::string& path);
std::vector<std::string> Lines(const std::string& text);

std::string BundleResource(const std::string& name);   // <Resources>/name

} // namespace vmtest
