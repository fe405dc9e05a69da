#pragma once
// The question asked before unsaved changes would be thrown away.
class MainWindow;

namespace SavePrompt {

enum class Answer { Save, DontSave, Cancel, None };

// Shows the prompt as a sheet on the window and waits for the answer.
Answer Ask(MainWindow& window);

// "保存" in the prompt: saves the window's document; true when nothing is lost, that is
// when it was written or was empty (nothing to write), and the flag is then cleared.
bool SaveAnswered(MainWindow& window);

// Before the window's document is replaced or emptied: true when that may go on.
// With the flag clear nothing is asked. "保存" goes on only once nothing would be lost
// (and clears the flag); "保存しない" goes on; cancel, or a dialog closed without an answer, stops.
bool MayReplace(MainWindow& window);

} // namespace SavePrompt
