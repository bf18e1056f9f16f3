#pragma once

// Why the system refused a file operation, in French, by cause: what the
// student can act on (free some space, make the file writable), never the
// system's English text.

#include <QString>

namespace velmora::files {

// "disque plein", "accès refusé", "fichier en lecture seule", "dossier
// introuvable"... for an errno value.
QString Reason(int error);

// The same for a file the program reads: a missing name is the file's
// ("fichier introuvable").
QString ReadReason(int error);

// A pseudo errno for a file the user made read-only: the program does not
// replace it, even where the system would let it (root, a writable folder).
inline constexpr int kReadOnlyFile = -1;

// "Impossible d'écrire le fichier X : <reason>." / "... lire ... : <read reason>.".
QString CannotWrite(const QString& file, int error);
QString CannotRead(const QString& file, int error);

}  // namespace velmora::files
