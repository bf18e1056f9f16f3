#include "platform/files/file_errors.h"

#include <cerrno>

namespace velmora::files {

QString Reason(int error) {
    switch (error) {
        case kReadOnlyFile:
            return QStringLiteral("fichier en lecture seule");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("disque plein");
        case EFBIG:
            return QStringLiteral("fichier trop grand pour le système");
        case EACCES:
        case EPERM:
            return QStringLiteral("accès refusé");
        case EROFS:
            return QStringLiteral("disque en lecture seule");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("dossier introuvable");
        case EISDIR:
            return QStringLiteral("c'est un dossier, pas un fichier");
        case EIO:
            return QStringLiteral("erreur matérielle du disque");
        case EWOULDBLOCK:
            return QStringLiteral("fichier utilisé par un autre programme");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("trop de fichiers ouverts");
        case ENAMETOOLONG:
            return QStringLiteral("chemin trop long");
        default:
            return QStringLiteral("erreur système n° %1").arg(error);
    }
}

QString CannotWrite(const QString& file, int error) {
    return QStringLiteral("Impossible d'écrire le fichier %1 : %2.").arg(file, Reason(error));
}

QString ReadReason(int error) {
    // Reading, a name that leads nowhere is the file's more often than its
    // folder's.
    return error == ENOENT ? QStringLiteral("fichier introuvable") : Reason(error);
}

QString CannotRead(const QString& file, int error) {
    return QStringLiteral("Impossible de lire le fichier %1 : %2.").arg(file, ReadReason(error));
}

}  // namespace velmora::files
