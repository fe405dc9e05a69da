/*
 * Holds the messages as constants in Japanese, some complete and some left open for a detail. They
 * are inline, so several sources can include them and share one definition.
 */
#pragma once
// What the script items tell the user, in the program's language.

namespace vmscript {

inline constexpr const char* kNoEspeak = "音声エンジン espeak-ng がインストールされていません。";
inline constexpr const char* kNoSox = "音声変換ツール sox がインストールされていません。";
// Ends in a colon and a space, like the others of its kind, so the detail can follow directly.
inline constexpr const char* kCannotSpeak = "読み上げを開始できませんでした: ";
inline constexpr const char* kNoAudio =
    "音声を再生できるサウンド機器がありません。読み上げるには、サウンドデバイスかサウンドサーバー（PipeWire または PulseAudio）が必要です。";
inline constexpr const char* kCannotRecord = "読み上げの状態を記録できませんでした: ";
inline constexpr const char* kSpeechFailed = "音声を作成できませんでした: ";
inline constexpr const char* kConvertFailed = "AIFF ファイルに変換できませんでした: ";
inline constexpr const char* kCannotWrite = "音声ファイルを書き込めませんでした: ";
// Tells the user that the destination is unchanged, so it fits only while nothing there has been
// replaced.
inline constexpr const char* kIncomplete =
    "音声ファイルを最後まで書き込めませんでした。ディスクの空き容量が足りない可能性があります。保存先は変更していません: ";
inline constexpr const char* kSayUsage = "使い方: Say.scpt テキスト 声の名前";
inline constexpr const char* kSaySaveUsage = "使い方: SaySave.scpt テキスト 声の名前 保存先のパス";
inline constexpr const char* kNoKeyboard =
    "スクリーンキーボードがインストールされていません。onboard または florence をインストールしてください。";
inline constexpr const char* kNoDictionaryTool =
    "日本語入力の単語登録ツールがインストールされていません。mozc-utils-gui (Mozc) または kasumi (Anthy) をインストールしてください。";
inline constexpr const char* kNoAccessibility =
    "アクセシビリティ設定を開くプログラムがインストールされていません。gnome-control-center などをインストールしてください。";

} // namespace vmscript
