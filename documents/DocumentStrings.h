#pragma once
// The texts the document commands show, in one place.

namespace DocumentStrings {

// The save prompt.
inline constexpr const char* kPromptMessage = "アプリを閉じる前に、変更した書類を保存しますか？";
// The trailing space belongs to the designed text.
inline constexpr const char* kPromptExplanation = "保存しない場合は、変更した部分は破棄されます。 ";
inline constexpr const char* kPromptSave = "保存";
inline constexpr const char* kPromptDontSave = "保存しない";

// Message boxes.
// Spelt as the designed message has it.
inline constexpr const char* kError = "Sorry, but an error occured.";
inline constexpr const char* kRecentMissing = "指定したファイルはありません。";
inline constexpr const char* kNoTextTarget = "ファイルがありません。";
inline constexpr const char* kNoTarget = "f nil";
inline constexpr const char* kUnknownEnding =
    "このファイル名では保存できません。名前の最後を .rtf、.rtfd、.txt、.html、.pdf のどれかにしてください。";
inline constexpr const char* kTrashFailed = "書類をゴミ箱に移動できませんでした。";
// Before the sentences saying what limits left out of an opened file.
inline constexpr const char* kLeftOut = "この書類は、大きすぎる部分や深すぎる部分を省いて開きました。";
// A failed save of RTF, text, HTML or PDF: the file (%1), then why.
inline constexpr const char* kCannotWrite = "「%1」を保存できませんでした。";
inline constexpr const char* kWhyReadOnly = "保存先のフォルダに書き込めません（読み出し専用か、権限がありません）。";
inline constexpr const char* kWhyFileReadOnly = "このファイルは読み出し専用です（書き込みの権限がありません）。";
inline constexpr const char* kWhyDiskFull = "ディスクの空き容量が足りません。";
inline constexpr const char* kWhyNameTooLong = "ファイル名が長すぎます。";
inline constexpr const char* kWhyNoFolder = "保存先のフォルダがありません。";
inline constexpr const char* kWhyFolderInTheWay = "同じ名前のフォルダがあります。";
inline constexpr const char* kWhyOther = "書き込みに失敗しました（エラー番号 %1）。";
// File > Open or a drop of a file no reader takes: the file (%1), then why.
inline constexpr const char* kCannotOpen = "「%1」を開けませんでした。";
inline constexpr const char* kWhyMissing = "ファイルがありません。";
inline constexpr const char* kWhyNoAccess = "ファイルを読む権限がありません。";
inline constexpr const char* kWhyNotAFile = "書類のファイルではありません。";
inline constexpr const char* kWhyEmpty = "ファイルが空です。";
inline constexpr const char* kWhyNoPackage = "RTFD 書類として読めません（TXT.rtf がないか、読めません）。";
inline constexpr const char* kWhyUnknownFormat =
    "RTF、RTFD、テキスト、HTML のどれとしても読めません（形式が違うか、ファイルが壊れています）。";
inline constexpr const char* kMoveClash = "同じ名前の書類がすでにあるため、移動できませんでした。";

// Names.
inline constexpr const char* kUntitled = "名称未設定";
inline constexpr const char* kDesignerTitle = "Velmarine";
inline constexpr const char* kOpenAsTextTitle = "Select a Text file";
inline constexpr const char* kTemporaryRtfStem = "temp";   // temp-XXXXXX.rtf, one per export

// The PDF writer's results.
inline constexpr const char* kNoPdfData = "Failed to get the PDFData";
inline constexpr const char* kNoPdfMemory = "Failed to allocate enough memory to prepare writing to disk";

} // namespace DocumentStrings
