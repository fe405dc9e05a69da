#pragma once
// Writing files so that a failure never leaves a half-written file behind.
#include <QByteArrayView>
#include <QString>

namespace rt {

// Writes data to a new file beside path and renames it over path; on any
// failure the old file (if any) is left as it was. *error gets the reason.
bool WriteFileAtomically(const QString& path, QByteArrayView data, QString* error = nullptr);

// Removes what writes of `target` cut short by a crash left beside it: ".NAME.XXXXXX"
// files and ".NAME.new-XXXXXX" package folders (with their ".old"), ours only, never `keep`.
void RemoveStaleTemporaries(const QString& target, const QString& keep = {});

// Reads a whole file; false (and *error) when it cannot be read.
bool ReadWholeFile(const QString& path, QByteArray& out, QString* error = nullptr);

} // namespace rt
