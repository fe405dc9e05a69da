/*
 * Builds the path of a script in the bundle's Resources folder and runs it; the named wrappers
 * share one signature, so RunTellingFailure can take any of them as a function pointer.
 */
#include "app/Scripts.h"

#include "platform/framework/Exceptions.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/ScriptRunner.h"
#include "platform/framework/KnownFolder.h"

namespace Scripts {

fw::FolderItemPtr ResourceItem(const std::string& name) {
    auto exe = fw::ExecutableFile();
    if (!exe) throw fw::NilObjectException();
    auto bin = exe->Parent();
    if (!bin) throw fw::NilObjectException();
    // With the program at Contents/MacOS/prog, bin is MacOS and this step gives Contents.
    auto contents = bin->Parent();
    if (!contents) throw fw::NilObjectException();
    auto resources = contents->Child("Resources");
    if (!resources) throw fw::NilObjectException();
    auto item = resources->Child(name);
    // Only a null item is refused here; whether the file exists is not tested.
    if (!item) throw fw::NilObjectException();
    return item;
}

namespace {

// The ending is added here: "Say" becomes Say.scpt.
void run(const char* item, const Params& p) { fw::RunScript(*ResourceItem(std::string(item) + ".scpt"), p); }

} // namespace

void KeyBordOpen(const Params& p) { run("KeyBordOpen", p); }
void DicRegistration(const Params& p) { run("DicRegistration", p); }
void SaySave(const Params& p) { run("SaySave", p); }
void StopSay(const Params& p) { run("StopSay", p); }
void Say(const Params& p) { run("Say", p); }
void AcsessbilityOpen(const Params& p) { run("AcsessbilityOpen", p); }

bool RunTellingFailure(void (*item)(const Params&), const Params& p) {
    try {
        item(p);
        return true;
    } catch (const fw::RuntimeException& e) {
        // Exceptions of other types pass on to the caller.
        fw::MsgBox(e.what());
        return false;
    }
}

} // namespace Scripts
