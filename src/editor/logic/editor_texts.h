#pragma once

// The texts of the record editor: its four buttons' captions and its
// default question.

#include <QString>

namespace velmora::editor::texts {

inline QString Add() { return QStringLiteral("Ajouter"); }
inline QString Modify() { return QStringLiteral("Modifier"); }
inline QString Delete() { return QStringLiteral("Supprimer"); }
inline QString Quit() { return QStringLiteral("Abandonner"); }
inline QString Validate() { return QStringLiteral("Valider"); }

// The delete question of a page that gives none of its own.
inline QString DeleteAsk() { return QStringLiteral("Supprimer ?"); }

}  // namespace velmora::editor::texts
