#pragma once

// The one writer of whole files: settings, new tables and memo files, notes,
// RTF files, the delivered folder, templates.
//
// WriteFileAtomically(path, bytes) replaces the file's content all or nothing:
//  1. the bytes go to a new temporary file in the same folder (so the rename
//     below cannot cross file systems), written by a loop that checks every
//     write's result;
//  2. the temporary file is fsync'ed and closed (a close error counts too)
//     and takes the old file's permissions;
//  3. it is renamed over the old name, and the folder is fsync'ed, so the new
//     name survives a power cut.
// Any failure in steps 1-3 before the rename removes the temporary file and
// leaves the old file byte for byte as it was (or absent, if it was). A
// failure of the folder's sync comes after the rename: the new content is in
// place but may not survive a power cut, and the error is raised all the same.
// Qt's QSaveFile is not used: on Qt 6.4 its commit() reports success after a
// flush that failed for lack of space, and it never syncs the folder.
//
// Refused before anything is written: a file the user made read-only (no
// owner write permission; the program does not replace it even where the
// system would let it), and, with Existing::Refuse, a file that exists.
// Errors are WriteFailed: a French message naming the file and the cause
// (disque plein, accès refusé, fichier en lecture seule, dossier
// introuvable...), with the cause's errno for callers that word their own.

#include <QByteArrayView>
#include <QString>

#include "common/error.h"
#include "platform/files/file_ops.h"

namespace velmora::files {

class WriteFailed : public Error {
public:
    WriteFailed(const QString& file, int error);
    int error() const { return error_; }  // errno, or kReadOnlyFile / EEXIST

private:
    int error_;
};

enum class Existing { Replace, Refuse };

void WriteFileAtomically(const QString& path, QByteArrayView bytes,
                         Existing existing = Existing::Replace, FileOps& ops = SystemFileOps());

// Syncs a folder's entries (after a rename or a new file in it). Returns
// false and leaves errno on failure.
bool SyncFolder(const QString& folder, FileOps& ops = SystemFileOps());

}  // namespace velmora::files
